/*
 * Searches depth first for chains that the chain rules allow, and re-deals the board. Each search
 * seeds a chain with one start sphere through tryStart and lets extendChain grow it; only the
 * order of the start slots differs. The re-deal first describes every sphere and queues effects
 * that bring the new ones in, then takes the old ones off the board. startShuffle wraps this with
 * the texts and the container that receives the old spheres.
 */
#include "board/MoveFinder.h"

#include "board/Ball.h"
#include "board/BallColorGenerator.h"
#include "board/BoardTutorialSink.h"
#include "board/Bonus.h"
#include "board/ChainRules.h"
#include "board/GameEntityDelayAdd.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "board/ShuffleSpheresContainer.h"
#include "board/SpheresAppear.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace lv::moves {

// On success the chain keeps its new links; on failure each tried link has been popped again, so
// the chain is as it came in. With depth 2, a candidate that has no follower is dropped and the
// next one is tried.
bool extendChain(const SceneManager& board, std::vector<ChainLink>& chain, uint32_t depth) {
    std::vector<ChainLink> candidates;
    chain::findCandidates(board, chain, candidates);
    for (const ChainLink& c : candidates) {
        chain.push_back(c);
        if (depth <= 1 || extendChain(board, chain, depth - 1))
            return true;
        chain.pop_back();
    }
    return false;
}

namespace {

// Needs at least one candidate after the start sphere, even for length 1. A failed try leaves the
// start link in the chain; the next try overwrites it.
bool tryStart(const SceneManager& board, std::vector<ChainLink>& chain, uint32_t slot, uint32_t length) {
    Ball* b = board.ball(slot);
    if (!b)
        return false;
    chain.assign(1, ChainLink{0, 0, 0, 0, b});
    std::vector<ChainLink> first;
    chain::findCandidates(board, chain, first);
    if (first.empty())
        return false;
    return length <= 1 || extendChain(board, chain, length - 1);
}

} // namespace

bool findRandomMove(std::vector<ChainLink>& chain, const SceneManager& board, uint32_t length) {
    const uint32_t n = board.slotCount();
    if (n < length) {
        logFormat(
            u"SceneManager::findRandomMove() - desiredChainLength(%u) exceeds total number of balls (%u)",
            length, n);
        return false;
    }
    std::vector<uint32_t> order(n);
    for (uint32_t i = 0; i < n; ++i)
        order[i] = i;
    // Fisher-Yates shuffle: each position swaps with a random one at or before it, so every slot
    // is tried exactly once.
    for (uint32_t k = 1; k < n; ++k)
        std::swap(order[k], order[randomU32() % (k + 1)]);
    for (uint32_t slot : order)
        if (tryStart(board, chain, slot, length))
            return true;
    chain.clear();
    return false;
}

bool existsMoveOfThree(const SceneManager& board) {
    std::vector<ChainLink> chain;
    chain.reserve(3);
    for (uint32_t slot = 0; slot < board.slotCount(); ++slot)
        if (tryStart(board, chain, slot, 3))
            return true;
    return false;
}

std::vector<std::unique_ptr<Ball>> shuffleBoard(SceneManager& board) {
    std::vector<BallDesc> groups[3][8];
    for (uint32_t slot = 0; slot < board.slotCount(); ++slot) {
        Ball* b = board.ball(slot);
        if (!b)
            continue;
        BallDesc d;
        d.record = b->record();
        d.record.colour = board.colourGenerator().nextColour();
        d.slot = slot;
        if (const Bonus* bonus = b->bonus())
            d.bonus = BallBonusTag{uint16_t(bonus->kind()), bonus->lifetimeTag()};
        d.bornFrozen = b->frozen();
        // The first index is the sphere size, the second one of eight random waves.
        groups[b->size()][randomU32() & 7].push_back(d);
    }
    // Milliseconds to seconds, then ninths: 900 gives 0.1, so the waves start after 0.1 to 0.8
    // seconds.
    const float step = float(setting(Setting::SpheresAppearTime)) / 9000.0f;
    for (uint32_t g = 0; g < 8; ++g)
        for (uint32_t s = 0; s < 3; ++s) {
            if (groups[s][g].empty())
                continue;
            auto appear = std::make_unique<SpheresAppear>(board, s);
            for (const BallDesc& d : groups[s][g])
                appear->addDesc(d);
            float delay = float(g + 1) * step;
            if (delay < 0.02f)
                board.effects().add(std::move(appear));
            else
                board.effects().add(std::make_unique<GameEntityDelayAdd>(std::move(appear), delay));
        }
    // takeBall changes no counts, so colours restart from zero here and frozen spheres are
    // subtracted one by one below.
    board.resetColourCounts();
    std::vector<std::unique_ptr<Ball>> old(board.slotCount());
    for (uint32_t slot = 0; slot < board.slotCount(); ++slot) {
        std::unique_ptr<Ball> b = board.takeBall(slot);
        if (b && b->frozen())
            board.changeFrozenCount(-1);
        if (b)
            b->setInChain(false);
        old[slot] = std::move(b);
    }
    return old;
}

void startShuffle(SceneManager& board) {
    auto container = std::make_unique<ShuffleSpheresContainer>(board);
    // The reference stays valid after the move, because only the pointer changes hands.
    ShuffleSpheresContainer& keeper = *container;
    board.effects().add(std::move(container));
    const float s = float(setting(Setting::FontShuffle)) / 100.0f;
    board.effects().popupText(board.text(u"ShuffleText1"), 325.0f, 300.0f, s);
    board.effects().popupText(board.text(u"ShuffleText2"), 325.0f, 300.0f, s,
                              s * board.environment().art.fontLineHeight * 0.025f);
    board.tellTutorial(BoardEvent::Shuffle, 0);
    keeper.keep(shuffleBoard(board));
}

} // namespace lv::moves
