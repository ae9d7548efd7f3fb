#pragma once
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <string>
#include <vector>

namespace lv {

// Text wrapped at a number of characters, one mesh per line, lines a cell height plus
// the line gap apart.
class mGUIStaticTextML : public mGUIWidget {
public:
    enum Flags : uint32_t {
        CentreLines = 1,      // each line centred on x (and the box fitted to the lines)
        FitWidth = 2,         // box as wide as the longest line
        CentreVertically = 4, // block centred on y; otherwise y is its top
        OnSpriteLayer = 8,    // lines drawn in the window's sprite layer, after its pictures
    };

    mGUIStaticTextML(GUIWindow* window, float x, float y, int fontId, std::u16string_view text,
                     uint32_t maxChars, uint32_t flags);

    bool isValid() const override { return font_ != nullptr; }
    void draw(float dt) override;

    void setText(std::u16string_view text);
    const std::u16string& text() const { return text_; }
    void setColour(uint32_t argb);
    size_t lineCount() const { return lines_.size(); }
    const TextMesh& line(size_t i) const { return lines_[i]; }

private:
    void rebuild();

    const Font* font_;
    float x_, y_;
    uint32_t maxChars_;
    uint32_t flags_;
    std::u16string text_;
    std::vector<TextMesh> lines_;
};

} // namespace lv
