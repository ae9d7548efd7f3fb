#pragma once
// One talk bubble of a conversation ("Talk", or "Sing" for a character without it).
#include "land/DwellerAITask.h"

#include <string>

namespace lv {

class DwellerAITask_TalkSimple : public DwellerAITask {
public:
    DwellerAITask_TalkSimple(Dweller* o, uint32_t direction);
    float timeEstimate() const override { return started_ ? remaining_ : length_; }
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Talk"; }
    float length() const { return length_; }

private:
    uint32_t anim_;
    uint32_t sequence_ = 0;
    uint32_t direction_;
    float length_ = 0.0f;
    bool started_ = false;
};

} // namespace lv
