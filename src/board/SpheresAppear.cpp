/*
 * Plays the growing animation for a batch of spheres and hands them to the board partway through.
 * Each added description gets a sprite, and one shared clock keeps the batch on the same frame. At
 * landing the descriptions become spheres in slots, while the sprites play on until the clock
 * finishes and the effect removes itself.
 */
#include "board/SpheresAppear.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Text.h"

namespace lv {

SpheresAppear::SpheresAppear(SceneManager& board, uint32_t size)
    : GameEntity(effect::kAppear + size), board_(board), size_(size > 2 ? 2 : size) {
    clock_ = FrameClock::atFps(float(setting(Setting::spheres_appear_FPS)),
                               board.environment().art.appearFrames[size_], false);
    if (const std::u16string* t =
            board.settings().getText(formatU16(u"spheres_%s_appear_shift", kBallSizeNames[size_])))
        scanFloats(*t, shift_, 2);
}

void SpheresAppear::addDesc(const BallDesc& d) {
    descs_.push_back(d);
    BoardSprite s;
    s.resource = art::kSpheresAppear + int32_t(size_);
    s.x = d.record.x + shift_[0];
    s.y = d.record.y + shift_[1];
    s.layer = LayerEffects;
    s.frame = clock_.index;
    sprites_.push_back(s);
}

void SpheresAppear::land() {
    landed_ = true;
    for (const BallDesc& d : descs_)
        board_.spawnBall(d.slot, d.bornFrozen, d.record, d.bonus);
    // Emptied so that descs() stops listing spheres that now sit in slots.
    descs_.clear();
    board_.notifySpheresLanded();
}

void SpheresAppear::update(float dt) {
    clock_.advance(dt);
    for (BoardSprite& s : sprites_)
        s.frame = clock_.index;
    uint32_t landing = uint32_t(std::max(0, setting(Setting::anim_app_frame)));
    // A landing frame beyond the animation's end still lands, through finished; a negative setting
    // counts as frame 0.
    if (!landed_ && (clock_.index >= landing || clock_.finished))
        land();
    if (clock_.finished && manager_)
        manager_->remove(this);
}

void SpheresAppear::draw(BoardCanvas& canvas) const {
    for (const BoardSprite& s : sprites_)
        canvas.sprite(s);
}

} // namespace lv
