#pragma once
// A palette icon of the editor column: a registry picture that grows by 1.1 under the
// pointer, clickable like a button. Colour icons the board does not allow are crossed
// out by a red X and do not grow, but still react to clicks.
#include "board/BoardSprite.h"
#include "editor/GUIButton.h"

namespace lv {

class GUIIcon : public GUIButton {
public:
    GUIIcon(GUIFrame* parent, int width, int height, const BoardSprite& picture);

    void onLayout() override;
    void onMouseEnter() override;
    void onMouseLeave() override;
    void update(BoardCanvas& sprites) override;
    // The red X of a crossed-out icon.
    void drawMark(EditorCanvas& canvas) const;
    // The frame around the icon of the current tool.
    void drawSelection(EditorCanvas& canvas) const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    const BoardSprite& picture() const { return picture_; }
    int centreX() const { return (rectLeft + rectRight) / 2; }
    int centreY() const { return (rectTop + rectBottom) / 2; }

private:
    BoardSprite picture_;
    bool enabled_ = true;
    bool grown_ = false;
};

} // namespace lv
