/*
 * Decides whether one sphere may follow another in a chain, and gathers the spheres that may come
 * next. findCandidates walks the neighbours of the chain's last sphere and asks canLink about
 * each; canLink tests freezing, colour, barriers and the lines already drawn. Nothing is stored
 * between calls: the answer depends on the board, the lines passed in and the LineWidth and
 * EasyConnection settings.
 */
#include "board/ChainRules.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"

namespace lv::chain {

namespace {

// Twice the signed area of triangle abc. The sign tells on which side of line ab the point c lies;
// zero means all three are in line.
float orient(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool blockedByBarrier(const SceneManager& board, float x0, float y0, float x1, float y1, float r) {
    for (const Barrier* b : board.barriers())
        if (LinkGraph::circleBlocksSegment(b->x(), b->y(), r, x0, y0, x1, y1))
            return true;
    return false;
}

bool crossesLines(const std::vector<ChainLink>& lines, size_t first, float x0, float y0, float x1, float y1) {
    for (size_t i = first; i < lines.size(); ++i) {
        const ChainLink& l = lines[i];
        if (segmentsCross(l.fromX, l.fromY, l.toX, l.toY, x0, y0, x1, y1))
            return true;
    }
    return false;
}

bool inChain(const std::vector<ChainLink>& chain, const Ball* b) {
    for (const ChainLink& l : chain)
        if (l.ball == b)
            return true;
    return false;
}

} // namespace

bool segmentsCross(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    float o1 = orient(ax, ay, bx, by, cx, cy);
    float o2 = orient(ax, ay, bx, by, dx, dy);
    float o3 = orient(cx, cy, dx, dy, ax, ay);
    float o4 = orient(cx, cy, dx, dy, bx, by);
    // Both products are negative only when each segment's ends lie on opposite sides of the other.
    // For (0,0)-(2,2) against (0,2)-(2,0) both are 4 * -4 = -16, a crossing. A shared end gives a
    // zero product, so a line that starts where the last one ended does not count.
    return o1 * o2 < -0.01f && o3 * o4 < -0.01f;
}

bool sameColourOrMagic(const Ball& a, const Ball& b) {
    return a.carries(BonusMagicSphere) || b.carries(BonusMagicSphere) || a.colour() == b.colour();
}

// out is written only on success. With EasyConnection at 0 the line runs from centre to centre and
// candidates is ignored.
bool canLink(const SceneManager& board, const std::vector<ChainLink>& chain,
             const std::vector<ChainLink>* candidates, const Ball& a, Ball& b, ChainLink& out) {
    if (a.isFullyFrozen() || b.isFullyFrozen())
        return false;
    if (!sameColourOrMagic(a, b))
        return false;
    // The segment tested has no width, so half the drawn line's width is added to the barrier's
    // radius.
    const float r = float(setting(Setting::LineWidth)) / 2.0f + kBarrierRadius;
    if (setting(Setting::EasyConnection) == 0) {
        if (blockedByBarrier(board, a.x(), a.y(), b.x(), b.y(), r))
            return false;
        // Starts at 1 because the chain's first sphere has no line before it.
        if (crossesLines(chain, 1, a.x(), a.y(), b.x(), b.y()))
            return false;
        out = ChainLink{a.x(), a.y(), b.x(), b.y(), &b};
        return true;
    }
    const LinkEntry* link = board.linkBetween(a.slot(), b.slot());
    if (!link)
        return false;
    const auto& pa = board.boundaryPoints(a.size());
    const auto& pb = board.boundaryPoints(b.size());
    float dx = b.x() - a.x(), dy = b.y() - a.y();
    uint32_t ia = LinkGraph::extremePoint(pa, dx, dy, false);
    uint32_t ib = LinkGraph::extremePoint(pb, dx, dy, true);
    // Tries pairs of boundary points in the order aroundFacing gives, with b's point varying
    // fastest, and takes the first pair that passes every test.
    for (int m = 0; m < LinkGraph::kFacingTries; ++m) {
        uint32_t p = LinkGraph::aroundFacing(ia, m);
        for (int n = 0; n < LinkGraph::kFacingTries; ++n) {
            uint32_t q = LinkGraph::aroundFacing(ib, n);
            // Bit q of mask[p] must be set for this pair of points, which rules pairs out before
            // the costlier geometry tests.
            if (!(link->mask[p] & (1u << q)))
                continue;
            float x0 = a.x() + pa[p].x, y0 = a.y() + pa[p].y;
            float x1 = b.x() + pb[q].x, y1 = b.y() + pb[q].y;
            if (blockedByBarrier(board, x0, y0, x1, y1, r))
                continue;
            if (candidates && crossesLines(*candidates, 0, x0, y0, x1, y1))
                continue;
            if (crossesLines(chain, 1, x0, y0, x1, y1))
                continue;
            out = ChainLink{x0, y0, x1, y1, &b};
            return true;
        }
    }
    return false;
}

void findCandidates(const SceneManager& board, const std::vector<ChainLink>& chain,
                    std::vector<ChainLink>& out) {
    out.clear();
    if (chain.empty() || !chain.back().ball)
        return;
    const Ball& a = *chain.back().ball;
    for (const LinkEntry& e : board.neighbours(a.slot())) {
        Ball* b = board.ball(e.slot);
        if (!b || inChain(chain, b))
            continue;
        ChainLink l;
        // out is both the result and the lines already offered, so with EasyConnection on, a
        // candidate accepted early can rule out a later one. The neighbour order therefore
        // matters.
        if (canLink(board, chain, &out, a, *b, l))
            out.push_back(l);
    }
}

} // namespace lv::chain
