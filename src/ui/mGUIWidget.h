#pragma once
// Base of every in-game widget: a box in logical pixels that its window hit-tests and
// draws once per frame. A point is inside only when strictly within the box, so two
// widgets sharing an edge never both take a click on it.
#include <cstddef>
#include <cstdint>

namespace lv {

class Font;
class GUIWindow;
class mGUIWidgetEventListener;
class Sprite2D;
class SpriteLayer;
class TextMesh;

class mGUIWidget {
public:
    // The window gives the sprite layers; the widget still has to be added to it.
    explicit mGUIWidget(GUIWindow* window) : window_(window) {}
    virtual ~mGUIWidget() = default;
    mGUIWidget(const mGUIWidget&) = delete;
    mGUIWidget& operator=(const mGUIWidget&) = delete;

    virtual void onMouseDown(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void onMouseUp(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void onMouseMove(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual bool wantsCapture(int x, int y) {
        (void)x;
        (void)y;
        return false;
    }
    virtual void onDrag(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void onRelease(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void onMouseEnter() {}
    virtual void onMouseLeave() {}
    virtual bool isValid() const { return true; }
    // Something to click: a controller's d-pad stops the pointer on it.
    virtual bool isPointerTarget() const { return false; }
    // Keyboard use: a widget that answers true here is reached with Tab and the arrow
    // keys, shows that it has the focus, and Space or Enter on it does what a click does.
    virtual bool focusable() const { return false; }
    virtual void activate() {}
    // False for a focusable widget that has nothing to press (a list, a slider): Enter
    // on it presses the window's default button instead.
    virtual bool takesPress() const { return true; }
    // A control switched off for now (a button waiting for its price): a key that names
    // it does nothing.
    virtual bool disabled() const { return false; }
    // Where the window puts its focus marks: beside the span from focusLeft to
    // focusRight, at the height focusY (the box's middle).
    virtual int32_t focusLeft() const { return left_; }
    virtual int32_t focusRight() const { return right_; }
    virtual float focusY() const { return float(top_ + bottom_) * 0.5f; }
    // An arrow key on the focused widget: -1 left or up, +1 right or down, vertical
    // telling the two apart. True when the widget used it (a slider moves its knob);
    // otherwise the arrow moves the focus on.
    virtual bool onStep(int direction, bool vertical) {
        (void)direction;
        (void)vertical;
        return false;
    }
    // Advances animations by dt seconds and submits sprites and text.
    virtual void draw(float dt) = 0;

    bool contains(int x, int y) const { return left_ < x && x < right_ && top_ < y && y < bottom_; }
    int32_t left() const { return left_; }
    int32_t top() const { return top_; }
    int32_t right() const { return right_; }
    int32_t bottom() const { return bottom_; }
    void setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t id() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    GUIWindow* window() const { return window_; }
    void setWindow(GUIWindow* window) { window_ = window; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool hovered() const { return hovered_; }
    void setHovered(bool hovered) { hovered_ = hovered; }
    bool focused() const { return focused_; }
    // The window moves the focus; the widget redraws itself as focused or not.
    void setFocused(bool focused) {
        if (focused_ != focused) {
            focused_ = focused;
            onFocusChanged();
        }
    }

protected:
    uint32_t spriteLayerIndex() const;
    uint32_t textLayerIndex() const;
    SpriteLayer* textLayer() const;
    SpriteLayer* spriteLayer() const;
    mGUIWidgetEventListener* listener() const;
    void notifyClick();
    void notifyValueChanged(float value);
    // Bounds = the sprite's centre minus / plus its half size, as integers.
    void boundsFromSprite(const Sprite2D& sprite);
    virtual void onFocusChanged() {}

    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 0;
    int32_t bottom_ = 0;
    int32_t id_ = -1;
    GUIWindow* window_;
    bool hidden_ = false;
    bool hovered_ = false;
    bool focused_ = false;
};

// Widget helpers shared by the catalogue.
namespace gui {

// A registry font, or null.
const Font* font(int fontId);
// Alpha 0 and fade speed 2: opaque in half a second.
void fadeIn(Sprite2D& sprite);
// Every text vertex takes the colour when the first one differs.
void followColour(TextMesh& text, uint32_t colour);
// Text follows its sprite: the text's own colour times the sprite's, so captions fade
// and tint with their sprite and a plain white sprite leaves the font's ink as it is.
void followColour(TextMesh& text, uint32_t textColour, uint32_t spriteColour);
// Per channel a x b / 255.
uint32_t modulate(uint32_t a, uint32_t b);
// The mesh (centred on (0, 0) when built) moved to centre on (x, y).
void placeText(TextMesh& text, const Font& font, float scale, const char16_t* text16, size_t length, float x,
               float y);
// Where the ink of a mesh's last character ends / of its first begins.
float inkRight(const TextMesh& mesh, const Font& font, char16_t last);
float inkLeft(const TextMesh& mesh, const Font& font, char16_t first);

} // namespace gui

} // namespace lv
