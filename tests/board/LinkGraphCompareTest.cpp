// The link graph against the plain way of building it: every pair of spheres tried
// against every other item. The graph finds blockers through a grid and skips pairs that
// a nearer sphere hides; on every board the result must be the same to the last bit.
#include "board/BoardTypes.h"
#include "board/LinkGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace lv::test {
namespace {

struct Board {
    std::vector<BallRecord> spheres;
    std::vector<bool> present;
    std::vector<Point2> indestructible;
};

// The plain search: a pair i < j is tried against every present sphere and obstacle
// near the box around both.
class ReferenceGraph {
public:
    ReferenceGraph(const Board& b, float half) : board_(b), half_(half) {
        for (uint32_t s = 0; s < 3; ++s) {
            const float r = kBallRadius[s] - half;
            for (uint32_t k = 0; k < kBoundaryPointCount; ++k)
                points_[s][k] = {std::cos(float(k) * kBoundaryPointStep) * r,
                                 std::sin(float(k) * kBoundaryPointStep) * r};
        }
        for (uint32_t i = 0; i < b.spheres.size(); ++i) {
            const uint32_t size = std::min(b.spheres[i].size, 2u);
            spots_.push_back({b.spheres[i].x, b.spheres[i].y, ballRadius(size), size, bool(b.present[i])});
        }
    }

    // The lines of i < j as seen from i; false when none is clear.
    bool pair(uint32_t i, uint32_t j, LinkEntry& e) {
        const Spot& a = spots_[i];
        const Spot& c = spots_[j];
        const float minX = std::min(a.x - a.r, c.x - c.r), maxX = std::max(a.x + a.r, c.x + c.r);
        const float minY = std::min(a.y - a.r, c.y - c.r), maxY = std::max(a.y + a.r, c.y + c.r);
        blockers_.clear();
        for (uint32_t k = 0; k < spots_.size(); ++k) {
            if (k == i || k == j || !spots_[k].present)
                continue;
            const float r = spots_[k].r + half_;
            if (spots_[k].x + r < minX || spots_[k].x - r > maxX || spots_[k].y + r < minY ||
                spots_[k].y - r > maxY)
                continue;
            blockers_.push_back({spots_[k].x, spots_[k].y, r});
        }
        for (const Point2& ib : board_.indestructible) {
            const float r = kBarrierRadius + half_;
            if (ib.x + r < minX || ib.x - r > maxX || ib.y + r < minY || ib.y - r > maxY)
                continue;
            blockers_.push_back({ib.x, ib.y, r});
        }
        const auto& pi = points_[a.size];
        const auto& pj = points_[c.size];
        const float dx = c.x - a.x, dy = c.y - a.y;
        const uint32_t fa = LinkGraph::extremePoint(pi, dx, dy, false);
        const uint32_t fb = LinkGraph::extremePoint(pj, dx, dy, true);
        e = LinkEntry();
        e.slot = j;
        bool any = false;
        for (int m = 0; m < LinkGraph::kFacingTries; ++m) {
            const uint32_t p = LinkGraph::aroundFacing(fa, m);
            const float x0 = a.x + pi[p].x, y0 = a.y + pi[p].y;
            for (int q = 0; q < LinkGraph::kFacingTries; ++q) {
                const uint32_t nn = LinkGraph::aroundFacing(fb, q);
                if (e.mask[p] & (1u << nn))
                    continue;
                const float x1 = c.x + pj[nn].x, y1 = c.y + pj[nn].y;
                bool blocked = false;
                for (const Blocker& k : blockers_)
                    if (LinkGraph::circleBlocksSegment(k.x, k.y, k.r, x0, y0, x1, y1)) {
                        blocked = true;
                        break;
                    }
                if (!blocked) {
                    e.mask[p] |= uint16_t(1u << nn);
                    any = true;
                }
            }
        }
        return any;
    }

