#include "board/LinkGraph.h"

#include "board/BoardTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

// Items within this distance of the origin, with finite coordinates, go into the grid;
// float rounding there stays far below the margins of the shadow proof.
constexpr float kTameLimit = kMaxItemCoordinate;
// Slack of the shadow proof on every distance, in pixels.
constexpr double kShadowMargin = 0.5;
// Angular slack on every sector edge, in radians.
constexpr double kAngleMargin = 1e-7;
constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxGridSide = 256;
constexpr int kShadowRings = 4;

bool tamePoint(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kTameLimit && std::fabs(y) <= kTameLimit;
}

} // namespace

void LinkGraph::build(const std::vector<BallRecord>& spheres, const std::vector<bool>& present,
                      const std::vector<Point2>& indestructible, float lineHalfWidth) {
    const uint32_t n = uint32_t(spheres.size());
    placeSpots(spheres, present, indestructible.size());
    // Every item that can block a line, tame ones into a grid. Pairs of tame spheres
    // look for blockers in the cells around them, and are skipped altogether when a
    // sphere near one of them is sure to stand across every line between the two;
    // pairs with a wild sphere are tried against every item.
    sortItems(indestructible, lineHalfWidth);
    std::vector<float> shadows;
    if (shadowsUsable_) {
        shadows.assign(size_t(n) * kSectors, std::numeric_limits<float>::infinity());
        for (uint32_t i = 0; i < n; ++i)
            if (tame_[i])
                computeShadows(i, &shadows[size_t(i) * kSectors]);
    }
    std::vector<LinkEntry> found;
    for (uint32_t i = 0; i < n; ++i) {
        if (!spots_[i].present)
            continue;
        found.clear();
        if (!tame_[i])
            linkWildSphere(i, indestructible, lineHalfWidth, found);
        else
            linkTameSphere(i, indestructible, lineHalfWidth, shadows, found);
        recordLinks(i, found);
    }
}

void LinkGraph::placeSpots(const std::vector<BallRecord>& spheres, const std::vector<bool>& present,
                           size_t obstacleCount) {
    const uint32_t n = uint32_t(spheres.size());
    neighbours_.assign(n, {});
    for (auto& list : neighbours_)
        list.reserve(8);
    blockers_.clear();
    blockers_.reserve(n + obstacleCount);
    spots_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t size = std::min(spheres[i].size, 2u);
        spots_[i] = {spheres[i].x, spheres[i].y, ballRadius(size), size, bool(present[i])};
    }
}

void LinkGraph::sortItems(const std::vector<Point2>& indestructible, float lineHalfWidth) {
    const uint32_t n = uint32_t(spots_.size());
    half_ = lineHalfWidth;
    items_.clear();
    wildItems_.clear();
    wildSpheres_.clear();
    tame_.assign(n, 0);
    for (uint32_t i = 0; i < n; ++i) {
        if (!spots_[i].present)
            continue;
        const Item it{spots_[i].x, spots_[i].y, spots_[i].r + lineHalfWidth, i};
        if (tamePoint(it.x, it.y)) {
            tame_[i] = 1;
            items_.push_back(it);
        } else {
            wildSpheres_.push_back(i);
            wildItems_.push_back(it);
        }
    }
    for (const Point2& ib : indestructible) {
        const Item it{ib.x, ib.y, kBarrierRadius + lineHalfWidth, kNoSphere};
        (tamePoint(it.x, it.y) ? items_ : wildItems_).push_back(it);
    }
    buildGrid();
}

void LinkGraph::linkWildSphere(uint32_t i, const std::vector<Point2>& indestructible, float lineHalfWidth,
                               std::vector<LinkEntry>& found) {
    const uint32_t n = uint32_t(spots_.size());
    for (uint32_t j = i + 1; j < n; ++j)
        if (spots_[j].present) {
            collectBlockers(i, j, indestructible, lineHalfWidth);
            addPair(i, j, found);
        }
}

