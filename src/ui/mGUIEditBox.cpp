/*
 * Takes typed characters into a short name and keeps its picture in step. onChar() and setText()
 * put new characters through accepts(), and a change of the text ends in rebuild(), which places
 * the text mesh and then the caret by its ink. draw() runs the blink and refusal clocks and has
 * the text follow the background's colour. The stored text may still end in spaces; trimmed()
 * takes them off a copy.
 */
#include "ui/mGUIEditBox.h"

#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <string_view>

namespace lv {

namespace {

constexpr char16_t kBackspace = 0x08;
// Characters a profile name may not hold: they would not survive the files and folder
// names the name ends up in.
constexpr std::u16string_view kRefused = u"`~!@#$%^&*()-=\\/\"'\r\n\t?<>.,+:|";

} // namespace

bool mGUIEditBox::accepts(char16_t c, bool first) {
    if (c < 0x20 || c == 0x7F)
        return false;
    // Spaces inside a name pass; only one typed while the text is empty is refused.
    if (c == u' ' && first)
        return false;
    if (kRefused.find(c) != std::u16string_view::npos)
        return false;
    // Anything the code page has no cell for could only be drawn as the replacement mark.
    const CodePageTable& page = codePageTable();
    return page.contains(c);
}

std::u16string mGUIEditBox::trimmed(std::u16string_view name) {
    const size_t first = name.find_first_not_of(u' ');
    // An empty name, or one of spaces alone, gives an empty string; "  Al B " gives "Al B".
    if (first == std::u16string_view::npos)
        return {};
    const size_t last = name.find_last_not_of(u' ');
    return std::u16string(name.substr(first, last - first + 1));
}

mGUIEditBox::mGUIEditBox(GUIWindow* window, float x, float y, int fontId, int backgroundId)
    : mGUIWidget(window), font_(gui::font(fontId)), x_(x), y_(y), mesh_(textLayer()), caret_(textLayer()) {
    text_.reserve(kMaxLength);
    if (const TextureFrame* f = gui::pictureFrame(backgroundId)) {
        background_ = std::make_unique<Sprite2D>(*f, spriteLayerIndex(), 0.0f, 0.0f);
        background_->setPosition(gui::snapCentre(x, background_->halfWidth()),
                                 gui::snapCentre(y, background_->halfHeight()));
        boundsFromSprite(*background_);
        gui::fadeIn(*background_);
    }
    rebuild();
}

bool mGUIEditBox::onChar(char16_t c) {
    if (c == kBackspace) {
        if (text_.empty())
            return false;
        text_.pop_back();
        rebuild();
        return true;
    }
    // The length is tested first, so a thirteenth character is refused whatever it is.
    if (text_.size() >= kMaxLength || !accepts(c, text_.empty())) {
        refusedLeft_ = kRefusedSeconds;
        caretShown_ = true;
        blink_ = 0.0f;
        return false;
    }
    text_.push_back(c);
    rebuild();
    return true;
}

void mGUIEditBox::setText(std::u16string_view text) {
    text_.clear();
    // A character that fails is skipped and the rest still go in, without the red flash of
    // onChar().
    for (char16_t c : text)
        if (text_.size() < kMaxLength && accepts(c, text_.empty()))
            text_.push_back(c);
    rebuild();
}

void mGUIEditBox::rebuild() {
    if (!font_)
        return;
    gui::placeText(mesh_, *font_, 1.0f, text_.data(), text_.size(), x_, y_);
    // Measured on the ink: glyph cells carry empty columns on both sides.
    const float end = text_.empty() ? x_ : gui::inkRight(mesh_, *font_, text_.back());
    caret_.setText(*font_, u"|");
    caret_.move(end + kCaretGap - gui::inkLeft(caret_, *font_, u'|'), y_);
}

void mGUIEditBox::draw(float dt) {
    background_->update(dt);
    background_->submit();
    blink_ += dt;
    // A loop, since one long frame may span several periods: from 0, a dt of 1.2 flips the caret
    // twice and leaves 0.2.
    while (blink_ >= kBlinkPeriod) {
        blink_ -= kBlinkPeriod;
        caretShown_ = !caretShown_;
    }
    const uint32_t colour = background_->colour();
    gui::followColour(mesh_, font_->colour(), colour);
    // The caret is held visible while red, whatever the blink says.
    if (refusedLeft_ > 0.0f) {
        caretShown_ = true;
        refusedLeft_ = std::max(0.0f, refusedLeft_ - dt);
        caret_.setColour(kRefusedColour);
    } else {
        gui::followColour(caret_, font_->colour(), colour);
    }
    mesh_.draw();
    if (caretShown_)
        caret_.draw();
}

} // namespace lv
