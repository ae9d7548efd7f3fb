#pragma once
// What the editor's widgets need of a font: widths and the two heights. The game
// measures with its bitmap font; tests use fixed-width metrics.
#include <cstdint>
#include <string_view>

namespace lv {

class Font;

class EditorFont {
public:
    virtual ~EditorFont() = default;
    // Width of the first count characters (count 0: the whole text).
    virtual int measure(std::u16string_view text, uint32_t count = 0) const = 0;
    virtual int cellHeight() const = 0;
    virtual int lineGap() const = 0;
};

// Every character the same width.
class FixedEditorFont : public EditorFont {
public:
    FixedEditorFont(int advance, int cellHeight, int lineGap)
        : advance_(advance), cellHeight_(cellHeight), lineGap_(lineGap) {}
    int measure(std::u16string_view text, uint32_t count = 0) const override;
    int cellHeight() const override { return cellHeight_; }
    int lineGap() const override { return lineGap_; }

private:
    int advance_;
    int cellHeight_;
    int lineGap_;
};

// The bitmap font of the content (null: every width and height 0).
class BitmapEditorFont : public EditorFont {
public:
    explicit BitmapEditorFont(const Font* font) : font_(font) {}
    int measure(std::u16string_view text, uint32_t count = 0) const override;
    int cellHeight() const override;
    int lineGap() const override;
    const Font* font() const { return font_; }

private:
    const Font* font_;
};

} // namespace lv
