/*
 * Waits a random number of seconds, then tries to put one generated bonus on a randomly picked
 * idle sphere and draws the next wait. restart decides from the level's interval whether update
 * does anything at all.
 */
#include "board/RandomBonusTimer.h"

#include "board/Ball.h"
#include "board/BoardTutorialSink.h"
#include "board/Bonus.h"
#include "board/ChainBuilder.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

#include <vector>

namespace lv {

void RandomBonusTimer::restart(const SceneManager& board) {
    enabled_ = board.bonusIntervalMin() < board.bonusIntervalMax();
    rewind(board);
}

void RandomBonusTimer::rewind(const SceneManager& board) {
    float seconds = float(randomInRange(board.bonusIntervalMin(), board.bonusIntervalMax()));
    // With a KingBonus of 25, a drawn wait of 20 seconds becomes 15.
    if (board.environment().has(DwellerFisher))
        seconds = seconds * float(100 - setting(Setting::KingBonus)) / 100.0f;
    countdown_ = seconds;
}

Ball* RandomBonusTimer::update(float dt, SceneManager& board, ChainBuilder* chain) {
    if (!enabled_)
        return nullptr;
    countdown_ -= dt;
    if (countdown_ > 0.0f)
        return nullptr;
    Ball* placed = nullptr;
    std::vector<Ball*> idle;
    idle.reserve(board.slotCount());
    for (Ball* b : board.slots())
        if (b && !b->bonus() && !b->hasFreezeSprite() && !b->inChain())
            idle.push_back(b);
    if (!idle.empty()) {
        Ball* b = idle[size_t(crand()) % idle.size()];
        if (std::unique_ptr<Bonus> bonus = generateRandomBonus(*b, board, board.environment().bonusEnabled)) {
            // The kind is read before the move, which leaves the local pointer null.
            BonusKind kind = bonus->kind();
            b->attachBonus(std::move(bonus));
            placed = b;
            board.tellTutorial(BoardEvent::BonusPlaced, kind);
            if (kind == BonusMagicSphere && chain)
                chain->refreshCandidates();
        }
    }
    // Rewinds even when no sphere was idle or no bonus came out, so the next try waits a whole
    // interval again.
    rewind(board);
    return placed;
}

} // namespace lv
