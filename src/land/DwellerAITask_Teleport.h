/*
 * A scripted or forced jump to x, y, always facing direction 0.
 */
#pragma once
#include "land/DwellerAITask_Function.h"

#include <vector>

namespace lv {

class DwellerAITask_Teleport : public DwellerAITask_Function {
public:
    explicit DwellerAITask_Teleport(Dweller* o) : DwellerAITask_Function(o, u"Teleport") {}
    float timeEstimate() const override;
    uint32_t startDirection() const override { return 0; }
    uint32_t endDirection() const override { return 0; }
    bool start() override;
    bool update(float dt) override;
    uint32_t argumentCount() const override { return 2; }
    bool setArguments(const std::vector<uint32_t>& args, const char16_t* kindName) override;
    TaskKind kind() const override { return TaskKind::Teleport; }
    float x = 0.0f, y = 0.0f;
    // Skips the bad-luck roll in start, so the destination stays x, y.
    bool forced = false;
    // Removes the character once it has vanished.
    bool vanish = false;

private:
    // 0 is the departure play, 1 the time faded out, 2 the arrival play.
    int phase_ = 0;
    float phaseLeft_ = 0.0f;
    // Set from x and y at each start, so a diverted trip leaves the request unchanged.
    float destX_ = 0.0f, destY_ = 0.0f;
    bool badLuck_ = false;
};

} // namespace lv
