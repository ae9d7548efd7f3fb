#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <memory>
#include <string>

namespace lv {

// A box with two looks (frames 0 clear and 1 checked of the check box sheet) and a
// caption whose left edge sits at an offset from the box's centre, so the captions of
// boxes in one column line up however long they are. Only the box takes clicks.
class mGUICheckbox : public mGUIWidget {
public:
    mGUICheckbox(GUIWindow* window, float x, float y, bool checked, int fontId, std::u16string_view caption,
                 float captionOffsetX, float captionOffsetY);

    bool isValid() const override { return sprites_[0] && sprites_[1]; }
    bool isPointerTarget() const override { return true; }
    void onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void draw(float dt) override;
    // Activating toggles as a click does.
    bool focusable() const override { return true; }
    void activate() override;
    // The focus marks take the caption in.
    int32_t focusRight() const override;

    bool checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    Sprite2D& shown() { return *sprites_[checked_ ? 1 : 0]; }
    const TextMesh& caption() const { return caption_; }

private:
    void toggle();
    std::unique_ptr<Sprite2D> sprites_[2];
    TextMesh caption_;
    uint32_t captionColour_ = 0xFFFFFFFFu;
    bool checked_;
    bool armed_ = false;
    // Where the caption ends, from the box's centre.
    float captionRight_ = 0.0f;
};

} // namespace lv
