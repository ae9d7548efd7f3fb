/*
 * Turns animation names, movement vectors and compass directions into the small indices that pick
 * animations and rows, with out-of-range directions falling back to a zero vector or the first
 * row.
 */
#include "land/LandTypes.h"

namespace lv {

namespace {
// 0.8721431² + 0.4893² is about 1, so the diagonals have unit length and compare fairly by dot
// product.
constexpr float kDiagX = 0.8721431f;
constexpr float kDiagY = 0.4893f;
constexpr LandPoint kCompass[8] = {{0, 1},  {kDiagX, kDiagY},   {1, 0},  {kDiagX, -kDiagY},
                                   {0, -1}, {-kDiagX, -kDiagY}, {-1, 0}, {-kDiagX, kDiagY}};
} // namespace

uint32_t animKindFromName(std::u16string_view name) {
    for (uint32_t k = 0; k < kAnimKindCount; ++k)
        if (name == kAnimKindNames[k])
            return k;
    return kNoAnim;
}

LandPoint directionVector(uint32_t direction) {
    return direction < 8 ? kCompass[direction] : LandPoint{};
}

uint32_t directionOf(float dx, float dy) {
    if (dx == 0.0f && dy == 0.0f)
        return kNoDirection;
    uint32_t best = 0;
    float bestDot = kCompass[0].x * dx + kCompass[0].y * dy;
    for (uint32_t d = 1; d < 8; ++d) {
        float dot = kCompass[d].x * dx + kCompass[d].y * dy;
        // The strict comparison lets the lower direction win a tie.
        if (dot > bestDot) {
            bestDot = dot;
            best = d;
        }
    }
    return best;
}

uint32_t rowForDirection(uint32_t direction, uint32_t rows) {
    if (rows == 0)
        return 0;
    int32_t row = int32_t(direction < 8 ? direction : 0);
    // Directions pair up: 1 and 2 give row 0, 3 and 4 row 1.
    if (rows == 4)
        row = (row - 1) / 2; // truncates toward zero, so direction 0 gives row 0
    if (row < 0)
        row = 0;
    if (uint32_t(row) >= rows)
        row = int32_t(rows - 1);
    return uint32_t(row);
}

bool directionsAdjacent(uint32_t a, uint32_t b) {
    uint32_t diff = (a + 8 - b) % 8;
    return diff == 1 || diff == 7;
}

} // namespace lv
