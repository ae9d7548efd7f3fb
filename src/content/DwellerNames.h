#pragma once
// The characters' and their animations' names, as Dwellers.ini names its blocks: the land
// reads the file by them, and the picture slots' file names are made of them, so both
// must use this one table.
#include "content/DwellerKind.h"
#include "content/ResourceIds.h"

#include <cstdint>

namespace lv {

inline constexpr const char16_t* kDwellerKindNames[kDwellerKindCount] = {
    u"Merchant", u"Troll", u"Knight", u"Elf",    u"Captain",    u"Fairy",      u"Dwarf",
    u"Fisher",   u"Mage",  u"Dragon", u"Donkey", u"butterfly1", u"butterfly2", u"butterfly3"};

inline constexpr const char16_t* kDwellerAnimationNames[kDwellerAnimationCount] = {
    u"Walk",  u"Stay", u"Position", u"Wave",          u"Talk", u"Farm", u"Sit",
    u"Dance", u"Cast", u"Teleport", u"WaterTeleport", u"Sing", u"Fall", u"Look"};

} // namespace lv
