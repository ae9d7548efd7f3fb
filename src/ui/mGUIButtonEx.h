#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <memory>
#include <string>

namespace lv {

// A button with three looks (normal, hover, pressed: the first frames of rows r, r + 1
// and r + 2 of an interface sheet), a caption, and the hover and click sounds.
class mGUIButtonEx : public mGUIWidget {
public:
    enum class Look { Normal = 0, Hover = 1, Pressed = 2 };

    // (x, y) is the button's centre; the caption is centred on the box's centre plus
    // the offset. An empty caption draws no text.
    mGUIButtonEx(GUIWindow* window, int sheetId, uint32_t row, float x, float y, int fontId,
                 std::u16string_view caption, float captionOffsetX = 0.0f, float captionOffsetY = 0.0f);

    bool isValid() const override { return sprites_[0] != nullptr; }
    bool isPointerTarget() const override { return true; }
    void onMouseEnter() override;
    void onMouseLeave() override;
    void onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void draw(float dt) override;
    // The focus shows the hover look; a disabled button takes no focus.
    bool focusable() const override { return enabled_; }
    bool disabled() const override { return !enabled_; }
    void activate() override;

    // A disabled button stays silent, does not react to the mouse and is drawn greyed
    // and faint, so that the player sees it would do nothing.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    Look look() const { return look_; }
    // Every look takes the colour (and with it the caption).
    void setColour(uint32_t argb);
    // What a look's colour becomes while the button is disabled.
    static uint32_t disabledColour(uint32_t argb);
    const Sprite2D& sprite(Look look) const { return *sprites_[int(look)]; }
    const TextMesh& caption() const { return caption_; }

protected:
    void onFocusChanged() override;

private:
    void show(Look look);

    std::unique_ptr<Sprite2D> sprites_[3];
    TextMesh caption_;
    uint32_t captionColour_ = 0xFFFFFFFFu;
    Look look_ = Look::Normal;
    bool enabled_ = true;
};

} // namespace lv
