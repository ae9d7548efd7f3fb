#pragma once
// Where the board draws. The game's canvas submits sprites to the sprite renderer;
// tests and tools without a device use a canvas that only counts or records.
#include "board/BoardSprite.h"

#include <string_view>

namespace lv {

class BoardCanvas {
public:
    virtual ~BoardCanvas() = default;
    virtual void sprite(const BoardSprite& s) = 0;
    // A textured band from (x0, y0) to (x1, y1), the picture repeated along it.
    virtual void line(int32_t resource, float x0, float y0, float x1, float y1, float alpha,
                      uint32_t layer) = 0;
    // Text centred on x with its top at y.
    virtual void text(int32_t font, std::u16string_view text, float x, float y, float scale, float alpha,
                      uint32_t layer) = 0;
    // The same with a dark outline, so that it reads over spheres and bright skies alike.
    virtual void outlinedText(int32_t font, std::u16string_view t, float x, float y, float scale, float alpha,
                              uint32_t layer) {
        text(font, t, x, y, scale, alpha, layer);
    }
};

// Draws nothing; counts what it was given.
class NullBoardCanvas : public BoardCanvas {
public:
    void sprite(const BoardSprite& s) override {
        if (s.visible && s.resource >= 0)
            ++sprites;
    }
    void line(int32_t, float, float, float, float, float, uint32_t) override { ++lines; }
    void text(int32_t, std::u16string_view, float, float, float, float, uint32_t) override { ++texts; }
    uint32_t sprites = 0;
    uint32_t lines = 0;
    uint32_t texts = 0;
};

} // namespace lv
