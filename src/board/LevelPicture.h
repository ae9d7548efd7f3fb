#pragma once
// A level drawn from its record as a still picture: the items where the record puts
// them, without play's effects, animations or shadows. Quick play's previews, the
// editor's lists and the land's rewards show levels this way; the canvas decides where
// and how large (a ScaledBoardCanvas fits the board into a small frame).
#include "board/LevelRecord.h"

#include <cstdint>

namespace lv {

class BoardCanvas;

// Which pictures and layers a still level uses. Slots marked "+ size" hold one picture
// per sphere size; sphere and rim sheets have one frame per colour.
struct LevelPictureStyle {
    int32_t spheres = -1;      // + size
    int32_t goldRims = -1;     // + size
    int32_t silverRims = -1;   // + size
    int32_t frozenMarks = -1;  // + size
    int32_t bonusIcons = -1;   // frame = bonus kind
    int32_t bonusSpheres = -1; // + size, for the magic sphere
    int32_t obstacles = -1;    // + 0 indestructible, + kind + 1 for the others
    uint32_t sphereLayer = 0;
    uint32_t rimLayer = 0;
    uint32_t frozenLayer = 0;
    uint32_t bonusLayer = 0;
    uint32_t obstacleLayer = 0;
    // Spheres, rims, marks and obstacles on whole pixels; bonus icons keep the exact point.
    bool snapItems = false;

    // The preview sheets' small pictures (128 x 120 previews).
    static LevelPictureStyle preview();
};

void drawLevelPicture(const LevelRecord& level, BoardCanvas& canvas, const LevelPictureStyle& style);

} // namespace lv
