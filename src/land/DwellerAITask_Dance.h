/*
 * A play task for the dance animation that adds only a start hook.
 */
#pragma once
#include "land/DwellerAITask_Play.h"

namespace lv {

class DwellerAITask_Dance : public DwellerAITask_Play {
public:
    explicit DwellerAITask_Dance(Dweller* o) : DwellerAITask_Play(o, u"Dance", AnimDance) {}

protected:
    void onStart() override;
};

} // namespace lv
