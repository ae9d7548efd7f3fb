/*
 * Draws the pointer with its short text and decides when the system cursor is hidden. The show,
 * hide, quick and controller calls settle which cursor is on; moveTo() stores the position and
 * gives the system cursor back while the pointer is off the picture. Until configure() has run,
 * the offsets that draw() uses are zero.
 */
#include "app/GameCursor.h"

#include "app/ShellWindow.h"
#include "data/GameSettings.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextOutput.h"
#include "platform/WindowSize.h"

#include <algorithm>
#include <string>

namespace lv {

GameCursor::GameCursor(ShellWindow& window, const GameContentProvider* provider)
    : window_(window), provider_(provider) {
    window_.pointerPosition(x_, y_);
    setText({});
}

void GameCursor::configure(const GameSettings& settings) {
    // The picture is drawn centred, the settings name its hotspot from the top-left.
    float half[2] = {0.0f, 0.0f};
    const TextureFrame* picture = provider_ ? provider_->frame(kPictureId) : nullptr;
    if (picture && picture->texture) {
        // The frame's edges are fractions of the texture: a span of 0.25 in a texture 256 wide is
        // 64 pixels, so half is 32. A hotspot at 10 then gives an offset of 22.
        half[0] = (picture->u1 - picture->u0) * float(picture->texture->width()) * 0.5f;
        half[1] = (picture->v1 - picture->v0) * float(picture->texture->height()) * 0.5f;
    }
    const auto hotspot = settings.getFloatPair(u"cursorOffset");
    const auto textOffset = settings.getFloatPair(u"cursorTextOffset");
    offset_[0] = int(half[0] - hotspot.first + 0.5f);
    offset_[1] = int(half[1] - hotspot.second + 0.5f);
    textOffset_[0] = int(textOffset.first + 0.5f);
    textOffset_[1] = int(textOffset.second + 0.5f);
    // A text set before the fonts existed gets its width now.
    setText(std::u16string(text()));
}

void GameCursor::show() {
    // Noted even when the quick cursor blocks the drawing, so that setControllerInUse() can turn
    // it on later.
    wanted_ = true;
    if (!shown_ && (!quick_ || controller_)) {
        shown_ = true;
        window_.showCursor(false);
    }
}

void GameCursor::hide() {
    wanted_ = false;
    if (shown_) {
        shown_ = false;
        window_.showCursor(true);
    }
}

void GameCursor::setQuick(bool on) {
    // hide() also clears wanted_, so a cursor that was being drawn stays off until show() is
    // called again.
    if (shown_)
        hide();
    quick_ = on;
}

void GameCursor::setControllerInUse(bool inUse) {
    if (controller_ == inUse)
        return;
    controller_ = inUse;
    if (!quick_)
        return;
    if (inUse && wanted_ && !shown_) {
        shown_ = true;
        window_.showCursor(false);
    } else if (!inUse && shown_) {
        // Back to the system cursor alone; the screen still wants one drawn.
        shown_ = false;
        window_.showCursor(true);
    }
}

void GameCursor::setText(std::u16string_view text) {
    // Longer text is cut, "12345" to "1234"; the array has one more place for the closing zero.
    textLength_ = std::min(text.size(), kMaxText);
    std::copy_n(text.data(), textLength_, text_);
    text_[textLength_] = 0;
    const Font* font = provider_ ? provider_->font(kFontId) : nullptr;
    textWidth_ = font && textLength_ ? measureText(0, this->text(), *font) : 0;
}

void GameCursor::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    // Off the picture means above it (the title bar) or in a letterbox bar of a window
    // of another shape, where the game cursor would be clipped away.
    const bool outside = y_ < 0 || x_ < 0 || x_ >= kPictureWidth || y_ >= kPictureHeight;
    // The system cursor is switched only when the edge is crossed, and on return it is hidden only
    // if it was shown here.
    if (outside && pointerInside_) {
        pointerInside_ = false;
        if (shown_) {
            window_.showCursor(true);
            systemCursorShownByGame_ = true;
        }
    } else if (!outside && !pointerInside_) {
        pointerInside_ = true;
        if (systemCursorShownByGame_) {
            window_.showCursor(false);
            systemCursorShownByGame_ = false;
        }
    }
}

void GameCursor::draw(Renderer& renderer) const {
    if (!shown_ || y_ <= 0 || !provider_)
        return;
    if (const TextureFrame* picture = provider_->frame(kPictureId)) {
        const float k = pointing_ ? kPointingScale : 1.0f;
        // The offset grows with the picture to keep the hotspot on the pointer: 20 becomes 25 at a
        // scale of 1.25.
        renderer.drawFrame(*picture, float(x_) + float(offset_[0]) * k, float(y_) + float(offset_[1]) * k, k);
    }
    const Font* font = provider_->font(kFontId);
    if (textLength_ > 0 && font) {
        const int lineHeight = int(font->cellHeight()) + font->lineGap();
        // Centres the text on its offset point: pointer 100, offset 30 and width 24 give 118.
        const int left = x_ + textOffset_[0] - textWidth_ / 2;
        const int top = y_ + textOffset_[1] - lineHeight / 2;
        drawText(*font, nullptr, float(left), float(top), text());
    }
}

} // namespace lv
