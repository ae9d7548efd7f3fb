#pragma once
// Which pictures each character has, as Dwellers.ini declares them: the land reads the
// file, the content lists pick the picture slots from it.
#include "content/ResourceIds.h"

#include <array>
#include <cstdint>

namespace lv {

// What Dwellers.ini says about one character's pictures.
struct DwellerPictureInfo {
    bool blockFound = false;
    bool animFound = false;
    uint32_t frameWidth = 10;
    uint32_t frameHeight = 10;
    std::array<bool, kDwellerAnimationCount> hasAnimation{};
};
using DwellerPictures = std::array<DwellerPictureInfo, kDwellerKindCount>;

} // namespace lv
