#pragma once
// The software canvas the editor's column and tools draw on: the few pen, brush and
// raster-operation rules of a desktop drawing context, rasterised into a 32-bit ARGB
// buffer that the editor uploads as one texture when its pixels changed. Coordinates
// are screen pixels; the buffer covers a rectangle of the 800 x 600 picture. Texts are
// not rasterised here: they are collected and drawn over the canvas with the bitmap
// font. No device, no SDL: tests read the pixels directly.
#include <cstdint>
#include <string>
#include <vector>

namespace lv {

// 0xRRGGBB, the colour of pens, brushes and texts.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

struct CanvasBrush {
    enum class Kind { Null, Solid, Pattern };
    Kind kind = Kind::Null;
    uint32_t colour = 0;
    // 8 x 8 monochrome rows, bit 7 the leftmost pixel: a 0 bit takes the text colour,
    // a 1 bit the background colour, read when the figure is drawn.
    uint8_t pattern[8] = {};

    static CanvasBrush solid(uint32_t c) { return {Kind::Solid, c, {}}; }
    static CanvasBrush hollow() { return {}; }
    static CanvasBrush checker() {
        return {Kind::Pattern, 0, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    }
};

struct CanvasPen {
    bool visible = true;
    uint32_t colour = 0;
    int width = 1;

    static CanvasPen none() { return {false, 0, 1}; }
    static CanvasPen solid(uint32_t c, int w) { return {true, c, w}; }
};

enum class CanvasRop { Copy, MaskPen, MergePen };

struct CanvasText {
    int x = 0;
    int y = 0;
    std::u16string text;
    bool operator==(const CanvasText&) const = default;
};

class EditorCanvas {
public:
    // left, top: the screen position of pixel (0, 0). transparent: the buffer starts
    // empty (alpha 0) each frame and is laid over what is below it.
    EditorCanvas(int left, int top, int width, int height, bool transparent);

    // Starts a frame: every pixel to the clear colour (or transparent), no texts, the
    // default state (black 1-pixel pen, no brush, copy, black text, white background).
    void begin(uint32_t clearColour = 0xE0E0E0);
    // True when the pixels or texts differ from those of the last call that returned
    // true (the first call always does): the owner uploads only then.
    bool takeChanged();

    // Drawing state.
    void setPen(const CanvasPen& pen) { state_.pen = pen; }
    void setBrush(const CanvasBrush& brush) { state_.brush = brush; }
    void setRop(CanvasRop rop) { state_.rop = rop; }
    void setTextColour(uint32_t c) { state_.textColour = c; }
    void setBackgroundColour(uint32_t c) { state_.backgroundColour = c; }
    void save();
    void restore();

    // [left, right) x [top, bottom) with the brush; raster operations do not apply.
    void fillRect(int left, int top, int right, int bottom, const CanvasBrush& brush);
    // A one-pixel border inside [left, right) x [top, bottom) with the brush.
    void frameRect(int left, int top, int right, int bottom, const CanvasBrush& brush);
    // Figures cover [left, right - 1] x [top, bottom - 1]: the pen's outline and the
    // brush's interior, both through the raster operation.
    void ellipse(int left, int top, int right, int bottom);
    void roundRect(int left, int top, int right, int bottom);
    // Even-odd fill with the brush, then the outline with the pen.
    void polygon(const int (*points)[2], int count);
    // A pen line from the current position; the end point is left out.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void text(int x, int y, std::u16string_view text);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return pixels_.data(); }
    // The canvas rectangle [left, right) x [top, bottom) (canvas pixels) outside which no
    // pixel was drawn since begin: all of an opaque canvas; false when a transparent one
    // is still empty.
    bool inkBounds(int& left, int& top, int& right, int& bottom) const;
    // ARGB of a screen pixel (0 outside the canvas).
    uint32_t pixel(int x, int y) const;
    // The texts of this frame: the first textCount() entries.
    const std::vector<CanvasText>& texts() const { return texts_; }
    size_t textCount() const { return textCount_; }

private:
    struct State {
        CanvasPen pen;
        CanvasBrush brush;
        CanvasRop rop = CanvasRop::Copy;
        uint32_t textColour = 0x000000;
        uint32_t backgroundColour = 0xFFFFFF;
    };

    void plot(int x, int y, uint32_t colour, bool withRop);
    void plotBrush(int x, int y, const CanvasBrush& brush, bool withRop);
    void plotPen(int x, int y);
    void line(int x0, int y0, int x1, int y1);

    int left_;
    int top_;
    int width_;
    int height_;
    bool transparent_;
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> shown_;
    // Entries are reused frame after frame so that an idle frame allocates nothing.
    std::vector<CanvasText> texts_;
    size_t textCount_ = 0;
    std::vector<CanvasText> shownTexts_;
    size_t shownTextCount_ = 0;
    bool everShown_ = false;
    State state_;
    std::vector<State> saved_;
    int penX_ = 0;
    int penY_ = 0;
    // Drawn pixels since begin, in canvas pixels: [inkLeft_, inkRight_) x [inkTop_, inkBottom_).
    int inkLeft_ = 0;
    int inkTop_ = 0;
    int inkRight_ = 0;
    int inkBottom_ = 0;
};

} // namespace lv
