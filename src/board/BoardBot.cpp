/*
 * Plays a level by planning a whole chain with a bounded depth-first search and then entering it
 * one click at a time. update counts a wait down, asks bestMove for a plan when it has none, and
 * checks that plan against the session before each click. A mismatch drops the plan, so a later
 * turn searches again.
 */
#include "board/BoardBot.h"

#include "board/Ball.h"
#include "board/BoardSession.h"
#include "board/ChainRules.h"
#include "board/SceneManager.h"

namespace lv {

namespace {

constexpr float kClickGap = 0.15f;

// One point per sphere and three more per rim: five spheres with two rims score 5 + 6 = 11 and
// beat ten plain ones.
float score(const std::vector<ChainLink>& chain) {
    float s = float(chain.size());
    for (const ChainLink& l : chain)
        if (l.ball->rim() != RimNone)
            s += 3.0f;
    return s;
}

// Extends chain in place and pops each link again, so the caller gets it back unchanged. The
// budget is shared by all branches from one start, and a chain is scored before the budget is
// tested. On equal scores the earlier find stays.
void search(const SceneManager& board, std::vector<ChainLink>& chain, std::vector<ChainLink>& best,
            float& bestScore, uint32_t& budget) {
    if (chain.size() >= 3) {
        float s = score(chain);
        if (s > bestScore) {
            bestScore = s;
            best = chain;
        }
    }
    if (budget == 0 || chain.size() >= 60)
        return;
    --budget;
    std::vector<ChainLink> candidates;
    chain::findCandidates(board, chain, candidates);
    for (const ChainLink& c : candidates) {
        chain.push_back(c);
        search(board, chain, best, bestScore, budget);
        chain.pop_back();
        if (budget == 0)
            return;
    }
}

} // namespace

BoardBot::BoardBot(BoardSession& session, uint32_t seed) : session_(session), rng_(seed) {
    wait_ = pause();
}

float BoardBot::pause() {
    return std::uniform_real_distribution<float>(2.0f, 4.0f)(rng_);
}

std::vector<ChainLink> BoardBot::bestMove(const SceneManager& board, uint32_t nodes) {
    std::vector<ChainLink> best;
    float bestScore = 0.0f;
    for (uint32_t slot = 0; slot < board.slotCount(); ++slot) {
        Ball* b = board.ball(slot);
        if (!b || b->isFullyFrozen())
            continue;
        std::vector<ChainLink> chain{ChainLink{0, 0, 0, 0, b}};
        uint32_t budget = nodes;
        search(board, chain, best, bestScore, budget);
    }
    return best;
}

void BoardBot::update(float dt) {
    if (session_.won() || session_.lost())
        return;
    wait_ -= dt;
    if (wait_ > 0.0f)
        return;
    if (plan_.empty()) {
        plan_ = bestMove(session_.board(), 400);
        next_ = 0;
        if (plan_.empty()) {
            wait_ = 1.0f; // nothing to do until the board changes
            return;
        }
        session_.rightDown(0.0f, 0.0f);
    }
    const auto& chain = session_.chain().chain();
    // After next_ clicks the chain must hold exactly next_ links and end in the last planned
    // sphere; before the first click it must be empty.
    if (next_ < plan_.size()) {
        // Something changed under the plan (a sphere froze, an effect landed): think again.
        if (chain.size() != next_ || (next_ > 0 && chain.back().ball != plan_[next_ - 1].ball)) {
            plan_.clear();
            wait_ = kClickGap;
            return;
        }
        // The plan keeps raw pointers, so b is only compared with the slots until it is known to
        // be present.
        const Ball* b = plan_[next_].ball;
        bool present = false;
        for (const Ball* on : session_.board().slots())
            present = present || on == b;
        if (!present) {
            plan_.clear();
            wait_ = kClickGap;
            return;
        }
        session_.click(b->x(), b->y());
        ++next_;
        wait_ = kClickGap;
        return;
    }
    // Every sphere is in: click the last one again to complete.
    if (!chain.empty() && chain.size() == plan_.size()) {
        const Ball* last = chain.back().ball;
        session_.click(last->x(), last->y());
        ++moves_;
    }
    plan_.clear();
    wait_ = pause();
}

} // namespace lv