void LinkGraph::linkTameSphere(uint32_t i, const std::vector<Point2>& indestructible, float lineHalfWidth,
                               const std::vector<float>& shadows, std::vector<LinkEntry>& found) {
    for (uint32_t j : wildSpheres_)
        if (j > i) {
            collectBlockers(i, j, indestructible, lineHalfWidth);
            addPair(i, j, found);
        }
    const float* shadowI = shadowsUsable_ ? &shadows[size_t(i) * kSectors] : nullptr;
    double reach = std::numeric_limits<double>::infinity();
    if (shadowI)
        reach = *std::max_element(shadowI, shadowI + kSectors);
    int cx0, cx1, cy0, cy1;
    cellRange(double(spots_[i].x) - reach, double(spots_[i].x) + reach, true, cx0, cx1);
    cellRange(double(spots_[i].y) - reach, double(spots_[i].y) + reach, false, cy0, cy1);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const size_t c = size_t(cy) * size_t(gridW_) + size_t(cx);
            for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                const uint32_t j = items_[k].sphere;
                if (j == kNoSphere || j <= i)
                    continue;
                if (shadowI) {
                    const double dx = double(spots_[j].x) - double(spots_[i].x);
                    const double dy = double(spots_[j].y) - double(spots_[i].y);
                    const double d = std::sqrt(dx * dx + dy * dy);
                    if (hiddenBehind(shadowI, dx, dy, d) ||
                        hiddenBehind(&shadows[size_t(j) * kSectors], -dx, -dy, d))
                        continue;
                }
                collectNearbyBlockers(i, j);
                addPair(i, j, found);
            }
        }
}

void LinkGraph::recordLinks(uint32_t i, std::vector<LinkEntry>& found) {
    // Entries in slot order, as trying the pairs one by one would give them.
    std::sort(found.begin(), found.end(),
              [](const LinkEntry& l, const LinkEntry& r) { return l.slot < r.slot; });
    for (const LinkEntry& e : found) {
        // The same lines seen from the other sphere.
        LinkEntry t;
        t.slot = i;
        for (uint32_t p = 0; p < kBoundaryPointCount; ++p)
            for (uint32_t q = 0; q < kBoundaryPointCount; ++q)
                if (e.mask[p] & (1u << q))
                    t.mask[q] |= uint16_t(1u << p);
        neighbours_[i].push_back(e);
        neighbours_[e.slot].push_back(t);
    }
    sortByDistance(i);
}

void LinkGraph::addPair(uint32_t i, uint32_t j, std::vector<LinkEntry>& found) {
    bool any = false;
    const LinkEntry e = pairMask(i, j, any);
    if (any)
        found.push_back(e);
}

