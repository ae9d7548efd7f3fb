/*
 * Builds one line of text as a mesh around a stored centre and draws it. A new text rebuilds the
 * mesh and the box from that centre.
 */
#include "ui/mGUIStaticText.h"

#include "graphics/Font.h"

namespace lv {

mGUIStaticText::mGUIStaticText(GUIWindow* window, float x, float y, int fontId, std::u16string_view text,
                               float scale)
    : mGUIWidget(window), font_(gui::font(fontId)), x_(x), y_(y), scale_(scale), text_(text),
      mesh_(textLayer()) {
    rebuild();
}

void mGUIStaticText::rebuild() {
    if (!font_)
        return;
    gui::placeText(mesh_, *font_, scale_, text_.data(), text_.size(), x_, y_);
    // A text 99 wide at x 200 gets a half width of 50, so its box runs from 150 to 250.
    const float hw = (mesh_.width() + 1.0f) * 0.5f;
    const float hh = float(font_->cellHeight()) * scale_ * 0.5f;
    setBounds(int32_t(x_ - hw), int32_t(y_ - hh), int32_t(x_ + hw), int32_t(y_ + hh));
}

void mGUIStaticText::setText(std::u16string_view text) {
    text_ = text;
    rebuild();
}

void mGUIStaticText::draw(float) {
    mesh_.draw();
}

} // namespace lv
