#pragma once
// The one hint window of a tutorial: its text, its layout around a target and the
// arrow's sway, shown through the view. Hiding is left to the owner's end.
#include "tutorial/HintLayout.h"

#include <string>

namespace lv {

class HintWindow {
public:
    explicit HintWindow(TutorialHintView& view);
    // Text of a titles key (the key itself when the table lacks it) pointed at from a
    // corner around target + offset. False when no corner fits the screen.
    bool pointAt(std::u16string_view key, float tx, float ty, float ox, float oy);
    // Text already looked up (formatted keys such as "%s_desc").
    bool pointAtText(std::u16string_view key, std::u16string_view text, float tx, float ty, float ox,
                     float oy);
    void centreOn(std::u16string_view key, float x, float y);
    void update(float dt);
    void hide();

    bool shown() const { return shown_; }
    const HintWindowLayout& layout() const { return layout_; }
    const std::u16string& key() const { return key_; }
    const ArrowSway& sway() const { return sway_; }

    // The text of a titles key, or the key when there is no table entry.
    static std::u16string textOf(std::u16string_view key);

private:
    TutorialHintView& view_;
    HintWindowLayout layout_;
    std::u16string key_;
    ArrowSway sway_;
    bool shown_ = false;
};

} // namespace lv
