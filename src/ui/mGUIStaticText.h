#pragma once
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <string>

namespace lv {

// One line of text centred on a point; its box is the text's width + 1 by the font's
// cell height.
class mGUIStaticText : public mGUIWidget {
public:
    mGUIStaticText(GUIWindow* window, float x, float y, int fontId, std::u16string_view text,
                   float scale = 1.0f);

    bool isValid() const override { return font_ != nullptr; }
    void draw(float dt) override;

    // Same centre.
    void setText(std::u16string_view text);
    void setColour(uint32_t argb) { mesh_.setColour(argb); }
    const std::u16string& text() const { return text_; }
    const TextMesh& mesh() const { return mesh_; }

private:
    void rebuild();

    const Font* font_;
    float x_, y_, scale_;
    std::u16string text_;
    TextMesh mesh_;
};

} // namespace lv
