/*
 * Turns a count into a centred text mesh and shifts it so that its top-left corner lands on the
 * given point; draw() only submits the mesh.
 */
#include "screens/level/PanelNumber.h"

#include "graphics/Font.h"

#include <cstdio>

namespace lv {

PanelNumber::PanelNumber(GUIWindow* window, float left, float top, int fontId)
    : mGUIWidget(window), font_(gui::font(fontId)), left_(left), top_(top), mesh_(textLayer()) {}

void PanelNumber::setValue(uint32_t value) {
    // Without shown_, a first setValue(0) would match the initial value_ and build nothing.
    if (shown_ && value == value_)
        return;
    value_ = value;
    shown_ = true;
    if (!font_)
        return;
    // 4294967295 has ten digits, so the terminator fits too.
    char digits[12];
    std::snprintf(digits, sizeof digits, "%u", value);
    char16_t text[12];
    size_t n = 0;
    for (; digits[n]; ++n)
        text[n] = char16_t(digits[n]);
    mesh_.setText(*font_, std::u16string_view(text, n));
    // Built centred on the origin.
    mesh_.move(left_ + mesh_.width() * 0.5f, top_ + float(font_->cellHeight()) * 0.5f);
    setBounds(int32_t(left_), int32_t(top_), int32_t(left_ + mesh_.width()),
              int32_t(top_ + font_->cellHeight()));
}

void PanelNumber::draw(float) {
    if (shown_)
        mesh_.draw();
}

} // namespace lv
