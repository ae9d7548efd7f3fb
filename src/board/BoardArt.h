#pragma once
// The registry slots the board draws with and the frame counts of its animations.
// Timing rules depend on frame counts (a sphere lands when its appear animation ends),
// so headless runs use the counts of the content pack's sheets.
#include <cstdint>

namespace lv {

namespace art {
inline constexpr int32_t kLineVariant = 31;
inline constexpr int32_t kLineSelected = 32;
inline constexpr int32_t kActive = 33;   // + size
inline constexpr int32_t kSelected = 36; // + size
inline constexpr int32_t kShadow = 39;   // + size
inline constexpr int32_t kSpheres = 42;  // + size
inline constexpr int32_t kRandomSphere = 45;
inline constexpr int32_t kRims = 48;
inline constexpr int32_t kShineAlways = 51;
inline constexpr int32_t kShineOnce = 54;
inline constexpr int32_t kFreezeAppear = 57;
inline constexpr int32_t kFreezeDisappear = 60;
inline constexpr int32_t kObstacle0 = 63;
inline constexpr int32_t kObstacle1 = 64;
inline constexpr int32_t kObstacle2 = 65;
inline constexpr int32_t kBonuses = 66;
inline constexpr int32_t kBonusesAppear = 67;
inline constexpr int32_t kBonusesLight = 70;
inline constexpr int32_t kSpreadWave = 73;
inline constexpr int32_t kUnfreezeDisappear = 74;
inline constexpr int32_t kTimeExplode = 75;
inline constexpr int32_t kTimeDust = 76;
inline constexpr int32_t kExplosionElement = 77;
inline constexpr int32_t kBoostActivate = 78;
inline constexpr int32_t kBonusSphere = 79;
inline constexpr int32_t kSpheresAppear = 82;
inline constexpr int32_t kSpheresExplode = 85;
inline constexpr int32_t kObstacleExplodeSmall = 88;
inline constexpr int32_t kObstacleExplodeBig = 89;
inline constexpr int32_t kCoin = 113;
inline constexpr int32_t kGems = 114;    // row = gem kind - 1
inline constexpr int32_t kGameFont = 8;  // the in-game font (line height of the shuffle texts)
inline constexpr int32_t kPopupFont = 9; // the big in-game font of board popups
} // namespace art

struct BoardArt {
    uint32_t sphereFrames[3] = {8, 8, 8}; // animation frames per colour row
    uint32_t appearFrames[3] = {12, 12, 12};
    uint32_t explodeFrames[3] = {12, 12, 12};
    uint32_t freezeAppearFrames[3] = {10, 10, 10};
    uint32_t freezeDisappearFrames[3] = {10, 10, 10};
    uint32_t obstacleColumns[2] = {3, 5};
    uint32_t obstacleExplodeSmallFrames = 8;
    uint32_t obstacleExplodeBigFrames = 12;
    uint32_t shineOnceFrames[3] = {10, 10, 10};
    uint32_t shineAlwaysFrames[3] = {10, 10, 10};
    uint32_t bonusFrames = 8; // columns of the bonus sheet
    uint32_t bonusAppearFrames[3] = {10, 10, 10};
    uint32_t bonusLightFrames[3] = {10, 10, 10};
    uint32_t oneShotFrames = 10; // boost, unfreeze and time bursts
    uint32_t gemColumns = 1;
    float fontLineHeight = 24.0f;
};

} // namespace lv
