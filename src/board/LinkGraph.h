#pragma once
// Which spheres of a board can ever be joined: for every pair, which of the 16 points on
// one sphere's edge see which points on the other's past the spheres and indestructible
// obstacles in between. Built when a level is loaded or edited, so that the link test
// of a move (ChainRules) only looks at breakable obstacles and the chain itself.
#include "board/LevelRecord.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lv {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

// Points around a sphere's edge where chain lines start and end.
inline constexpr uint32_t kBoundaryPointCount = 16;
// The angle between neighbouring boundary points: a sixteenth of a turn.
inline constexpr float kBoundaryPointStep = 0.41887903f;

// One neighbour of a sphere: bit n of mask[p] says that boundary point p of this sphere
// and point n of the neighbour can be joined by a clear line.
struct LinkEntry {
    uint32_t slot = 0;
    uint16_t mask[kBoundaryPointCount] = {};
};

class LinkGraph {
public:
    using BoundaryPoints = std::array<Point2, kBoundaryPointCount>;

    // Lines are lineHalfWidth wide on either side: their ends sit that far inside the edge.
    explicit LinkGraph(float lineHalfWidth);

    // Spheres by slot (present[i] false: an empty slot); lines keep lineHalfWidth clear of
    // every other sphere and of the indestructible obstacles.
    void build(const std::vector<BallRecord>& spheres, const std::vector<bool>& present,
               const std::vector<Point2>& indestructible, float lineHalfWidth);
    void clear() { neighbours_.clear(); }

    // Neighbours nearest first.
    const std::vector<LinkEntry>& neighbours(uint32_t slot) const { return neighbours_[slot]; }
    const LinkEntry* between(uint32_t a, uint32_t b) const;
    const BoundaryPoints& boundaryPoints(uint32_t size) const { return boundaryPoints_[size > 2 ? 2 : size]; }

    // Index of the boundary point with the greatest (or, with smallest set, the least) dot
    // product with (dx, dy); ties keep the lower index.
    static uint32_t extremePoint(const BoundaryPoints& pts, float dx, float dy, bool smallest);
    // Lines are tried from the points that face each other outwards, alternately to
    // either side: the point of the step-th try (0 .. kFacingTries - 1) around one.
    static constexpr int kFacingTries = 8;
    static constexpr int kFacingOffsets[kFacingTries] = {0, 0, -1, 1, -2, 2, -3, 3};
    static uint32_t aroundFacing(uint32_t facing, int step) {
        return uint32_t(int(facing) + kFacingOffsets[step] + int(kBoundaryPointCount)) % kBoundaryPointCount;
    }
    // A circle blocks a segment when its centre is within r of the segment's line and the
    // foot of the perpendicular lies strictly between the ends.
    static bool circleBlocksSegment(float cx, float cy, float r, float x0, float y0, float x1, float y1);

private:
    struct Spot {
        float x, y, r;
        uint32_t size;
        bool present;
    };
    struct Blocker {
        float x, y, r;
    };
    // What could block a line between spheres i and j: items near the box around both.
    void collectBlockers(uint32_t i, uint32_t j, const std::vector<Point2>& indestructible, float half);
    // The clear lines from i to j, tried around the points that face each other.
    LinkEntry pairMask(uint32_t i, uint32_t j, bool& any) const;
    void sortByDistance(uint32_t i);

    BoundaryPoints boundaryPoints_[3];
    std::vector<std::vector<LinkEntry>> neighbours_;
    std::vector<Spot> spots_;
    std::vector<Blocker> blockers_;
};

} // namespace lv
