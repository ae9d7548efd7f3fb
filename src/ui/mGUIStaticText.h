#pragma once
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <string>

namespace lv {

// One line of text centred on a point (or ending or starting at it, see Anchor); its
// box is the text's width + 1 by the font's cell height.
class mGUIStaticText : public mGUIWidget {
public:
    // Which part of the line sits on x: columns of numbers end on one x.
    enum class Anchor { Centre, Left, Right };

    mGUIStaticText(GUIWindow* window, float x, float y, int fontId, std::u16string_view text,
                   float scale = 1.0f);

    bool isValid() const override { return font_ != nullptr; }
    void draw(float dt) override;

    // Same point, same anchor.
    void setText(std::u16string_view text);
    void setAnchor(Anchor anchor);
    void setColour(uint32_t argb) { mesh_.setColour(argb); }
    const std::u16string& text() const { return text_; }
    const TextMesh& mesh() const { return mesh_; }

private:
    void rebuild();

    const Font* font_;
    float x_, y_, scale_;
    Anchor anchor_ = Anchor::Centre;
    std::u16string text_;
    TextMesh mesh_;
};

} // namespace lv
