/*
 * Explodes collected spheres, each item with its own delay, clock and sprite. update() takes an
 * item from waiting through exploding to ended, deleting the old sphere on the way. In Chain mode
 * it also hands the replacement to the appear effect, and in LevelEnd mode it starts the level
 * end. The settings give the frame of each step, and the end of the animation triggers those not
 * yet reached.
 */
#include "board/SpheresRespawn.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "board/SpheresAppear.h"
#include "data/GameSettings.h"

#include <functional>

namespace lv {

SpheresRespawn::SpheresRespawn(SceneManager& board, uint32_t size, Mode mode)
    : GameEntity(mode == Mode::Chain      ? effect::kRespawn + size
                 : mode == Mode::LevelEnd ? effect::kLevelEndRespawn + size
                                          : effect::kShort),
      board_(board), size_(size > 2 ? 2 : size), mode_(mode) {}

// Defined here because destroying the items needs the complete Ball type, which the header only
// forward-declares.
SpheresRespawn::~SpheresRespawn() = default;

void SpheresRespawn::addCollected(std::unique_ptr<Ball> old, const BallDesc& replacement) {
    Item it;
    it.desc = replacement;
    it.hasDesc = true;
    it.clock = FrameClock::atFps(float(setting(Setting::spheres_explode_FPS)),
                                 board_.environment().art.explodeFrames[size_], false);
    it.sprite.resource = art::kSpheresExplode + int32_t(size_);
    it.sprite.x = old->x();
    it.sprite.y = old->y();
    it.sprite.layer = LayerEffects;
    // Moved last, since the sprite position above is read through old.
    it.old = std::move(old);
    items_.push_back(std::move(it));
}

void SpheresRespawn::addFinal(std::unique_ptr<Ball> old, float delay) {
    BallDesc none;
    addCollected(std::move(old), none);
    items_.back().hasDesc = false;
    items_.back().delay = delay;
}

void SpheresRespawn::makeLevelEnd() {
    mode_ = Mode::LevelEnd;
    // The id follows the mode, as in the constructor.
    id_ = effect::kLevelEndRespawn + size_;
    for (Item& it : items_)
        it.hasDesc = false;
}

void SpheresRespawn::deleteOld(Item& it) {
    if (it.oldDeleted)
        return;
    it.oldDeleted = true;
    if (it.old) {
        // The rim flight is started from the sphere itself, so it has to come before the reset.
        if (it.old->rim() != RimNone)
            board_.effects().flyRim(*it.old);
        it.old.reset(); // a bonus still on it goes with it
    }
}

void SpheresRespawn::update(float dt) {
    const uint32_t disappFrame = uint32_t(std::max(0, setting(Setting::anim_disapp_frame)));
    const uint32_t appFrame = uint32_t(std::max(0, setting(Setting::anim_disapp_app_frame)));
    const uint32_t endFrame = uint32_t(std::max(0, setting(Setting::EndLevelFrame)));
    // Stays true when there are no items, so an empty effect removes itself on its first update.
    bool allEnded = true;
    for (Item& it : items_) {
        if (it.ended)
            continue;
        if (!it.started) {
            // With a delay of 0.05 and steps of 0.02 the item waits at 0.03 and 0.01, then starts
            // on the third update. A delay of 0 starts at once.
            it.delay -= dt;
            if (it.old)
                it.old->update(dt);
            if (it.delay > 0.0f) {
                allEnded = false;
                continue;
            }
            it.started = true;
        }
        it.clock.advance(dt);
        it.sprite.frame = it.clock.index;
        const bool end = it.clock.finished;
        if (end || it.clock.index >= disappFrame)
            deleteOld(it);
        if (mode_ == Mode::Chain && it.hasDesc && !it.replaced && (end || it.clock.index >= appFrame)) {
            it.replaced = true;
            // The replacement travels on as a copy without bonus or frozen state, whatever its
            // description held.
            BallDesc d = it.desc;
            d.bonus = BallBonusTag::none();
            d.bornFrozen = false;
            board_.effects().appearFor(size_).addDesc(d);
        }
        // True on each update from endFrame until the item ends, and for each item, so
        // startLevelEnd() has to accept repeated calls.
        if (mode_ == Mode::LevelEnd && (end || it.clock.index >= endFrame))
            board_.effects().startLevelEnd();
        if (end)
            it.ended = true;
        else
            allEnded = false;
    }
    if (allEnded && manager_)
        manager_->remove(this);
}

void SpheresRespawn::draw(BoardCanvas& canvas) const {
    for (const Item& it : items_) {
        if (!it.oldDeleted && it.old)
            it.old->draw(canvas);
        if (it.started && !it.ended)
            canvas.sprite(it.sprite);
    }
}

// fn may change a description in place; update() copies it only at the hand-over, so the change
// reaches the new sphere.
void SpheresRespawn::forEachDesc(const std::function<void(BallDesc&)>& fn) {
    for (Item& it : items_)
        if (it.hasDesc && !it.replaced)
            fn(it.desc);
}

} // namespace lv
