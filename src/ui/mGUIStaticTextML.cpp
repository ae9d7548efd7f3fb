/*
 * Wraps a text into lines and keeps one mesh for each, placed around or below a given point. The
 * constructor and setText() both end in rebuild(), which throws the old meshes away, measures the
 * new ones and only then places them, since the box can depend on the longest line.
 */
#include "ui/mGUIStaticTextML.h"

#include "graphics/Font.h"
#include "platform/TextWrap.h"

#include <algorithm>

namespace lv {

namespace {
constexpr uint8_t kWideGlyph = 87; // 'W': the width a character is budgeted in a box
}

mGUIStaticTextML::mGUIStaticTextML(GUIWindow* window, float x, float y, int fontId, std::u16string_view text,
                                   uint32_t maxChars, uint32_t flags)
    : mGUIWidget(window), font_(gui::font(fontId)), x_(x), y_(y), maxChars_(maxChars), flags_(flags),
      text_(text) {
    rebuild();
}

void mGUIStaticTextML::setText(std::u16string_view text) {
    text_ = text;
    rebuild();
}

// Reaches only the meshes that exist now. The colour isn't stored, so it has to be set again after
// setText().
void mGUIStaticTextML::setColour(uint32_t argb) {
    for (TextMesh& m : lines_)
        m.setColour(argb);
}

void mGUIStaticTextML::rebuild() {
    lines_.clear();
    if (!font_)
        return;
    const std::vector<std::u16string> wrapped = wrapLines(text_, maxChars_);
    const float cell = float(font_->cellHeight());
    const float pitch = cell + float(font_->lineGap());
    float longest = 0.0f;
    lines_.reserve(wrapped.size());
    SpriteLayer* layer = (flags_ & OnSpriteLayer) ? spriteLayer() : textLayer();
    for (const std::u16string& l : wrapped) {
        lines_.emplace_back(layer);
        lines_.back().setText(*font_, l);
        longest = std::max(longest, lines_.back().width());
    }
    const bool centre = (flags_ & CentreLines) != 0;
    // Without either flag the width depends on the limit, not on the text: 40 characters at a
    // glyph width of 14 give a half width of 280.
    const float halfWidth = (centre || (flags_ & FitWidth))
                                ? longest * 0.5f
                                : float(maxChars_) * float(font_->glyph(kWideGlyph).width) * 0.5f;
    // The gap after the last line counts too: three lines with cell 20 and gap 4 make 72.
    const float height = pitch * float(lines_.size());
    const float top = (flags_ & CentreVertically) ? y_ - height * 0.5f : y_;
    const float left = x_ - halfWidth;
    for (size_t i = 0; i < lines_.size(); ++i) {
        TextMesh& m = lines_[i];
        // With top 100 and those sizes the line centres are 110, 134 and 158.
        const float cy = top + cell * 0.5f + pitch * float(i);
        // Meshes are built centred on 0; a left-aligned line starts at the box's edge.
        const float cx = centre ? x_ : left + m.width() * 0.5f;
        m.move(cx, cy);
    }
    setBounds(int32_t(left), int32_t(top), int32_t(x_ + halfWidth), int32_t(top + height));
}

void mGUIStaticTextML::draw(float) {
    for (const TextMesh& m : lines_)
        m.draw();
}

} // namespace lv
