/*
 * Maps a knob's position along a path to a value from 0 to 1 and back. valueAt() turns a pointer
 * position into a value, and setValue() clamps it and moves the knob to match, so the two must use
 * the same left edge, border and travel. A press enters at wantsCapture(), which decides whether
 * onDrag() and onRelease() will act; keys enter at onStep(). Listeners are told from these input
 * methods, not from setValue().
 */
#include "ui/mGUISlider.h"

#include "data/GameSettings.h"
#include "graphics/Font.h"
#include "ui/UiResources.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <cmath>

namespace lv {

mGUISlider::mGUISlider(GUIWindow* window, float x, float y, float value, int fontId,
                       std::u16string_view caption, float captionOffsetX, float captionOffsetY)
    : mGUIWidget(window), caption_(textLayer()) {
    const TextureFrame* pathFrame = gui::pictureFrame(uires::kSliderPath);
    const TextureFrame* knobFrame = gui::pictureFrame(uires::kSlider);
    // Without both pictures no sprite is made, and setValue(), which needs the knob, is not
    // reached.
    if (!pathFrame || !knobFrame)
        return;
    path_ = std::make_unique<Sprite2D>(*pathFrame, spriteLayerIndex(), 0.0f, 0.0f);
    path_->setPosition(gui::snapCentre(x, path_->halfWidth()), gui::snapCentre(y, path_->halfHeight()));
    knob_ = std::make_unique<Sprite2D>(*knobFrame, spriteLayerIndex(), path_->x(), path_->y());
    boundsFromSprite(*path_);
    // A knob taller than its path widens the bounds up and down, so that all its height takes the
    // pointer.
    if (knob_->halfHeight() > path_->halfHeight())
        setBounds(left_, int32_t(path_->y() - knob_->halfHeight()), right_,
                  int32_t(path_->y() + knob_->halfHeight()));
    if (const GameSettings* settings = GameSettings::instance()) {
        const auto [b0, b1] = settings->getFloatPair(u"SliderPathBorder");
        border0_ = b0;
        border1_ = b1;
    }
    gui::fadeIn(*path_);
    gui::fadeIn(*knob_);
    if (const Font* font = gui::font(fontId); font && !caption.empty()) {
        caption_.setText(*font, caption);
        captionColour_ = font->colour();
        caption_.move(path_->x() + captionOffsetX, path_->y() + captionOffsetY);
    }
    setValue(value);
}

float mGUISlider::valueAt(float knobCentreX) const {
    const float t = travel();
    // No way to travel: the value stays defined instead of becoming 0 / 0.
    if (!(t > 0.0f))
        return 0.0f;
    // With left_ 100, border0_ 10 and a travel of 200, a knob at 160 gives 50 / 200 = 0.25.
    const float v = (knobCentreX - float(left_) - border0_) / t;
    return std::clamp(v, 0.0f, 1.0f);
}

void mGUISlider::setValue(float v) {
    // The finite test comes first because clamp would let a NaN through.
    value_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (travel() <= 0.0f)
        value_ = 0.0f;
    const float kx = float(left_) + border0_ + value_ * std::max(travel(), 0.0f);
    knob_->setPosition(kx, knob_->y());
}

bool mGUISlider::wantsCapture(int x, int) {
    // A press beside the knob brings it there at once and starts no drag. A press on it keeps the
    // distance from its centre, so it doesn't jump: grabbed at 164 with the centre on 160, a drag
    // to 184 puts it on 180.
    if (std::fabs(float(x) - knob_->x()) > knob_->halfWidth()) {
        dragging_ = false;
        setValue(valueAt(float(x)));
    } else {
        dragging_ = true;
        offset_ = float(x) - knob_->x();
    }
    notifyValueChanged(value_);
    return true;
}

void mGUISlider::onDrag(int x, int) {
    if (!dragging_)
        return;
    setValue(valueAt(float(x) - offset_));
    notifyValueChanged(value_);
}

void mGUISlider::onRelease(int x, int) {
    if (!dragging_)
        return;
    // The last position is taken while the drag still counts, and the value is reported before the
    // click.
    setValue(valueAt(float(x) - offset_));
    dragging_ = false;
    notifyValueChanged(value_);
    notifyClick();
}

bool mGUISlider::onStep(int direction, bool vertical) {
    if (vertical || travel() <= 0.0f)
        return false;
    // On the tenths, so a value a drag left in between reaches 0 and 1 in whole steps.
    const float steps = std::round(value_ / kKeyStep) + float(direction);
    // From 0.37, a step up gives 4 + 1 tenths, 0.5, and a step down 0.3; setValue() stops it at
    // the ends.
    setValue(steps * kKeyStep);
    notifyValueChanged(value_);
    notifyClick();
    return true;
}

void mGUISlider::draw(float dt) {
    path_->update(dt);
    knob_->update(dt);
    path_->submit();
    knob_->submit();
    gui::followColour(caption_, captionColour_, path_->colour());
    caption_.draw();
}

} // namespace lv
