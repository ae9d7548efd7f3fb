#pragma once
// The registry slots the board draws with (aliases of ResourceIds.h, as the sprites
// carry plain slot numbers) and the frame counts of its animations.
// Timing rules depend on frame counts (a sphere lands when its appear animation ends),
// so headless runs use the counts of the content pack's sheets.
#include "content/ResourceIds.h"

#include <cstdint>

namespace lv {

namespace art {
inline constexpr int32_t kLineVariant = resourceIndex(ResourceId::LineVariant);
inline constexpr int32_t kLineSelected = resourceIndex(ResourceId::LineSelected);
inline constexpr int32_t kActive = resourceIndex(ResourceId::Active);       // + size
inline constexpr int32_t kSelected = resourceIndex(ResourceId::Selected);   // + size
inline constexpr int32_t kShadow = resourceIndex(ResourceId::SphereShadow); // + size
inline constexpr int32_t kSpheres = resourceIndex(ResourceId::Spheres);     // + size
inline constexpr int32_t kRandomSphere = resourceIndex(ResourceId::RandomSphere);
inline constexpr int32_t kRims = resourceIndex(ResourceId::Rims);
inline constexpr int32_t kShineAlways = resourceIndex(ResourceId::ShineAlways);
inline constexpr int32_t kShineOnce = resourceIndex(ResourceId::ShineOnce);
inline constexpr int32_t kFreezeAppear = resourceIndex(ResourceId::FreezeAppear);
inline constexpr int32_t kFreezeDisappear = resourceIndex(ResourceId::FreezeDisappear);
inline constexpr int32_t kObstacle0 = resourceIndex(ResourceId::Obstacle0);
inline constexpr int32_t kObstacle1 = resourceIndex(ResourceId::Obstacle1);
inline constexpr int32_t kObstacle2 = resourceIndex(ResourceId::Obstacle2);
inline constexpr int32_t kBonuses = resourceIndex(ResourceId::Bonuses);
inline constexpr int32_t kBonusesAppear = resourceIndex(ResourceId::BonusesAppear);
inline constexpr int32_t kBonusesLight = resourceIndex(ResourceId::BonusesLight);
inline constexpr int32_t kSpreadWave = resourceIndex(ResourceId::BonusSpreadWave);
inline constexpr int32_t kUnfreezeDisappear = resourceIndex(ResourceId::BonusUnfreezeDisappear);
inline constexpr int32_t kTimeExplode = resourceIndex(ResourceId::BonusTimeExplode);
inline constexpr int32_t kTimeDust = resourceIndex(ResourceId::BonusTimeDust);
inline constexpr int32_t kExplosionElement = resourceIndex(ResourceId::BonusExplosionElement);
inline constexpr int32_t kBoostActivate = resourceIndex(ResourceId::BonusBoostActivate);
inline constexpr int32_t kBonusSphere = resourceIndex(ResourceId::BonusSphere);
inline constexpr int32_t kSpheresAppear = resourceIndex(ResourceId::SpheresAppear);
inline constexpr int32_t kSpheresExplode = resourceIndex(ResourceId::SpheresExplode);
inline constexpr int32_t kObstacleExplodeSmall = resourceIndex(ResourceId::ObstacleExplodeSmall);
inline constexpr int32_t kObstacleExplodeBig = resourceIndex(ResourceId::ObstacleExplodeBig);
inline constexpr int32_t kCoin = resourceIndex(ResourceId::Coin);
inline constexpr int32_t kGems = resourceIndex(ResourceId::Gems); // row = gem kind - 1
inline constexpr int32_t kGameFont =
    resourceIndex(ResourceId::InGameFont); // the in-game font (line height of the shuffle texts)
inline constexpr int32_t kPopupFont =
    resourceIndex(ResourceId::InGameFontBig); // the big in-game font of board popups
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
