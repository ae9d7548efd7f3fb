/*
 * A play task for the sit animation, with no hooks of its own.
 */
#pragma once
#include "land/DwellerAITask_Play.h"

namespace lv {

class DwellerAITask_Sit : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Sit(Dweller* o) : DwellerAITask_Play(o, u"Sit", AnimSit) {}
};

} // namespace lv
