/*
 * Shows one of two pictures with a caption beside it and flips checked_ on a click or an
 * activation. Both ways go through toggle, which changes the state before it calls notifyClick, so
 * a listener reads the new value. The caption takes its colour from the shown picture on each
 * draw, and so fades in with it.
 */
#include "ui/mGUICheckbox.h"

#include "graphics/Font.h"
#include "ui/UiResources.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>

namespace lv {

mGUICheckbox::mGUICheckbox(GUIWindow* window, float x, float y, bool checked, int fontId,
                           std::u16string_view caption, float captionOffsetX, float captionOffsetY)
    : mGUIWidget(window), caption_(textLayer()), checked_(checked) {
    for (uint32_t i = 0; i < 2; ++i) {
        const TextureFrame* f = gui::pictureFrame(uires::kCheckbox, i);
        if (!f)
            return;
        sprites_[i] = std::make_unique<Sprite2D>(*f, spriteLayerIndex(), 0.0f, 0.0f);
        Sprite2D& s = *sprites_[i];
        s.setPosition(gui::snapCentre(x, s.halfWidth()), gui::snapCentre(y, s.halfHeight()));
    }
    boundsFromSprite(*sprites_[0]);
    if (const Font* font = gui::font(fontId); font && !caption.empty()) {
        caption_.setText(*font, caption);
        captionColour_ = font->colour();
        // captionOffsetX runs from the picture's centre to the caption's left edge, and half the
        // width is added because the text is placed by its centre.
        caption_.move(sprites_[0]->x() + captionOffsetX + caption_.width() * 0.5f,
                      sprites_[0]->y() + captionOffsetY);
        captionRight_ = captionOffsetX + caption_.width();
    }
}

int32_t mGUICheckbox::focusRight() const {
    // captionRight_ is kept relative to the picture's centre, so the result follows a moved
    // sprite. A centre of 30, an offset of 20 and a width of 100 give 150.
    const float captionRight = sprites_[0]->x() + captionRight_;
    return std::max(right_, int32_t(captionRight));
}

void mGUICheckbox::onMouseDown(int, int) {
    armed_ = true;
}

void mGUICheckbox::onMouseUp(int, int) {
    if (!armed_)
        return;
    armed_ = false;
    toggle();
}

void mGUICheckbox::activate() {
    // Drops a press still in progress, so that its release does not flip the box back.
    armed_ = false;
    toggle();
}

void mGUICheckbox::toggle() {
    // Read before the flip, because shown() then gives the other picture, which has a colour of
    // its own.
    const uint32_t colour = shown().colour();
    checked_ = !checked_;
    shown().setColour(colour);
    gui::fadeIn(shown());
    notifyClick();
}

void mGUICheckbox::draw(float dt) {
    Sprite2D& s = shown();
    s.update(dt);
    s.submit();
    gui::followColour(caption_, captionColour_, s.colour());
    caption_.draw();
}

} // namespace lv
