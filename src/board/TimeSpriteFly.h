#pragma once
#include "board/BoardSprite.h"
#include "board/GameEntity.h"

#include <vector>

namespace lv {

class GameSettings;

// The Time bonus flying to the timer, trailing dust, bursting on arrival.
class TimeSpriteFly : public GameEntity {
public:
    TimeSpriteFly(const GameSettings& settings, const BoardSprite& bonusSprite, float x, float y);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;

private:
    struct Dust {
        BoardSprite sprite;
        float age;
    };
    BoardSprite sprite_;
    float vx_ = 0.0f, vy_ = -250.0f;
    float dustWait_ = 0.0f;
    float dustMin_ = 0.03f, dustMax_ = 0.06f;
    std::vector<Dust> dust_;
    bool arrived_ = false;
};

} // namespace lv
