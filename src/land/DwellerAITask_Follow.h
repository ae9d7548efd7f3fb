#pragma once
// The Donkey's two states; the Donkey brain switches between them.
#include "land/DwellerAITask.h"

#include <string>

namespace lv {

class DwellerAITask_Follow : public DwellerAITask {
public:
    DwellerAITask_Follow(Dweller* o, Dweller* leader) : DwellerAITask(o), leader_(leader) {}
    float timeEstimate() const override { return -1.0f; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Follow"; }

private:
    Dweller* leader_;
};

} // namespace lv
