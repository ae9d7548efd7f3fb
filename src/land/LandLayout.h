#pragma once
// Where the land's fixed pictures stand: the overlays that let characters pass behind
// parts of the painted land, and the permanent water animations.
#include "land/LandEntityId.h"

#include <cstdint>

namespace lv {

struct LandOverlay {
    const char16_t* picture;
    float left, top;
    int32_t depth;
};

inline constexpr uint32_t kOverlayCount = 16;
inline constexpr LandOverlay kOverlays[kOverlayCount] = {
    {u"00-Underground", 0, 0, -5},       {u"00-Strawberries", 287, 219, -1},
    {u"00-LakeHider", 219, 297, -1},     {u"hider_dock", 564, 275, 340},
    {u"hider_rock", 517, 487, 510},      {u"hider_mine", 370, 88, 140},
    {u"hider_balcony", 320, 175, 200},   {u"hider_market", 134, 530, 550},
    {u"hider_root", 445, 303, 310},      {u"hider_stonebridge", 321, 349, 475},
    {u"hider_stub", 349, 349, 388},      {u"hider_treesclose", 331, 301, 365},
    {u"hider_treesfar", 470, 227, 275},  {u"hider_woodenbridge", 316, 413, 472},
    {u"10-DragonRockHider", 621, 92, 4}, {u"04a-BigTreeBottom", 92, 278, 290},
};

inline constexpr LandEntityId overlayId(uint32_t index) {
    return LandEntityId::FirstOverlay + index;
}

static_assert(LandEntityId::FirstOverlay + kOverlayCount <= LandEntityId::FirstAnimation);

} // namespace lv
