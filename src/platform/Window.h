#pragma once
// The one top-level window. Events arrive with the semantics the game was written
// against (activation, key codes, characters, mouse in client pixels); no SDL type
// appears here.
#include <cstdint>
#include <string>

namespace lv {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onCreate() {}
    virtual void onClose() {}
    virtual void onDestroy() {}
    virtual void onSize(int /*width*/, int /*height*/, bool /*maximized*/, bool /*minimized*/) {}
    virtual void goFullscreen() {}
    virtual void toggleFullscreen() {}
    virtual bool isFullscreen() const = 0;
    virtual void onKeyDown(uint32_t /*virtualKey*/) {}
    virtual void onKeyUp(uint32_t /*virtualKey*/) {}
    virtual void onChar(char16_t /*character*/, uint32_t /*flags*/) {}
    virtual void onDoubleClick(int /*x*/, int /*y*/) {}
    virtual void onLButtonDown(int /*x*/, int /*y*/) {}
    virtual void onLButtonUp(int /*x*/, int /*y*/) {}
    virtual void onRButtonDown(int /*x*/, int /*y*/) {}
    virtual void onRButtonUp(int /*x*/, int /*y*/) {}
    virtual void onMouseMove(int /*x*/, int /*y*/) {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onIdle() {}
};

} // namespace lv
