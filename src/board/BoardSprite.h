#pragma once
// What the board wants drawn for one picture: a registry slot, a frame of it and a
// placement. Board items keep these and hand them to a BoardCanvas each frame; the
// canvas turns them into the sprite renderer's quads, so the rules never need a device.
#include <cstdint>

namespace lv {

// Draw layers of the board, bottom to top (indices of the sprite renderer's layers).
enum BoardLayer : uint32_t {
    LayerShadow = 2,
    LayerLines = 3, // under the spheres: lines start inside them
    LayerSphere = 4,
    LayerRim = 5,
    LayerFreeze = 6,
    LayerBonus = 7,
    LayerObstacle = 8,
    LayerHighlight = 10,
    LayerEffects = 11,
    LayerFlights = 12,
    LayerLabels = 13
};

struct BoardSprite {
    int32_t resource = -1; // registry slot; -1 draws nothing
    uint32_t frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 1.0f;
    float scale = 1.0f;
    float angle = 0.0f;
    uint32_t tint = 0xFFFFFF; // RGB multiplied into the picture
    uint32_t layer = LayerSphere;
    bool visible = true;
    // On whole pixels once a ScaledBoardCanvas has placed it (small pictures would
    // otherwise blur between pixels).
    bool pixelSnap = false;

    void moveBy(float dx, float dy) {
        x += dx;
        y += dy;
    }
};

} // namespace lv
