/*
 * Declares the placing task, which takes x, y and a direction from the script.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <vector>

namespace lv {

class DwellerAITask_SetPosition : public DwellerAITask_Function {
public:
    explicit DwellerAITask_SetPosition(Dweller* o) : DwellerAITask_Function(o, u"SetPosition") {}
    // Placing needs no turn first.
    uint32_t startDirection() const override { return kNoDirection; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    // Ends the task on its first update, since start has already done the placing.
    bool update(float) override { return false; }
    uint32_t argumentCount() const override { return 3; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    float x = 0.0f, y = 0.0f;

private:
    uint32_t direction_ = 0;
};

} // namespace lv
