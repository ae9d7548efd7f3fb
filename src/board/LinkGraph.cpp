/*
 * Works out ahead of time which edge points of two spheres can be joined by a clear line, and
 * keeps the answer as bit masks in both spheres' lists. build() copies the spheres into spots_,
 * then takes each pair of occupied slots once: collectBlockers() refills the shared blockers_ list
 * and pairMask() tests lines against it, so those two calls must stay together and in that order.
 * The second sphere's mask is derived from the first one's instead of being tested again. Each
 * list is sorted by distance, and between() searches it for one partner.
 */
#include "board/LinkGraph.h"

#include "board/BoardTypes.h"

#include <algorithm>
#include <cmath>

namespace lv {

LinkGraph::LinkGraph(float lineHalfWidth) {
    for (uint32_t s = 0; s < 3; ++s) {
        const float r = kBallRadius[s] - lineHalfWidth;
        for (uint32_t k = 0; k < kBoundaryPointCount; ++k)
            boundaryPoints_[s][k] = {std::cos(float(k) * kBoundaryPointStep) * r,
                                     std::sin(float(k) * kBoundaryPointStep) * r};
    }
}

uint32_t LinkGraph::extremePoint(const BoundaryPoints& pts, float dx, float dy, bool smallest) {
    uint32_t best = 0;
    float bestDot = pts[0].x * dx + pts[0].y * dy;
    for (uint32_t k = 1; k < kBoundaryPointCount; ++k) {
        float d = pts[k].x * dx + pts[k].y * dy;
        if (smallest ? d < bestDot : d > bestDot) {
            bestDot = d;
            best = k;
        }
    }
    return best;
}

bool LinkGraph::circleBlocksSegment(float cx, float cy, float r, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // Coinciding ends give no direction, and the division by len2 below would fail.
    if (len2 <= 0.0f)
        return false;
    // t is where the foot of the perpendicular falls along the segment, 0 at the first end and 1
    // at the second.
    float t = ((cx - x0) * dx + (cy - y0) * dy) / len2;
    if (t <= 0.0f || t >= 1.0f)
        return false;
    float cross = (cx - x0) * dy - (cy - y0) * dx;
    // cross is the centre's distance from the line times the segment's length, so comparing
    // squares saves a root. For a segment from (0, 0) to (10, 0), centre (5, 3) and r 4, cross is
    // -30 and 900 <= 16 * 100, so it blocks.
    return cross * cross <= r * r * len2;
}

void LinkGraph::build(const std::vector<BallRecord>& spheres, const std::vector<bool>& present,
                      const std::vector<Point2>& indestructible, float lineHalfWidth) {
    const uint32_t n = uint32_t(spheres.size());
    neighbours_.assign(n, {});
    for (auto& list : neighbours_)
        list.reserve(8);
    blockers_.clear();
    blockers_.reserve(n + indestructible.size());
    spots_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        // Sizes above 2 count as 2, because there are only three sets of boundary points. present
        // must have an entry for every sphere.
        uint32_t size = std::min(spheres[i].size, 2u);
        spots_[i] = {spheres[i].x, spheres[i].y, ballRadius(size), size, bool(present[i])};
    }
    for (uint32_t i = 0; i < n; ++i) {
        if (!spots_[i].present)
            continue;
        for (uint32_t j = i + 1; j < n; ++j) {
            if (!spots_[j].present)
                continue;
            collectBlockers(i, j, indestructible, lineHalfWidth);
            bool any = false;
            const LinkEntry e = pairMask(i, j, any);
            if (!any)
                continue;
            // The same lines seen from j.
            LinkEntry t;
            t.slot = i;
            // Transposes the mask: bit 12 of e.mask[3] becomes bit 3 of t.mask[12].
            for (uint32_t p = 0; p < kBoundaryPointCount; ++p)
                for (uint32_t q = 0; q < kBoundaryPointCount; ++q)
                    if (e.mask[p] & (1u << q))
                        t.mask[q] |= uint16_t(1u << p);
            neighbours_[i].push_back(e);
            neighbours_[j].push_back(t);
        }
        // List i is complete here: lower slots added themselves during their own passes and higher
        // ones just did. Sorting before the inner loop would leave the new entries out of order.
        sortByDistance(i);
    }
}

