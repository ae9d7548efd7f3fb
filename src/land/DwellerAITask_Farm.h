/*
 * A play task for the farm animation with hooks at both ends.
 */
#pragma once
#include "land/DwellerAITask_Play.h"

namespace lv {

class DwellerAITask_Farm : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Farm(Dweller* o) : DwellerAITask_Play(o, u"Farm", AnimFarm) {}

protected:
    void onStart() override;
    void onEnd() override;
};

} // namespace lv
