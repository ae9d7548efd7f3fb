/*
 * Runs a button whose state is mainly look_, the index of the one sprite that is drawn. Mouse,
 * focus and activation handlers change it through show, and draw submits that sprite with the
 * caption in a matching colour. Pressed also serves as the memory of a press: onMouseUp clicks
 * only from that look, so leaving the button or disabling it cancels the press.
 */
#include "ui/mGUIButtonEx.h"

#include "content/SoundEffect.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "ui/GUISoundSink.h"
#include "ui/GUIWindow.h"

namespace lv {

mGUIButtonEx::mGUIButtonEx(GUIWindow* window, int sheetId, uint32_t row, float x, float y, int fontId,
                           std::u16string_view caption, float captionOffsetX, float captionOffsetY)
    : mGUIWidget(window), caption_(textLayer()) {
    const GameContentProvider* registry = GameContentProvider::instance();
    const FrameGrid* grid = registry ? registry->grid(sheetId) : nullptr;
    // Rows row to row + 2 are read, so a sheet of 3 rows accepts only row 0. Returning here leaves
    // sprites_[0] null, which isValid reports.
    if (!grid || grid->columns == 0 || row + 3 > grid->rows)
        return;
    const int32_t fw = int32_t(grid->frameWidth), fh = int32_t(grid->frameHeight);
    // The corner is cut to whole pixels and the centre is worked out again from it. With x = 100
    // and a width of 45, left is 77 and the sprite's centre 99.5.
    const int32_t left = int32_t(x - float(fw) * 0.5f), top = int32_t(y - float(fh) * 0.5f);
    setBounds(left, top, left + fw, top + fh);
    const float cx = float(left) + float(fw) * 0.5f, cy = float(top) + float(fh) * 0.5f;
    for (uint32_t i = 0; i < 3; ++i) {
        sprites_[i] = std::make_unique<Sprite2D>(*grid->row(row + i), spriteLayerIndex(), cx, cy);
        sprites_[i]->setHalfSize(float(fw) * 0.5f, float(fh) * 0.5f);
    }
    if (const Font* font = gui::font(fontId); font && !caption.empty()) {
        caption_.setText(*font, caption);
        captionColour_ = font->colour();
        caption_.move(float((left + left + fw) / 2) + captionOffsetX,
                      float((top + top + fh) / 2) + captionOffsetY);
    }
}

void mGUIButtonEx::show(Look look) {
    Sprite2D& from = *sprites_[int(look_)];
    Sprite2D& to = *sprites_[int(look)];
    // The button may have been moved through the sprite on show, so the next one takes over its
    // position. Without this the picture would jump back when the look changes.
    if (&from != &to && (from.x() != to.x() || from.y() != to.y()))
        to.setPosition(from.x(), from.y());
    look_ = look;
}

void mGUIButtonEx::setColour(uint32_t argb) {
    for (auto& s : sprites_)
        s->setColour(argb);
}

void mGUIButtonEx::onMouseEnter() {
    if (!enabled_)
        return;
    playGUISound(SoundEffect::MouseOverButton);
    show(Look::Hover);
}

void mGUIButtonEx::onMouseLeave() {
    if (enabled_)
        show(focused_ ? Look::Hover : Look::Normal);
}

void mGUIButtonEx::onFocusChanged() {
    // A press in progress keeps its look, since changing it would lose the click.
    if (!enabled_ || look_ == Look::Pressed)
        return;
    // With the pointer already over the button, onMouseEnter has played this sound.
    if (focused_ && !hovered_)
        playGUISound(SoundEffect::MouseOverButton);
    show(focused_ || hovered_ ? Look::Hover : Look::Normal);
}

void mGUIButtonEx::activate() {
    if (!enabled_)
        return;
    show(focused_ || hovered_ ? Look::Hover : Look::Normal);
    playGUISound(SoundEffect::ClickButton);
    notifyClick();
}

void mGUIButtonEx::onMouseDown(int, int) {
    if (enabled_)
        show(Look::Pressed);
}

void mGUIButtonEx::onMouseUp(int, int) {
    if (look_ != Look::Pressed)
        return;
    show(Look::Hover);
    if (!enabled_)
        return;
    playGUISound(SoundEffect::ClickButton);
    notifyClick();
}

void mGUIButtonEx::setEnabled(bool enabled) {
    enabled_ = enabled;
    // An invalid button has no sprites for show to read.
    if (!enabled_ && isValid())
        show(Look::Normal);
}

// Works in whole numbers that round down, mixing two parts of the channel with three parts of
// grey. For 0xFFFF0000 alpha is 140 and grey 85, red becomes 153 and then 91, and green and blue
// become 51 and then 30, giving 0x8C5B1E1E.
uint32_t mGUIButtonEx::disabledColour(uint32_t argb) {
    // Grey towards the picture's own brightness at 60 % and 55 % of its opacity.
    auto channel = [argb](int shift) { return (argb >> shift) & 0xFFu; };
    const uint32_t a = channel(24) * 55 / 100;
    const uint32_t grey = (channel(16) + channel(8) + channel(0)) / 3;
    auto mix = [grey](uint32_t c) { return (c * 2 + grey * 3) / 5 * 60 / 100; };
    return a << 24 | mix(channel(16)) << 16 | mix(channel(8)) << 8 | mix(channel(0));
}

void mGUIButtonEx::draw(float dt) {
    Sprite2D& s = *sprites_[int(look_)];
    s.update(dt);
    // The sprite keeps its own colour (fades go on); only this frame's picture is dimmed.
    const uint32_t own = s.colour();
    if (!enabled_)
        s.setColour(disabledColour(own));
    s.submit();
    // Must come before the colour is put back, so that the caption takes the dimmed colour too.
    gui::followColour(caption_, captionColour_, s.colour());
    if (!enabled_)
        s.setColour(own);
    caption_.draw();
}

} // namespace lv
