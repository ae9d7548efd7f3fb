/*
 * Keeps one hint window laid out around a target and hands the result to the view. Pointing at a
 * target gathers the scene, picks a place, resets the sway and shows the window; after that, each
 * update only moves the arrow. A change of scene lays the same text out again when another place
 * is clearly better. The key, text, target and layout of the last hint are kept for this.
 */
#include "tutorial/HintWindow.h"

#include "data/Titles.h"

namespace lv {

namespace {

// A window moves only for a clearly better place: about half a sphere less hidden.
constexpr float kMoveGain = 50.0f;

} // namespace

HintWindow::HintWindow(TutorialHintView& view, const TutorialServices& services, const HintSceneSource* scene)
    : view_(view), services_(services), scene_(scene) {
    sway_.readSpeeds(services_.settings);
}

std::u16string HintWindow::textOf(std::u16string_view key) const {
    return services_.titles.get(key);
}

bool HintWindow::pointAt(std::u16string_view key, const HintTarget& target) {
    return pointAtText(key, textOf(key), target);
}

void HintWindow::collect(HintScene& out) const {
    out.clear();
    if (scene_)
        scene_->collectHintScene(out);
    out.chain.insert(out.chain.end(), shownChain_.begin(), shownChain_.end());
    // Joins neighbours only: three spheres give two links, none or one gives no link.
    for (size_t i = 1; i < shownChain_.size(); ++i)
        out.links.push_back(
            HintSegment{shownChain_[i - 1].x, shownChain_[i - 1].y, shownChain_[i].x, shownChain_[i].y});
}

bool HintWindow::pointAtText(std::u16string_view key, std::u16string_view text, const HintTarget& target) {
    key_.assign(key);
    text_.assign(text);
    target_ = target;
    HintScene scene;
    collect(scene);
    const bool fits = layoutPointingHint(text_, target_, scene, view_, layout_);
    sway_.reset();
    show();
    return fits;
}

// Changes nothing on the screen, so several targets can be compared before one is shown.
float HintWindow::placementCost(std::u16string_view text, const HintTarget& target) const {
    HintScene scene;
    collect(scene);
    const HintSizes s = hintSizes(view_, chooseWindow(text));
    const int best = bestPlacement(target, scene, s);
    return best < 0 ? kHintRefused : scorePlacement(best, target, scene, s);
}

void HintWindow::show() {
    view_.showHint(key_, layout_);
    view_.moveArrow(layout_.arrowX, layout_.arrowY);
    shown_ = true;
}

void HintWindow::sceneChanged() {
    // A window pushed back onto the screen has place -1, which has no cost to compare, so it stays
    // put.
    if (!shown_ || !layout_.arrow || layout_.place < 0)
        return;
    HintScene scene;
    collect(scene);
    const HintSizes s = hintSizes(view_, layout_.kind);
    const int best = bestPlacement(target_, scene, s);
    if (best < 0 || best == layout_.place)
        return;
    // With the current place at 100, a place at 60 is passed over (110 > 100) and one at 40 is
    // taken.
    if (scorePlacement(best, target_, scene, s) + kMoveGain >
        scorePlacement(layout_.place, target_, scene, s))
        return;
    HintWindowLayout moved;
    layoutPointingHint(text_, target_, scene, view_, moved);
    layout_ = std::move(moved);
    sway_.reset();
    show();
}

void HintWindow::setShownChain(std::vector<HintCircle> spheres) {
    shownChain_ = std::move(spheres);
    sceneChanged();
}

void HintWindow::centreOn(std::u16string_view key, float x, float y) {
    key_.assign(key);
    text_ = textOf(key);
    // Stored so that targetX and targetY give the window's centre.
    target_ = HintTarget{x, y, 0.0f, 0.0f, 0.0f};
    layoutCentredHint(text_, x, y, view_, layout_);
    view_.showHint(key_, layout_);
    shown_ = true;
}

void HintWindow::update(float dt) {
    if (!shown_ || !layout_.arrow)
        return;
    sway_.update(dt);
    // Away from the target: against the arrow's direction.
    const float d = sway_.distance();
    // With dirX -1 and d 20 the arrow stands 20 px right of its rest point.
    view_.moveArrow(layout_.arrowX - layout_.dirX * d, layout_.arrowY - layout_.dirY * d);
}

void HintWindow::hide() {
    // The view is told once, however often this is called.
    if (shown_)
        view_.hideHint();
    shown_ = false;
}

} // namespace lv
