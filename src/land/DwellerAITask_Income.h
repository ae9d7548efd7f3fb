/*
 * Declares an income task whose amount is fixed at construction, while the script may supply only
 * a delay.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <string>
#include <vector>

namespace lv {

class DwellerAITask_Income : public DwellerAITask_Function {
public:
    DwellerAITask_Income(Dweller* o, std::u16string name, uint32_t income)
        : DwellerAITask_Function(o, name), income_(income) {}
    bool start() override;
    bool update(float) override { return false; }
    uint32_t argumentCount() const override { return 1; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    // Milliseconds; 1500 makes the income appear after 1.5 s.
    uint32_t delayMs = 0;

private:
    uint32_t income_;
};

} // namespace lv
