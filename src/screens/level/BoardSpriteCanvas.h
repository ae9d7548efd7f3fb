#pragma once
// The game's board canvas: each picture the board asks for becomes a sprite of the
// resource registry's frame, batched into the sprite renderer's layers. Main thread only.
// It sits above the board so that the rules link no engine and no device.
#include "board/BoardCanvas.h"
#include "board/BoardTextMetrics.h"

namespace lv {

class GameContentProvider;
class SpriteRenderer;
struct TextureFrame;

class BoardSpriteCanvas : public BoardCanvas {
public:
    // Null: the registered instances at drawing time.
    explicit BoardSpriteCanvas(GameContentProvider* registry = nullptr, SpriteRenderer* sprites = nullptr);
    void sprite(const BoardSprite& s) override;
    void line(int32_t resource, float x0, float y0, float x1, float y1, float alpha, uint32_t layer) override;
    void text(int32_t font, std::u16string_view text, float x, float y, float scale, float alpha,
              uint32_t layer) override;
    void outlinedText(int32_t font, std::u16string_view text, float x, float y, float scale, float alpha,
                      uint32_t layer) override;
    // Pictures asked for that the registry did not hold.
    uint32_t missing() const { return missing_; }
    // Play's animations wrap their frame numbers around a sheet. Still pictures index
    // sheets by colour or kind, where a number past the sheet (a random colour) must
    // draw nothing, as must a picture without a texture.
    void setExactFrames(bool exact) { exactFrames_ = exact; }

private:
    const TextureFrame* frameOf(int32_t resource, uint32_t frame) const;
    GameContentProvider* registry_;
    SpriteRenderer* sprites_;
    uint32_t missing_ = 0;
    bool exactFrames_ = false;
};

// Text sizes from the registry's fonts, as this canvas draws them.
class FontTextMetrics final : public BoardTextMetrics {
public:
    // Null: the registered instance when asked.
    explicit FontTextMetrics(const GameContentProvider* registry = nullptr) : registry_(registry) {}
    float width(int32_t font, std::u16string_view text, float scale) const override;
    float lineHeight(int32_t font, float scale) const override;

private:
    const GameContentProvider* registry_;
    EstimatedTextMetrics estimate_;
};

// Frame counts of the board's animations read from the loaded sheets.
struct BoardArt;
void readBoardArt(const GameContentProvider& registry, BoardArt& art);

} // namespace lv
