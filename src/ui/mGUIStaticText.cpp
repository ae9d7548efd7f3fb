#include "ui/mGUIStaticText.h"

#include "graphics/Font.h"

#include <cmath>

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
    mesh_.setScaledText(*font_, scale_, text_);
    const float hw = (mesh_.width() + 1.0f) * 0.5f;
    const float hh = float(font_->cellHeight()) * scale_ * 0.5f;
    if (anchor_ == Anchor::Centre || text_.empty()) {
        mesh_.move(x_, y_);
        setBounds(int32_t(x_ - hw), int32_t(y_ - hh), int32_t(x_ + hw), int32_t(y_ + hh));
        return;
    }
    // An anchored line puts its ink, not its glyph cells, on x (whole pixels, so that a
    // column of numbers stays sharp); the box runs from ink to ink.
    const float inkL = gui::inkLeft(mesh_, *font_, text_.front());
    const float inkR = gui::inkRight(mesh_, *font_, text_.back());
    const float dx = std::round(anchor_ == Anchor::Right ? x_ - inkR : x_ - inkL);
    mesh_.move(dx, y_);
    setBounds(int32_t(std::lround(inkL + dx)), int32_t(y_ - hh), int32_t(std::lround(inkR + dx)),
              int32_t(y_ + hh));
}

void mGUIStaticText::setAnchor(Anchor anchor) {
    anchor_ = anchor;
    rebuild();
}

void mGUIStaticText::setText(std::u16string_view text) {
    text_ = text;
    rebuild();
}

void mGUIStaticText::draw(float) {
    mesh_.draw();
}

} // namespace lv
