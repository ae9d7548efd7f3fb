/*
 * Standing with no end of its own: the time estimate is -1 because no length is known, and phase_
 * counts down the play or hold that idle_ selects.
 */
#pragma once
#include "land/DwellerAITask.h"

#include <string>

namespace lv {

class DwellerAITask_StayTillCalled : public DwellerAITask {
public:
    DwellerAITask_StayTillCalled(Dweller* o, uint32_t direction) : DwellerAITask(o), direction_(direction) {}
    float timeEstimate() const override { return -1.0f; }
    bool start() override;
    bool update(float dt) override;
    std::u16string name() const override { return u"Stay"; }

private:
    uint32_t direction_;
    float phase_ = 0.0f;
    bool idle_ = false;
};

} // namespace lv