void LinkGraph::buildGrid() {
    maxReach_ = 0.0f;
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    for (size_t k = 0; k < items_.size(); ++k) {
        const Item& it = items_[k];
        maxReach_ = std::max(maxReach_, it.r);
        if (k == 0) {
            x0 = x1 = it.x;
            y0 = y1 = it.y;
        }
        x0 = std::min(x0, double(it.x));
        x1 = std::max(x1, double(it.x));
        y0 = std::min(y0, double(it.y));
        y1 = std::max(y1, double(it.y));
    }
    for (const Item& it : wildItems_)
        if (std::isfinite(it.r))
            maxReach_ = std::max(maxReach_, it.r);
    // With an unusual line width the float rounding of the blocker test grows with it:
    // then one cell, so that every pair sees every item.
    shadowsUsable_ = std::isfinite(half_) && half_ >= 0.0f && half_ <= 1000.0f && !items_.empty();
    cell_ = std::max({64.0, (x1 - x0) / (kMaxGridSide - 1), (y1 - y0) / (kMaxGridSide - 1)});
    if (!shadowsUsable_)
        cell_ = std::numeric_limits<double>::infinity();
    gridX0_ = x0;
    gridY0_ = y0;
    gridW_ = shadowsUsable_ ? int((x1 - x0) / cell_) + 1 : 1;
    gridH_ = shadowsUsable_ ? int((y1 - y0) / cell_) + 1 : 1;
    const size_t cells = size_t(gridW_) * size_t(gridH_);
    auto cellOf = [&](const Item& it) {
        int cx, cy, unused;
        cellRange(it.x, it.x, true, cx, unused);
        cellRange(it.y, it.y, false, cy, unused);
        return size_t(cy) * size_t(gridW_) + size_t(cx);
    };
    cellStart_.assign(cells + 1, 0);
    for (const Item& it : items_)
        ++cellStart_[cellOf(it) + 1];
    for (size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    std::vector<Item> sorted(items_.size());
    for (const Item& it : items_)
        sorted[next[cellOf(it)]++] = it;
    items_.swap(sorted);

    // Where a line may end: the boundary points of the largest ring, a little out.
    pointReach_ = 0.0;
    for (float r : kBallRadius)
        pointReach_ = std::max(pointReach_, std::fabs(double(r) - double(half_)));
    pointReach_ += 0.01;
}

void LinkGraph::cellRange(double lo, double hi, bool alongX, int& first, int& last) const {
    const double origin = alongX ? gridX0_ : gridY0_;
    const int side = alongX ? gridW_ : gridH_;
    auto index = [&](double v) {
        if (side == 1)
            return 0;
        const double c = std::floor((v - origin) / cell_);
        return c <= 0.0 ? 0 : c >= double(side - 1) ? side - 1 : int(c);
    };
    first = index(lo);
    last = index(hi);
}

void LinkGraph::computeShadows(uint32_t i, float* shadow) const {
    // With e = the farthest a line end sits from its centre, m a margin, a blocker of
    // blocking radius R at distance dk from i, and j at distance s in a direction at an
    // angle a from the blocker's, every line between points near i and near j is cut by
    // the blocker's circle (the circle comes within R - m of the line, with the foot of
    // the perpendicular well inside it) in either of two cases:
    //  - the far view: dk >= R + e + m, dk sin a <= R - e - m, s >= dk + R + e + m; the
    //    centre line passes within R - e - m of the blocker and both ends stay outside
    //    its circle by more than e;
    //  - the near view: dk cos a >= 2e + m, dk sin a <= R - e - m, s >= 2 (dk + e); the
    //    blocker stands ahead of i, across the centre line, and j is well beyond it.
    const double ax = spots_[i].x, ay = spots_[i].y;
    const double e = pointReach_, m = kShadowMargin;
    const double sector = 2.0 * kPi / double(kSectors);
    uint32_t open = kSectors;
    auto shade = [&](double phi, double alpha, double from) {
        const double lo = phi - alpha + kAngleMargin, hi = phi + alpha - kAngleMargin;
        // The sectors lying wholly inside [lo, hi].
        const long first = long(std::ceil(lo / sector));
        const long last = long(std::floor(hi / sector)) - 1;
        for (long b = first; b <= last; ++b) {
            float& s = shadow[size_t(((b % long(kSectors)) + long(kSectors)) % long(kSectors))];
            if (s == std::numeric_limits<float>::infinity())
                --open;
            s = std::min(s, float(from));
        }
    };
    int ix, iy, unused;
    cellRange(ax, ax, true, ix, unused);
    cellRange(ay, ay, false, iy, unused);
    for (int ring = 0; ring <= kShadowRings && open > 0; ++ring) {
        for (int cy = iy - ring; cy <= iy + ring; ++cy) {
            if (cy < 0 || cy >= gridH_)
                continue;
            const bool edgeRow = cy == iy - ring || cy == iy + ring;
            for (int cx = ix - ring; cx <= ix + ring; cx += edgeRow ? 1 : 2 * ring) {
                if (cx >= 0 && cx < gridW_) {
                    const size_t c = size_t(cy) * size_t(gridW_) + size_t(cx);
                    for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                        const Item& it = items_[k];
                        if (it.sphere == i)
                            continue;
                        const double vx = double(it.x) - ax, vy = double(it.y) - ay;
                        const double dk = std::sqrt(vx * vx + vy * vy);
                        const double r = double(it.r);
                        const double w = r - e - m;
                        if (w <= 0.0)
                            continue;
                        const double phi = std::atan2(vy, vx);
                        if (dk >= r + e + m)
                            shade(phi, std::asin(std::min(1.0, w / dk)), dk + r + e + m);
                        const double ahead = 2.0 * e + m;
                        if (dk >= ahead)
                            shade(phi, std::min(std::asin(std::min(1.0, w / dk)), std::acos(ahead / dk)),
                                  2.0 * (dk + e));
                    }
                }
                if (ring == 0)
                    break;
            }
        }
    }
}

