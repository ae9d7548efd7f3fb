/*
 * A timed pause facing one direction, which is both its start and end direction because the
 * character never turns while waiting.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <vector>

namespace lv {

class DwellerAITask_Wait : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Wait(Dweller* o) : DwellerAITask_Function(o, u"Wait") {}
    uint32_t startDirection() const override { return direction_; }
    uint32_t endDirection() const override { return direction_; }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    // Written by setArguments and read only in start, so a later change waits for the next start.
    uint32_t milliseconds = 0;

private:
    uint32_t direction_ = 0;
};

} // namespace lv
