#pragma once
#include "board/BoardSprite.h"
#include "board/FrameClock.h"
#include "board/GameEntity.h"

#include <vector>

namespace lv {

class GameSettings;

// Hits on obstacles of one type: a row of the damage sheet played at each obstacle hit
// while the effect runs.
class BarriersDamage : public GameEntity {
public:
    BarriersDamage(const GameSettings& settings, uint32_t type, float x, float y, uint32_t frames);
    void addHit(float x, float y);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    uint32_t type() const { return type_; }

protected:
    BarriersDamage(const GameSettings& settings, uint32_t id, uint32_t type, int32_t resource, float fps,
                   const char16_t* shiftKey, float x, float y, uint32_t frames);

private:
    struct Hit {
        BoardSprite sprite;
        FrameClock clock;
    };
    uint32_t type_;
    int32_t resource_;
    float fps_;
    uint32_t frames_;
    float shift_[2] = {0.0f, 0.0f};
    std::vector<Hit> hits_;
};

} // namespace lv