bool LinkGraph::hiddenBehind(const float* shadow, double dx, double dy, double distance) const {
    // The direction may sit on a sector's edge: all three sectors around it must agree.
    const double sector = 2.0 * kPi / double(kSectors);
    const long b = long(std::floor(std::atan2(dy, dx) / sector));
    for (long k = b - 1; k <= b + 1; ++k)
        if (!(double(shadow[size_t(((k % long(kSectors)) + long(kSectors)) % long(kSectors))]) <= distance))
            return false;
    return true;
}

void LinkGraph::collectNearbyBlockers(uint32_t i, uint32_t j) {
    const Spot& a = spots_[i];
    const Spot& b = spots_[j];
    // The same box and the same test as collectBlockers, over the cells it can reach.
    float minX = std::min(a.x - a.r, b.x - b.r);
    float maxX = std::max(a.x + a.r, b.x + b.r);
    float minY = std::min(a.y - a.r, b.y - b.r);
    float maxY = std::max(a.y + a.r, b.y + b.r);
    blockers_.clear();
    auto consider = [&](const Item& it) {
        if (it.sphere == i || it.sphere == j)
            return;
        const float r = it.r;
        if (it.x + r < minX || it.x - r > maxX || it.y + r < minY || it.y - r > maxY)
            return;
        blockers_.push_back({it.x, it.y, r});
    };
    const double reach = double(maxReach_) + 1.0;
    int cx0, cx1, cy0, cy1;
    cellRange(double(minX) - reach, double(maxX) + reach, true, cx0, cx1);
    cellRange(double(minY) - reach, double(maxY) + reach, false, cy0, cy1);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const size_t c = size_t(cy) * size_t(gridW_) + size_t(cx);
            for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k)
                consider(items_[k]);
        }
    for (const Item& it : wildItems_)
        consider(it);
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
    const uint32_t facingA = extremePoint(pi, dx, dy, false);
    const uint32_t facingB = extremePoint(pj, dx, dy, true);
    LinkEntry e;
    e.slot = j;
    any = false;
    size_t lastBlocker = blockers_.size();
    for (int m = 0; m < kFacingTries; ++m) {
        uint32_t p = aroundFacing(facingA, m);
        float x0 = a.x + pi[p].x, y0 = a.y + pi[p].y;
        for (int q = 0; q < kFacingTries; ++q) {
            uint32_t nn = aroundFacing(facingB, q);
            if (e.mask[p] & (1u << nn))
                continue;
            float x1 = b.x + pj[nn].x, y1 = b.y + pj[nn].y;
            // The blocker of the last blocked line is tried first: it usually blocks
            // the neighbouring lines as well.
            bool blocked = false;
            if (lastBlocker < blockers_.size()) {
                const Blocker& c = blockers_[lastBlocker];
                blocked = circleBlocksSegment(c.x, c.y, c.r, x0, y0, x1, y1);
            }
            for (size_t k = 0; k < blockers_.size() && !blocked; ++k) {
                const Blocker& c = blockers_[k];
                if (circleBlocksSegment(c.x, c.y, c.r, x0, y0, x1, y1)) {
                    blocked = true;
                    lastBlocker = k;
                }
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
