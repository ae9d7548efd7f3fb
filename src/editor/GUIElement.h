/*
 * Base types of the toolkit. GUIElement carries position and size for the sizers; MouseListener
 * and KeyboardListener are separate interfaces, so a widget inherits just the input it needs. The
 * listener's rectangle is independent of the element's size: widgets must update it themselves
 * when they move.
 */
#pragma once
// The editor column's retained toolkit: elements stacked by sizers, drawn every frame
// onto the software canvas, mouse and keyboard routed by frames. Integer screen pixels.
#include <cstdint>
#include <string>
#include <string_view>

namespace lv {

class BoardCanvas;
class EditorCanvas;
class EditorFont;
class GUIFrame;

class GUIElement {
public:
    GUIElement(int width = 0, int height = 0) : width(width), height(height) {}
    virtual ~GUIElement() = default;
    // Sizers and frames hold elements by address, so copies are ruled out.
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    virtual void draw(EditorCanvas& canvas, float dt);
    // Per frame, before drawing: elements with pictures submit their sprites.
    virtual void update(BoardCanvas& sprites);
    virtual void setPosition(int newX, int newY);
    virtual void moveBy(int dx, int dy);

    int x = 0;
    int y = 0;
    // A sizer reads the size when it places the element; later changes need a new layout.
    int width;
    int height;
};

class MouseListener {
public:
    virtual ~MouseListener() = default;
    // Both edges count as inside, so neighbours sharing an edge both contain it.
    bool contains(int px, int py) const {
        return rectLeft <= px && px <= rectRight && rectTop <= py && py <= rectBottom;
    }
    virtual void onMouseMove(int, int) {}
    // An override must keep hovered up to date: frames compare it with contains() to detect
    // entering and leaving.
    virtual void onMouseEnter() { hovered = true; }
    virtual void onMouseLeave() { hovered = false; }
    virtual void onLButtonDown(int, int) {}
    virtual void onLButtonUp(int, int) {}
    virtual void onRButtonDown(int, int) {}
    virtual void onFocus() {}
    virtual void onBlur() {}

    int rectLeft = 0;
    int rectTop = 0;
    int rectRight = 0;
    int rectBottom = 0;
    bool hovered = false;
};

class KeyboardListener {
public:
    virtual ~KeyboardListener() = default;
    virtual void onKeyDown(uint32_t) {}
    virtual void onKeyUp(uint32_t) {}
    virtual void onChar(char16_t) {}
};

// Empty space in a stack: just a size.
class GUISpacer : public GUIElement {
public:
    GUISpacer(int width, int height) : GUIElement(width, height) {}
};

class GUIStaticText : public GUIElement {
public:
    GUIStaticText(std::u16string text, const EditorFont& font);
    void draw(EditorCanvas& canvas, float dt) override;
    const std::u16string& text() const { return text_; }

private:
    std::u16string text_;
    const EditorFont& font_;
};

} // namespace lv
