/*
 * Declares the spell task in two forms, rain or firework; the constructor's flag chooses both the
 * effect and the script name.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <vector>

namespace lv {

class DwellerAITask_Cast : public DwellerAITask_Function {
public:
    DwellerAITask_Cast(Dweller* o, bool rain)
        : DwellerAITask_Function(o, rain ? u"CastRain" : u"CastFirework"), rain_(rain) {}
    float timeEstimate() const override;
    // Depends on row alone: 3 for row 0, otherwise 5. The cast ends facing the way it began.
    uint32_t startDirection() const override { return row == 0 ? 3u : 5u; }
    uint32_t endDirection() const override { return startDirection(); }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 1; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    TaskKind kind() const override { return TaskKind::Cast; }
    uint32_t row = 0;

private:
    bool rain_;
    // Cleared by start, set when update releases the effect.
    bool effectDone_ = false;
};

} // namespace lv
