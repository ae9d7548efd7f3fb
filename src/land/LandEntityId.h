#pragma once
// What an entity on the land is, as the scene finds and removes it. A family of entities
// takes a range of ids: its first id plus the index within the family (a character
// kind, a site, an overlay, a land animation).
#include <cstdint>

namespace lv {

enum class LandEntityId : uint32_t {
    FirstDweller = 0,        // + character kind
    FirstStructure = 14,     // + site: a basic structure's land picture
    Galley = 18,             // site 4's structure, which sails
    FirstUpgrade = 24,       // + site: an upgrade's land picture
    Caravel = 28,            // site 4's upgrade
    MineDoor = 30,           // site 6's upgrade
    FirstOverlay = 34,       // + overlay (LandLayout.h)
    FirstAnimation = 50,     // + land animation (LandEntities.h)
    Sunflowers = 54,         // the sunflower field
    RainCloud = 55,          // the Mage's rain cloud
    Leaf = 56,               // a falling leaf
    Fish = 57,               // a jumping fish
    MineWheel = 66,          // the mine's wheel
    FirstTreasureShine = 74, // + site: a sparkle of the site's treasure
    FirstQuestSign = 4660,   // + character kind: the sign over a character with news
    None = 65535,            // never looked for: emitters, incomes, popups of gains, dust
    Popup = 0xFFFFF,         // a popup message
    Salute = 0xFFFFFFFF,     // the final salute's rockets and bursts
};

constexpr LandEntityId operator+(LandEntityId first, uint32_t index) {
    return LandEntityId(uint32_t(first) + index);
}

static_assert(LandEntityId::Galley == LandEntityId::FirstStructure + 4);
static_assert(LandEntityId::Caravel == LandEntityId::FirstUpgrade + 4);
static_assert(LandEntityId::MineDoor == LandEntityId::FirstUpgrade + 6);
static_assert(LandEntityId::FirstUpgrade == LandEntityId::FirstStructure + 10);
static_assert(LandEntityId::FirstOverlay == LandEntityId::FirstUpgrade + 10);

} // namespace lv
