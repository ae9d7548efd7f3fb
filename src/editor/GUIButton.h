#pragma once
// Buttons of the editor column: the plain clickable area, the captioned button with a
// rounded frame, the check box. A press that leaves the button is cancelled.
#include "editor/GUIElement.h"

#include <functional>

namespace lv {

class GUIButton : public GUIElement, public MouseListener {
public:
    GUIButton(GUIFrame* parent, int width, int height);

    void setPosition(int newX, int newY) override;
    void moveBy(int dx, int dy) override;
    void onLButtonDown(int px, int py) override;
    void onLButtonUp(int px, int py) override;
    void onMouseLeave() override;
    virtual void onClick();
    // After every position change (icons move their pictures with it).
    virtual void onLayout() {}

    bool pressed() const { return pressed_; }
    std::function<void()> clicked;

private:
    bool pressed_ = false;
};

class GUIButtonWC : public GUIButton {
public:
    GUIButtonWC(GUIFrame* parent, const EditorFont& font, std::u16string caption = u"Randomize");
    void draw(EditorCanvas& canvas, float dt) override;

private:
    const EditorFont& font_;
    std::u16string caption_;
};

class GUICheckBox : public GUIButton {
public:
    GUICheckBox(const EditorFont& font, GUIFrame* parent, std::u16string caption);
    void draw(EditorCanvas& canvas, float dt) override;
    void onClick() override;
    bool checked() const { return checked_; }
    void setChecked(bool c) { checked_ = c; }
    const std::u16string& caption() const { return caption_; }

private:
    const EditorFont& font_;
    std::u16string caption_;
    bool checked_ = true;
};

} // namespace lv
