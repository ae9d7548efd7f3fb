/*
 * Plays a short animation wherever an obstacle of one type is hit, all within one effect. addHit
 * gives each place its own sprite and clock, update advances them, and the effect leaves its
 * manager once no clock is running.
 */
#include "board/BarriersDamage.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "data/GameSettings.h"

namespace lv {

BarriersDamage::BarriersDamage(const GameSettings& settings, uint32_t type, float x, float y, uint32_t frames)
    : BarriersDamage(settings, effect::kBarriersDamage + type, type, art::kObstacleExplodeSmall,
                     float(setting(Setting::obstacle_explode_small_FPS)), u"obstacle_explode_small_shift", x,
                     y, frames) {}

BarriersDamage::BarriersDamage(const GameSettings& settings, uint32_t id, uint32_t type, int32_t resource,
                               float fps, const char16_t* shiftKey, float x, float y, uint32_t frames)
    : GameEntity(id), type_(type), resource_(resource), fps_(fps), frames_(frames) {
    // Read before addHit, which adds the shift to the position.
    if (const std::u16string* t = settings.getText(shiftKey))
        scanFloats(*t, shift_, 2);
    addHit(x, y);
}

void BarriersDamage::addHit(float x, float y) {
    Hit h;
    h.sprite.resource = resource_;
    h.sprite.x = x + shift_[0];
    h.sprite.y = y + shift_[1];
    h.sprite.layer = LayerEffects;
    // Each type has its own row: with 8 frames, type 1 plays 8 to 15.
    h.sprite.frame = type_ * frames_;
    h.clock = FrameClock::atFps(fps_, frames_, false);
    hits_.push_back(h);
}

void BarriersDamage::update(float dt) {
    bool running = false;
    for (Hit& h : hits_) {
        h.clock.advance(dt);
        h.sprite.frame = type_ * frames_ + h.clock.index;
        running = running || !h.clock.finished;
    }
    // Finished hits stay listed but undrawn until the last one ends.
    if (!running && manager_)
        manager_->remove(this);
}

void BarriersDamage::draw(BoardCanvas& canvas) const {
    for (const Hit& h : hits_)
        if (!h.clock.finished)
            canvas.sprite(h.sprite);
}

} // namespace lv
