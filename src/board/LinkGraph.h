#pragma once
// Which spheres of a board can ever be joined: for every pair, which of the 16 points on
// one sphere's edge see which points on the other's past the spheres and indestructible
// obstacles in between. Built when a level is loaded or edited, so that the link test
// of a move (ChainRules) only looks at breakable obstacles and the chain itself.
#include "board/LevelRecord.h"

#include <array>
#include <cstddef>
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
    // A sphere or an indestructible obstacle that can stand in a line's way; r is its
    // blocking radius. sphere is its slot, or kNoSphere for an obstacle.
    struct Item {
        float x, y, r;
        uint32_t sphere;
    };
    static constexpr uint32_t kNoSphere = ~0u;
    // Directions around a sphere, for the proof that everything far off in one is hidden.
    static constexpr uint32_t kSectors = 64;

    // The steps of build(): the spheres' spots, the items sorted into the grid and the
    // far lists, the links of one sphere to the later slots, and the links recorded on
    // both ends.
    void placeSpots(const std::vector<BallRecord>& spheres, const std::vector<bool>& present,
                    size_t obstacleCount);
    void sortItems(const std::vector<Point2>& indestructible, float lineHalfWidth);
    void linkWildSphere(uint32_t i, const std::vector<Point2>& indestructible, float lineHalfWidth,
                        std::vector<LinkEntry>& found);
    void linkTameSphere(uint32_t i, const std::vector<Point2>& indestructible, float lineHalfWidth,
                        const std::vector<float>& shadows, std::vector<LinkEntry>& found);
    void recordLinks(uint32_t i, std::vector<LinkEntry>& found);
    // What could block a line between spheres i and j: items near the box around both,
    // looked for in every item.
    void collectBlockers(uint32_t i, uint32_t j, const std::vector<Point2>& indestructible, float half);
    // The same set, looked for in the grid cells around the box and among the far items.
    void collectNearbyBlockers(uint32_t i, uint32_t j);
    // The clear lines from i to j, tried around the points that face each other.
    LinkEntry pairMask(uint32_t i, uint32_t j, bool& any) const;
    void sortByDistance(uint32_t i);

    // The grid of the items with ordinary coordinates; the others are kept apart.
    void buildGrid();
    void cellRange(double lo, double hi, bool alongX, int& first, int& last) const;
    // For every sector around tame sphere i: the distance from which every sphere in the
    // sector is sure to be cut off from i by one blocker (infinity where none is known).
    void computeShadows(uint32_t i, float* shadow) const;
    bool hiddenBehind(const float* shadow, double dx, double dy, double distance) const;
    void addPair(uint32_t i, uint32_t j, std::vector<LinkEntry>& found);

    BoundaryPoints boundaryPoints_[3];
    std::vector<std::vector<LinkEntry>> neighbours_;
    std::vector<Spot> spots_;
    std::vector<Blocker> blockers_;

    float half_ = 0.0f;
    std::vector<Item> items_;           // tame items, ordered by grid cell
    std::vector<uint32_t> cellStart_;   // items of cell c: items_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<Item> wildItems_;       // not finite or far off the board
    std::vector<uint8_t> tame_;         // per slot: a present sphere in the grid
    std::vector<uint32_t> wildSpheres_; // present spheres outside it, by slot
    double gridX0_ = 0.0, gridY0_ = 0.0, cell_ = 64.0;
    int gridW_ = 0, gridH_ = 0;
    float maxReach_ = 0.0f;   // largest blocking radius of an item
    double pointReach_ = 0.0; // farthest a line end sits from its sphere's centre
    bool shadowsUsable_ = false;
};

} // namespace lv
