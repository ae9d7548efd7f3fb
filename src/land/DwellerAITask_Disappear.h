/*
 * Declares the vanish-and-return task, whose script arguments are hidden time in milliseconds,
 * direction and a water flag.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <vector>

namespace lv {

class DwellerAITask_Disappear : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Disappear(Dweller* o) : DwellerAITask_Function(o, u"Disappear") {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 3; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    float seconds = 1.0f;
    // Chooses standing still and opening the mine door over walking away during the first fade.
    bool water = false;

private:
    uint32_t direction_ = 7;
    // 0 and 1 fade out, 2 is the hidden wait, 3 fades back in.
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
};

} // namespace lv
