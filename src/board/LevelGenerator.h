#pragma once
// Making levels: the editor's randomize rule (free spots at a minimum distance) and the
// design rules of a whole set (three gentle teaching levels, then rising difficulty).
#include "board/LevelRecord.h"

#include <cstdint>

namespace lv {

struct RandomizeOptions {
    bool sizes[3] = {true, true, true};
    bool rims[3] = {true, true, true};
};

// Adds up to `wanted` colour-7 spheres on free spots of the record; returns how many
// were placed. Spheres and obstacles already there take part in the spacing.
uint32_t randomizeSpheres(LevelRecord& level, uint32_t wanted, const RandomizeOptions& options);

// Level `index` of a set of `count`, drawn with the process generator; each step of
// `easier` takes some difficulty off (a level the bot could not win is redrawn so).
LevelRecord designLevel(uint32_t index, uint32_t count, uint32_t easier = 0);

} // namespace lv
