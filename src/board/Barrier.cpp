/*
 * Unpacks an obstacle's stored word into a type and the hits it has left, then lets damage wear it
 * down, changing the picture and reporting each blow.
 */
#include "board/Barrier.h"

#include "board/BoardArt.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"

namespace lv {

Barrier::Barrier(SceneManager& owner, uint32_t word, float x, float y)
    : Entity(owner, EntityBarrier, x, y, kBarrierRadius) {
    // Damaged records are repaired on reading; keep the item sane whatever it is given.
    type_ = (word & 0xFFFFu) > 2 ? 2u : (word & 0xFFFFu);
    // The word 0x00020001 is type 1 with 2 hits taken: 5 - 2 leaves 3.
    uint32_t taken = word >> 16;
    uint32_t hits = hitsForType(type_);
    remaining_ = taken >= hits ? 0u : hits - taken;
    sprite_.layer = LayerObstacle;
    sprite_.resource = type_ == 0 ? art::kObstacle1 : type_ == 1 ? art::kObstacle2 : art::kObstacle0;
    refreshFrame();
}

void Barrier::refreshFrame() {
    if (type_ > 1) {
        sprite_.frame = 0;
        return;
    }
    uint32_t columns = owner_.environment().art.obstacleColumns[type_];
    // Fewer hits left means a later column: with 3 columns, 3 left shows frame 0 and 1 left shows
    // frame 2.
    sprite_.frame = columns > remaining_ ? columns - remaining_ : 0;
}

void Barrier::damage(uint32_t d) {
    // Type 2 starts with no hits left, so it cannot be damaged.
    if (remaining_ == 0)
        return;
    remaining_ = d >= remaining_ ? 0u : remaining_ - d;
    if (remaining_ > 0) {
        refreshFrame();
        owner_.effects().barrierDamaged(*this);
    } else {
        owner_.effects().barrierExploded(*this);
    }
    // Listeners hear last, with remaining_ updated; d is the full blow, even if fewer hits were
    // left.
    owner_.notifyBarrierDamaged(*this, d);
}

} // namespace lv
