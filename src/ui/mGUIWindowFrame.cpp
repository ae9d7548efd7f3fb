/*
 * Shows a dialog frame of variable height by cutting one picture into an upper and a lower sprite.
 * The constructor looks the picture up, makes both sprites and hands over to setSpan, which
 * chooses the texture rows, sizes and positions and then sets the widget's bounds. A height change
 * goes through setSpan again, because draw just advances and submits the sprites as they stand.
 * Without a picture no sprites are made and isValid stays false.
 */
#include "ui/mGUIWindowFrame.h"

#include "graphics/Surface.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {
// Below this the corner ornaments of the top and the bottom would overlap.
constexpr float kSmallestHeight = 160.0f;
} // namespace

mGUIWindowFrame::mGUIWindowFrame(GUIWindow* window, int resourceId, float x, float top, float height)
    : mGUIWidget(window), x_(x) {
    const TextureFrame* f = gui::pictureFrame(resourceId, 0);
    if (!f || !f->texture)
        return;
    picture_ = *f;
    pictureHeight_ = (f->v1 - f->v0) * float(f->texture->height());
    for (auto& part : parts_)
        part = std::make_unique<Sprite2D>(picture_, spriteLayerIndex(), x, top);
    setSpan(top, height);
}

void mGUIWindowFrame::setSpan(float top, float height) {
    if (!isValid())
        return;
    const float full = std::floor(pictureHeight_);
    // For a 300 pixel picture, 100 becomes 160, 251.4 becomes 251 and then 250, and 400 becomes
    // 300. The min keeps the lower limit from passing the upper one when the picture itself is
    // shorter than 160.
    float h = std::clamp(std::round(height), std::min(kSmallestHeight, full), full);
    // Two halves of whole pixels.
    h = 2.0f * std::floor(h * 0.5f);
    const float half = h * 0.5f;
    const float texel = 1.0f / float(picture_.texture->height());
    TextureFrame upper = picture_, lower = picture_;
    // The rows are counted inward from the picture's outer edges, so a shorter frame leaves out
    // rows from the middle.
    upper.v1 = picture_.v0 + half * texel;
    lower.v0 = picture_.v1 - half * texel;
    const float t = std::round(top);
    parts_[0]->setFrame(upper);
    parts_[1]->setFrame(lower);
    const float hw = parts_[0]->halfWidth();
    parts_[0]->setHalfSize(hw, half * 0.5f);
    parts_[1]->setHalfSize(hw, half * 0.5f);
    const float cx = gui::snapCentre(x_, hw);
    // With t 100 and half 100 the centres are 150 and 250, so the halves meet at 200 without a gap
    // or an overlap.
    parts_[0]->setPosition(cx, t + half * 0.5f);
    parts_[1]->setPosition(cx, t + half * 1.5f);
    setBounds(int32_t(cx - hw), int32_t(t), int32_t(cx + hw), int32_t(t + h));
}

void mGUIWindowFrame::draw(float dt) {
    for (auto& part : parts_) {
        part->update(dt);
        part->submit();
    }
}

} // namespace lv