    static LinkEntry transposed(const LinkEntry& e, uint32_t slot) {
        LinkEntry t;
        t.slot = slot;
        for (uint32_t p = 0; p < kBoundaryPointCount; ++p)
            for (uint32_t q = 0; q < kBoundaryPointCount; ++q)
                if (e.mask[p] & (1u << q))
                    t.mask[q] |= uint16_t(1u << p);
        return t;
    }

    // Nearest first; equal distances in slot order.
    void sort(uint32_t i, std::vector<LinkEntry>& list) const {
        auto dist = [&](const LinkEntry& e) {
            const float dx = spots_[e.slot].x - spots_[i].x, dy = spots_[e.slot].y - spots_[i].y;
            return dx * dx + dy * dy;
        };
        std::stable_sort(list.begin(), list.end(),
                         [&](const LinkEntry& l, const LinkEntry& r) { return dist(l) < dist(r); });
    }

    std::vector<std::vector<LinkEntry>> all() {
        const uint32_t n = uint32_t(spots_.size());
        std::vector<std::vector<LinkEntry>> out(n);
        for (uint32_t i = 0; i < n; ++i) {
            if (!spots_[i].present)
                continue;
            for (uint32_t j = i + 1; j < n; ++j) {
                LinkEntry e;
                if (spots_[j].present && pair(i, j, e)) {
                    out[i].push_back(e);
                    out[j].push_back(transposed(e, i));
                }
            }
            sort(i, out[i]);
        }
        return out;
    }

    // The list of one sphere alone.
    std::vector<LinkEntry> of(uint32_t i) {
        std::vector<LinkEntry> out;
        if (!spots_[i].present)
            return out;
        for (uint32_t j = 0; j < spots_.size(); ++j) {
            LinkEntry e;
            if (j == i || !spots_[j].present)
                continue;
            if (j < i ? pair(j, i, e) : pair(i, j, e))
                out.push_back(j < i ? transposed(e, j) : e);
        }
        sort(i, out);
        return out;
    }

private:
    struct Spot {
        float x, y, r;
        uint32_t size;
        bool present;
    };
    struct Blocker {
        float x, y, r;
    };
    const Board& board_;
    float half_;
    LinkGraph::BoundaryPoints points_[3];
    std::vector<Spot> spots_;
    std::vector<Blocker> blockers_;
};

std::string compareList(uint32_t i, const std::vector<LinkEntry>& got, const std::vector<LinkEntry>& want) {
    if (got.size() != want.size())
        return "sphere " + std::to_string(i) + ": " + std::to_string(got.size()) + " neighbours instead of " +
               std::to_string(want.size());
    for (size_t k = 0; k < got.size(); ++k) {
        if (got[k].slot != want[k].slot)
            return "sphere " + std::to_string(i) + ": neighbour " + std::to_string(k) + " is " +
                   std::to_string(got[k].slot) + " instead of " + std::to_string(want[k].slot);
        if (!std::equal(std::begin(got[k].mask), std::end(got[k].mask), std::begin(want[k].mask)))
            return "sphere " + std::to_string(i) + ": lines to " + std::to_string(got[k].slot) + " differ";
    }
    return {};
}

// Empty when both agree, else the first difference.
std::string compare(const Board& b, float half) {
    LinkGraph graph(half);
    graph.build(b.spheres, b.present, b.indestructible, half);
    const auto want = ReferenceGraph(b, half).all();
    for (uint32_t i = 0; i < want.size(); ++i) {
        const std::string diff = compareList(i, graph.neighbours(i), want[i]);
        if (!diff.empty())
            return diff;
    }
    return {};
}

BallRecord at(float x, float y, uint32_t size) {
    BallRecord r;
    r.x = x;
    r.y = y;
    r.size = size;
    return r;
}

// n spheres at random over a w x h area from (x0, y0), some of them missing, with
// obstacles among them; with `touching`, every other sphere is put against the one
// before it (or on it).
Board randomBoard(std::mt19937& gen, uint32_t n, uint32_t obstacles, float x0, float y0, float w, float h,
                  bool touching) {
    std::uniform_real_distribution<float> ux(x0, x0 + w), uy(y0, y0 + h), angle(0.0f, 6.2831853f);
    Board b;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t size = uint32_t(gen() % 4); // 3: a size no sphere has, drawn as big
        BallRecord s = at(ux(gen), uy(gen), size);
        if (touching && i > 0 && gen() % 2) {
            const BallRecord& prev = b.spheres.back();
            const float d = gen() % 5 == 0 ? 0.0f : ballRadius(prev.size) + ballRadius(size);
            const float a = gen() % 3 == 0 ? float(gen() % 8) * 0.7853982f : angle(gen);
            s.x = prev.x + d * std::cos(a);
            s.y = prev.y + d * std::sin(a);
        }
        b.spheres.push_back(s);
        b.present.push_back(gen() % 10 != 0);
    }
    for (uint32_t i = 0; i < obstacles; ++i)
        b.indestructible.push_back({ux(gen), uy(gen)});
    return b;
}

