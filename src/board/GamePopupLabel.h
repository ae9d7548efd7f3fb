#pragma once
// Base of the labels that rise over the board after a chain. Every label rises at the
// same speed and lives as long, so labels placed apart when they appear stay apart
// for as long as they are seen (GameEntityManager places them).
#include "board/GameEntity.h"

namespace lv {

class GamePopupLabel : public GameEntity {
public:
    static constexpr float kRiseSpeed = 40.0f; // pixels per second

    struct Rect {
        float x0, y0, x1, y1;
        bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    // Where the label is drawn now.
    Rect rect() const;
    void moveBy(float dx, float dy) {
        x_ += dx;
        y_ += dy;
    }
    float age() const { return age_; }
    float life() const { return life_; }
    void update(float dt) override;

protected:
    // (x, y): the centre of its top edge. The extra width on the left is for an icon.
    GamePopupLabel(uint32_t id, float x, float y, float width, float height, float iconWidth);
    // Fully visible in the middle of its life, fading by the given times at either end.
    float alpha(float fadeIn, float fadeOut) const;

    float x_, y_;
    float width_, height_, iconWidth_;
    float age_ = 0.0f;
    float life_;
};

} // namespace lv
