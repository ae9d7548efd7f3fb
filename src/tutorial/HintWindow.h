#pragma once
// The one hint window of a tutorial: its text, its layout around a target and the
// arrow's sway, shown through the view. Hiding is left to the owner's end.
#include "tutorial/HintLayout.h"
#include "tutorial/TutorialServices.h"

#include <string>

namespace lv {

// What is on the screen that a hint window should keep clear of.
class HintSceneSource {
public:
    virtual ~HintSceneSource() = default;
    virtual void collectHintScene(HintScene& out) const = 0;
};

class HintWindow {
public:
    // Without a scene the window only keeps to the screen and off its target.
    HintWindow(TutorialHintView& view, const TutorialServices& services,
               const HintSceneSource* scene = nullptr);
    // Text of a titles key (the key itself when the table lacks it) pointed at from the
    // place around the target that covers least. False when no place fits the screen.
    bool pointAt(std::u16string_view key, const HintTarget& target);
    // Text already looked up (formatted keys such as "%s_desc").
    bool pointAtText(std::u16string_view key, std::u16string_view text, const HintTarget& target);
    void centreOn(std::u16string_view key, float x, float y);
    // What the best place for this text around the target would cost (kHintRefused when
    // none fits), so that a tutorial can choose the target that leaves the play clearest.
    float placementCost(std::u16string_view text, const HintTarget& target) const;
    // The play under the window changed (a chain grew, a demonstration began): a window
    // that now covers the chain moves to a place that covers clearly less.
    void sceneChanged();
    // Spheres the tutorial itself shows as a chain, kept clear like the player's chain.
    void setShownChain(std::vector<HintCircle> spheres);
    void update(float dt);
    void hide();

    bool shown() const { return shown_; }
    const HintWindowLayout& layout() const { return layout_; }
    const std::u16string& key() const { return key_; }
    const ArrowSway& sway() const { return sway_; }
    const HintTarget& target() const { return target_; }
    // The point the window is about (its centre for a window without an arrow).
    float targetX() const { return target_.x; }
    float targetY() const { return target_.y; }

    // The text of a titles key.
    std::u16string textOf(std::u16string_view key) const;

private:
    void collect(HintScene& out) const;
    void show();

    TutorialHintView& view_;
    TutorialServices services_;
    const HintSceneSource* scene_;
    HintWindowLayout layout_;
    std::u16string key_;
    std::u16string text_;
    ArrowSway sway_;
    HintTarget target_;
    std::vector<HintCircle> shownChain_;
    bool shown_ = false;
};

} // namespace lv
