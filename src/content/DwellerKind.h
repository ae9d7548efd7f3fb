#pragma once
// The land's characters by kind. The first ten live on the land and change board rules
// by their presence; the last four (the donkey and three butterflies) only walk about.
// Each kind has a row of picture slots (see dweller() in ResourceIds.h).
#include <cstdint>

namespace lv {

inline constexpr uint32_t kDwellerKindCount = 14;

// Dweller kinds whose presence on the land changes board rules.
enum DwellerKind : uint32_t {
    DwellerMerchant = 0,
    DwellerTroll = 1,
    DwellerKnight = 2,
    DwellerElf = 3,
    DwellerCaptain = 4,
    DwellerFairy = 5,
    DwellerDwarf = 6,
    DwellerFisher = 7,
    DwellerMage = 8,
    DwellerDragon = 9
};

} // namespace lv