TEST(LinkGraphCompare, RandomBoardsOfEveryDensityMatchTheFullSearch) {
    std::mt19937 gen(20240611);
    struct Case {
        uint32_t spheres, obstacles;
        float w, h;
        bool touching;
        int boards;
    };
    const Case cases[] = {
        {2, 0, 650, 600, false, 20},   {3, 1, 120, 120, false, 40},  {12, 2, 650, 600, false, 30},
        {25, 4, 200, 200, true, 30},   {50, 6, 650, 600, false, 15}, {60, 0, 650, 600, true, 15},
        {120, 10, 650, 600, false, 6}, {200, 8, 650, 600, true, 4},  {300, 20, 650, 600, false, 2},
        {250, 0, 300, 250, false, 2},  {80, 40, 650, 600, false, 4},
    };
    for (const Case& c : cases)
        for (int k = 0; k < c.boards; ++k) {
            const Board b = randomBoard(gen, c.spheres, c.obstacles, 0.0f, 0.0f, c.w, c.h, c.touching);
            const std::string diff = compare(b, 15.0f);
            ASSERT_EQ(diff, "") << c.spheres << " spheres, board " << k;
        }
}

TEST(LinkGraphCompare, OtherLineWidthsMatchTheFullSearch) {
    std::mt19937 gen(7);
    for (float half : {0.0f, 1.0f, 9.25f, 13.5f, 18.5f, 22.5f, 27.0f, 40.0f, 200.0f, 5000.0f, 1e9f}) {
        for (int k = 0; k < 3; ++k) {
            const Board b = randomBoard(gen, 90, 5, 0.0f, 0.0f, 650.0f, 600.0f, k == 1);
            ASSERT_EQ(compare(b, half), "") << "half width " << half << ", board " << k;
        }
    }
}

TEST(LinkGraphCompare, LinesGrazingABlockerMatchTheFullSearch) {
    // A middle sphere moved across the line between two others in steps of a hundredth
    // of a pixel around where it starts and stops blocking each of the lines, in rows,
    // columns and diagonals, for every size of each.
    for (uint32_t sizeOuter = 0; sizeOuter < 3; ++sizeOuter)
        for (uint32_t sizeMiddle = 0; sizeMiddle < 3; ++sizeMiddle)
            for (int direction = 0; direction < 3; ++direction) {
                const float ux = direction == 1 ? 0.0f : 1.0f, uy = direction == 0 ? 0.0f : 1.0f;
                for (float gap : {40.0f, 52.5f, 90.0f, 200.0f})
                    for (float offset = 0.0f; offset < 64.0f; offset += 0.37f) {
                        Board b;
                        b.spheres = {
                            at(100, 100, sizeOuter), at(100 + ux * 2 * gap, 100 + uy * 2 * gap, sizeOuter),
                            at(100 + ux * gap - uy * offset, 100 + uy * gap + ux * offset, sizeMiddle)};
                        b.present.assign(3, true);
                        ASSERT_EQ(compare(b, 15.0f), "")
                            << sizeOuter << sizeMiddle << " gap " << gap << " offset " << offset;
                    }
            }
}