void LinkGraph::collectBlockers(uint32_t i, uint32_t j, const std::vector<Point2>& indestructible,
                                float half) {
    const Spot& a = spots_[i];
    const Spot& b = spots_[j];
    // Only items near the box around both spheres can block any of the 64 lines.
    float minX = std::min(a.x - a.r, b.x - b.r);
    float maxX = std::max(a.x + a.r, b.x + b.r);
    float minY = std::min(a.y - a.r, b.y - b.r);
    float maxY = std::max(a.y + a.r, b.y + b.r);
    blockers_.clear();
    const uint32_t n = uint32_t(spots_.size());
    for (uint32_t k = 0; k < n; ++k) {
        if (k == i || k == j || !spots_[k].present)
            continue;
        // The blocker grows by half the line's width, so the line itself can then be tested as if
        // it had none.
        float r = spots_[k].r + half;
        if (spots_[k].x + r < minX || spots_[k].x - r > maxX || spots_[k].y + r < minY ||
            spots_[k].y - r > maxY)
            continue;
        blockers_.push_back({spots_[k].x, spots_[k].y, r});
    }
    for (const Point2& ib : indestructible) {
        float r = kBarrierRadius + half;
        if (ib.x + r < minX || ib.x - r > maxX || ib.y + r < minY || ib.y - r > maxY)
            continue;
        blockers_.push_back({ib.x, ib.y, r});
    }
}

LinkEntry LinkGraph::pairMask(uint32_t i, uint32_t j, bool& any) const {
    const Spot& a = spots_[i];
    const Spot& b = spots_[j];
    const BoundaryPoints& pi = boundaryPoints(a.size);
    const BoundaryPoints& pj = boundaryPoints(b.size);
    const float dx = b.x - a.x, dy = b.y - a.y;
    // On a the point furthest along the direction to b faces it; on b it is the point least far
    // along that same direction.
    const uint32_t facingA = extremePoint(pi, dx, dy, false);
    const uint32_t facingB = extremePoint(pj, dx, dy, true);
    LinkEntry e;
    e.slot = j;
    any = false;
    for (int m = 0; m < kFacingTries; ++m) {
        uint32_t p = aroundFacing(facingA, m);
        float x0 = a.x + pi[p].x, y0 = a.y + pi[p].y;
        for (int q = 0; q < kFacingTries; ++q) {
            uint32_t nn = aroundFacing(facingB, q);
            // Offset 0 comes up at two steps, so a pair can return; one already found clear needs
            // no second test. Points more than three places from the facing one are not tried, so
            // an unset bit means blocked or untried.
            if (e.mask[p] & (1u << nn))
                continue;
            float x1 = b.x + pj[nn].x, y1 = b.y + pj[nn].y;
            bool blocked = false;
            for (const Blocker& c : blockers_)
                if (circleBlocksSegment(c.x, c.y, c.r, x0, y0, x1, y1)) {
                    blocked = true;
                    break;
                }
            if (!blocked) {
                e.mask[p] |= uint16_t(1u << nn);
                any = true;
            }
        }
    }
    return e;
}

void LinkGraph::sortByDistance(uint32_t i) {
    auto dist = [&](const LinkEntry& e) {
        float dx = spots_[e.slot].x - spots_[i].x, dy = spots_[e.slot].y - spots_[i].y;
        return dx * dx + dy * dy;
    };
    // Squared distances give the same order as real ones. Equal distances stay in slot order, as
    // entries were added by rising slot.
    std::stable_sort(neighbours_[i].begin(), neighbours_[i].end(),
                     [&](const LinkEntry& l, const LinkEntry& r) { return dist(l) < dist(r); });
}

// Null means that a is out of range or that no tried line to b is clear. The pointer refers into
// neighbours_, so the next build() or clear() makes it invalid.
const LinkEntry* LinkGraph::between(uint32_t a, uint32_t b) const {
    if (a >= neighbours_.size())
        return nullptr;
    for (const LinkEntry& e : neighbours_[a])
        if (e.slot == b)
            return &e;
    return nullptr;
}

} // namespace lv