TEST(LinkGraphCompare, CrowdedRowsAndEdgesMatchTheFullSearch) {
    // Rows and columns of touching spheres, the packing a level uses at its fullest,
    // a hexagonal pattern, spheres off the board and on top of each other.
    std::vector<Board> boards;
    for (float step : {37.0f, 45.0f, 54.0f, 60.0f}) {
        Board b;
        for (float y = 18.5f; y < 600.0f; y += step * 2.0f)
            for (float x = 18.5f; x < 650.0f; x += step)
                b.spheres.push_back(at(x, y, 0));
        b.present.assign(b.spheres.size(), true);
        b.indestructible = {{325, 300}, {0, 0}, {650, 600}};
        boards.push_back(b);
    }
    {
        Board b;
        for (int row = 0; row < 14; ++row)
            for (int col = 0; col < 16; ++col)
                b.spheres.push_back(at(20.0f + 40.0f * float(col) + (row % 2 ? 20.0f : 0.0f),
                                       20.0f + 34.64f * float(row), uint32_t(row + col) % 3 == 0 ? 1u : 0u));
        b.present.assign(b.spheres.size(), true);
        boards.push_back(b);
    }
    {
        Board b;
        for (int k = 0; k < 30; ++k) {
            b.spheres.push_back(at(-40.0f + 25.0f * float(k), -30.0f, 2));
            b.spheres.push_back(at(300, 300, uint32_t(k % 3)));
            b.spheres.push_back(at(700.0f, 25.0f * float(k), 1));
        }
        b.present.assign(b.spheres.size(), true);
        boards.push_back(b);
    }
    for (size_t k = 0; k < boards.size(); ++k)
        ASSERT_EQ(compare(boards[k], 15.0f), "") << "board " << k;
}

TEST(LinkGraphCompare, CoordinatesNoSphereCanHaveMatchTheFullSearch) {
    // What a damaged file could hold: not a number, infinities, far off the board; the
    // graph tries those pairs against everything and must come out the same.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::mt19937 gen(99);
    for (float wild : {nan, inf, -inf, 1e30f, -3e18f, 20000.0f, 1e7f}) {
        Board b = randomBoard(gen, 70, 4, 0.0f, 0.0f, 650.0f, 600.0f, true);
        b.spheres[3].x = wild;
        b.spheres[10].y = wild;
        b.spheres[11] = at(wild, wild, 1);
        b.indestructible.push_back({wild, 300.0f});
        b.indestructible.push_back({200.0f, wild});
        ASSERT_EQ(compare(b, 15.0f), "") << "value " << wild;
    }
    // A board that is all far away.
    Board far = randomBoard(gen, 60, 3, 9000.0f, -9990.0f, 900.0f, 800.0f, true);
    ASSERT_EQ(compare(far, 15.0f), "");
}

TEST(LinkGraphCompare, HugeBoardsMatchTheFullSearchWhereChecked) {
    // Three times more spheres than a level may hold: the full search of the whole board
    // would take minutes, so the lists of a sample of spheres are checked one by one.
    std::mt19937 gen(3);
    const Board b = randomBoard(gen, 3000, 8, 0.0f, 0.0f, 650.0f, 600.0f, false);
    LinkGraph graph(15.0f);
    graph.build(b.spheres, b.present, b.indestructible, 15.0f);
    ReferenceGraph reference(b, 15.0f);
    for (uint32_t i : {0u, 17u, 1234u, 2998u, 2999u}) {
        const std::string diff = compareList(i, graph.neighbours(i), reference.of(i));
        ASSERT_EQ(diff, "");
    }
}

} // namespace
} // namespace lv::test
