#include "platform/sdl/EventTranslator.h"

#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/KeyMap.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lv {
namespace {

const EventTranslator* g_keySource = nullptr;

// The low word of the key message flags: a repeat count of one; bit 30 marks a key
// that was already down (auto-repeat).
uint32_t charFlags(bool repeat) {
    return 1u | (repeat ? (1u << 30) : 0u);
}

enum : unsigned {
    kLeftShift = 1,
    kRightShift = 2,
    kLeftControl = 4,
    kRightControl = 8,
    kLeftAlt = 16,
    kRightAlt = 32,
};

unsigned modifierSide(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LSHIFT:
        return kLeftShift;
    case SDLK_RSHIFT:
        return kRightShift;
    case SDLK_LCTRL:
        return kLeftControl;
    case SDLK_RCTRL:
        return kRightControl;
    case SDLK_LALT:
        return kLeftAlt;
    case SDLK_RALT:
        return kRightAlt;
    default:
        return 0;
    }
}

bool isReturn(SDL_Keycode sym) {
    return sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
}

// The control characters a keyboard translator makes from keys that SDL sends no
// text for. 0 = none.
char16_t controlCharacter(const SDL_Keysym& keysym, uint32_t vk, bool control, bool alt) {
    switch (keysym.sym) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    case SDLK_ESCAPE:
        return 0x1B;
    default:
        break;
    }
    if (control && !alt && vk >= 'A' && vk <= 'Z')
        return char16_t(vk - 'A' + 1);
    return 0;
}

} // namespace

void setKeyStateSource(const EventTranslator* translator) {
    g_keySource = translator;
}

bool isKeyDown(uint32_t virtualKey) {
    return g_keySource && g_keySource->keyDown(virtualKey);
}

EventTranslator::EventTranslator(WindowListener& listener, EventTranslatorHost* host, uint32_t closeEventType)
    : listener_(listener), host_(host), closeEventType_(closeEventType) {}

bool EventTranslator::keyDown(uint32_t virtualKey) const {
    return virtualKey < 256 && keys_.test(virtualKey);
}

void EventTranslator::clearKeys() {
    keys_.reset();
    sides_ = 0;
    swallowed_.reset();
    // Controller buttons released meanwhile are not reported either.
    leftHeldBy_ = -1;
    startKey_ = 0;
    escapeHeld_ = false;
    heldDx_ = heldDy_ = 0;
    for (Pad& pad : pads_)
        pad.stick.reset();
}

EventTranslator::Result EventTranslator::translate(const SDL_Event& event) {
    if (closing_)
        return Result::Ignored;
    if (closeEventType_ != 0 && event.type == closeEventType_)
        return close();
    switch (event.type) {
    case SDL_QUIT:
        return close();
    case SDL_WINDOWEVENT:
        return onWindowEvent(event.window);
    case SDL_KEYDOWN:
        return onKey(event.key, true);
    case SDL_KEYUP:
        return onKey(event.key, false);
    case SDL_TEXTINPUT:
        return onText(event.text);
    case SDL_MOUSEMOTION:
        onMouseMotion(event.motion);
        return Result::Handled;
    case SDL_CONTROLLERDEVICEADDED:
        if (host_)
            host_->openController(event.cdevice.which);
        return Result::Handled;
    case SDL_CONTROLLERDEVICEREMOVED:
        return onPadRemoved(event.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
        return background_ ? Result::Ignored : onPadButton(event.cbutton, true);
    case SDL_CONTROLLERBUTTONUP:
        return background_ ? Result::Ignored : onPadButton(event.cbutton, false);
    case SDL_CONTROLLERAXISMOTION:
        // Axes are followed even in the background, so that a stick held while the
        // window comes back is not mistaken for centred.
        return onPadAxis(event.caxis);
    case SDL_MOUSEBUTTONDOWN:
        return onButton(event.button, true);
    case SDL_MOUSEBUTTONUP:
        return onButton(event.button, false);
    default:
        return Result::Ignored;
    }
}

EventTranslator::Result EventTranslator::close() {
    closing_ = true;
    listener_.onClose();
    return Result::Close;
}

EventTranslator::Result EventTranslator::onWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        active_ = true;
        background_ = false;
        listener_.onActivate();
        return Result::Handled;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys released while another window has the keyboard never reach us.
        clearKeys();
        active_ = false;
        background_ = true;
        listener_.onDeactivate();
        return Result::Handled;
    case SDL_WINDOWEVENT_MINIMIZED:
        clearKeys();
        active_ = false;
        listener_.onDeactivate();
        listener_.onSize(0, 0, false, true);
        return Result::Handled;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A maximised window stays a window; its new size follows as a size change.
        return Result::Handled;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        listener_.onSize(event.data1, event.data2, false, false);
        return Result::Handled;
    case SDL_WINDOWEVENT_EXPOSED:
        listener_.onIdle();
        return Result::Handled;
    case SDL_WINDOWEVENT_ENTER:
        pointerInside_ = true;
        return Result::Handled;
    case SDL_WINDOWEVENT_LEAVE:
        pointerInside_ = false;
        return Result::Handled;
    case SDL_WINDOWEVENT_CLOSE:
        return close();
    default:
        return Result::Ignored;
    }
}

EventTranslator::Result EventTranslator::onKey(const SDL_KeyboardEvent& event, bool down) {
    const SDL_Keysym& keysym = event.keysym;
    const uint32_t vk = virtualKeyFromKeysym(keysym);
    const size_t sc = size_t(keysym.scancode) < SDL_NUM_SCANCODES ? size_t(keysym.scancode) : 0;
    // Modifiers are tracked as events are delivered, not as SDL last pumped them;
    // either side of a modifier may still be held when the other is released.
    if (unsigned side = modifierSide(keysym.sym)) {
        sides_ = down ? (sides_ | side) : (sides_ & ~side);
        keys_.set(VK_SHIFT, (sides_ & (kLeftShift | kRightShift)) != 0);
        keys_.set(VK_CONTROL, (sides_ & (kLeftControl | kRightControl)) != 0);
        keys_.set(VK_MENU, (sides_ & (kLeftAlt | kRightAlt)) != 0);
    } else if (vk < 256) {
        keys_.set(vk, down);
    }

    if (vk == VK_MENU)
        return Result::Ignored; // a system key: only its held state matters
    const bool alt = altDown();
    const bool control = controlDown();

    if (!down) {
        if (sc && swallowed_.test(sc)) {
            swallowed_.reset(sc);
            return Result::Ignored;
        }
        if (vk == VK_F10)
            return Result::Ignored;
        listener_.onKeyUp(vk);
        return Result::Handled;
    }

    if (vk == VK_F10 || (alt && !control)) {
        if (sc)
            swallowed_.set(sc);
        if (isReturn(keysym.sym) && alt && !event.repeat) {
            listener_.toggleFullscreen();
            return Result::Handled;
        }
        return Result::Ignored;
    }

    listener_.onKeyDown(vk);
    if (char16_t c = controlCharacter(keysym, vk, control, alt))
        listener_.onChar(c, charFlags(event.repeat != 0));
    return Result::Handled;
}

EventTranslator::Result EventTranslator::onText(const SDL_TextInputEvent& event) {
    // Left Alt+letter is a shortcut, never typing. Ctrl+Alt, and
    // the right Alt key alone, are AltGr: layouts type '@', the euro sign or Polish letters with it.
    if ((sides_ & kLeftAlt) && !controlDown())
        return Result::Ignored;
    const std::u16string text = fromUtf8(std::string_view(event.text));
    for (char16_t unit : text)
        listener_.onChar(unit, charFlags(false));
    return text.empty() ? Result::Ignored : Result::Handled;
}

void EventTranslator::activateForClick() {
    // The focus event may follow the press it was caused by; the game expects to be
    // activated before the click arrives.
    if (!active_ && host_ && host_->hasInputFocus()) {
        active_ = true;
        listener_.onActivate();
    }
}

EventTranslator::Result EventTranslator::onButton(const SDL_MouseButtonEvent& event, bool down) {
    if (down) {
        // The mouse is back in the player's hand.
        pointerX_ = event.x;
        pointerY_ = event.y;
        pointerKnown_ = true;
        setPadInUse(false);
    }
    if (event.button == SDL_BUTTON_LEFT) {
        if (!down) {
            listener_.onLButtonUp(event.x, event.y);
            return Result::Handled;
        }
        activateForClick();
        listener_.onLButtonDown(event.x, event.y);
        // Every second press of a quick series is a double click, so a triple click is a
        // double click and a press (EventTranslatorTest, DoubleAndTripleClick).
        if (event.clicks >= 2 && event.clicks % 2 == 0)
            listener_.onDoubleClick(event.x, event.y);
        return Result::Handled;
    }
    if (event.button == SDL_BUTTON_RIGHT) {
        if (down) {
            activateForClick();
            listener_.onRButtonDown(event.x, event.y);
        } else {
            listener_.onRButtonUp(event.x, event.y);
        }
        return Result::Handled;
    }
    return Result::Ignored; // middle and extra buttons are not used
}

} // namespace lv

namespace lv {

PadStick& EventTranslator::stick(int32_t instance) {
    for (Pad& pad : pads_)
        if (pad.instance == instance)
            return pad.stick;
    pads_.push_back(Pad{instance, PadStick{}});
    return pads_.back().stick;
}

void EventTranslator::setPadInUse(bool inUse) {
    if (padInUse_ == inUse)
        return;
    padInUse_ = inUse;
    if (inUse && !pointerKnown_) {
        // No mouse event yet: the pointer starts in the middle.
        int w = 0, h = 0;
        if (host_)
            host_->clientSize(w, h);
        pointerX_ = w / 2;
        pointerY_ = h / 2;
        pointerKnown_ = true;
    }
    listener_.onControllerInUse(inUse);
}

void EventTranslator::movePointerTo(int x, int y) {
    int w = 0, h = 0;
    if (host_)
        host_->clientSize(w, h);
    if (w > 0 && h > 0) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
    }
    if (x == pointerX_ && y == pointerY_)
        return;
    pointerX_ = x;
    pointerY_ = y;
    warps_[warpNext_] = PointerPoint{x, y};
    warpNext_ = (warpNext_ + 1) % warps_.size();
    warpCount_ = std::min(warpCount_ + 1, warps_.size());
    if (host_)
        host_->warpPointer(x, y);
}

void EventTranslator::onMouseMotion(const SDL_MouseMotionEvent& event) {
    bool ours = false;
    for (size_t i = 0; i < warpCount_ && !ours; ++i) {
        const PointerPoint& warp = warps_[(warpNext_ + warps_.size() - 1 - i) % warps_.size()];
        ours = warp.x == event.x && warp.y == event.y;
    }
    if (ours) {
        // Only the motion of the latest warp says where the pointer is now.
        if (event.x == pointerX_ && event.y == pointerY_)
            warpCount_ = 0;
    } else {
        pointerX_ = event.x;
        pointerY_ = event.y;
        setPadInUse(false);
    }
    pointerKnown_ = true;
    listener_.onMouseMove(event.x, event.y);
}

void EventTranslator::advancePads(uint32_t nowMs) {
    const float dt = advanced_ ? float(uint32_t(nowMs - lastAdvanceMs_)) / 1000.0f : 0.0f;
    lastAdvanceMs_ = nowMs;
    advanced_ = true;
    if (background_)
        return;
    // A long stall (a dragged window, a breakpoint) must not fling the pointer.
    const float elapsed = std::min(dt, 0.1f);
    if (heldDx_ != 0 || heldDy_ != 0) {
        heldFor_ += elapsed;
        for (; heldFor_ >= nextRepeat_; nextRepeat_ += kStepRepeatPeriod)
            step(heldDx_, heldDy_);
    }
    float dx = 0.0f, dy = 0.0f;
    for (Pad& pad : pads_) {
        float x = 0.0f, y = 0.0f;
        pad.stick.advance(elapsed, x, y);
        dx += x;
        dy += y;
    }
    if (dx == 0.0f && dy == 0.0f) {
        carryX_ = carryY_ = 0.0f;
        return;
    }
    setPadInUse(true);
    // The stick's speeds are in the 800 x 600 picture; the window may show it larger.
    int w = 0, h = 0;
    if (host_)
        host_->clientSize(w, h);
    const float scale = w > 0 && h > 0 ? std::min(float(w) / 800.0f, float(h) / 600.0f) : 1.0f;
    carryX_ += dx * scale;
    carryY_ += dy * scale;
    const int mx = int(std::trunc(carryX_));
    const int my = int(std::trunc(carryY_));
    carryX_ -= float(mx);
    carryY_ -= float(my);
    if (mx != 0 || my != 0)
        movePointerTo(pointerX_ + mx, pointerY_ + my);
}

EventTranslator::Result EventTranslator::onPadAxis(const SDL_ControllerAxisEvent& event) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return Result::Ignored;
    PadStick& s = stick(event.which);
    s.setAxis(event.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, event.value);
    return Result::Handled;
}

EventTranslator::Result EventTranslator::onPadButton(const SDL_ControllerButtonEvent& event, bool down) {
    int dx = 0, dy = 0;
    switch (event.button) {
    case SDL_CONTROLLER_BUTTON_A:
        if (down) {
            if (leftHeldBy_ >= 0)
                return Result::Ignored;
            setPadInUse(true);
            leftHeldBy_ = event.which;
            activateForClick();
            listener_.onLButtonDown(pointerX_, pointerY_);
        } else {
            if (leftHeldBy_ != event.which)
                return Result::Ignored;
            leftHeldBy_ = -1;
            listener_.onLButtonUp(pointerX_, pointerY_);
        }
        return Result::Handled;
    case SDL_CONTROLLER_BUTTON_B:
        if (down == escapeHeld_)
            return Result::Ignored;
        escapeHeld_ = down;
        if (down) {
            setPadInUse(true);
            listener_.onKeyDown(VK_ESCAPE);
            listener_.onChar(0x1B, charFlags(false));
        } else {
            listener_.onKeyUp(VK_ESCAPE);
        }
        return Result::Handled;
    case SDL_CONTROLLER_BUTTON_START:
        if (down) {
            if (startKey_ != 0)
                return Result::Ignored;
            setPadInUse(true);
            startKey_ = listener_.padStartKey();
            listener_.onKeyDown(startKey_);
            if (startKey_ == VK_RETURN || startKey_ == VK_ESCAPE)
                listener_.onChar(startKey_ == VK_RETURN ? 0x0D : 0x1B, charFlags(false));
        } else {
            if (startKey_ == 0)
                return Result::Ignored;
            listener_.onKeyUp(startKey_);
            startKey_ = 0;
        }
        return Result::Handled;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        dy = -1;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        dy = 1;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        dx = -1;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        dx = 1;
        break;
    default:
        return Result::Ignored;
    }
    if (!down) {
        if (dx == heldDx_ && dy == heldDy_)
            heldDx_ = heldDy_ = 0;
        return Result::Handled;
    }
    setPadInUse(true);
    heldDx_ = dx;
    heldDy_ = dy;
    heldFor_ = 0.0f;
    nextRepeat_ = kStepRepeatDelay;
    step(dx, dy);
    return Result::Handled;
}

void EventTranslator::step(int dx, int dy) {
    int x = pointerX_, y = pointerY_;
    if (listener_.padStepTarget(pointerX_, pointerY_, dx, dy, x, y))
        movePointerTo(x, y);
}

EventTranslator::Result EventTranslator::onPadRemoved(int32_t instance) {
    pads_.erase(
        std::remove_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; }),
        pads_.end());
    // What the controller held is let go, as a mouse button would be.
    if (leftHeldBy_ == instance) {
        leftHeldBy_ = -1;
        listener_.onLButtonUp(pointerX_, pointerY_);
    }
    if (host_)
        host_->closeController(instance);
    return Result::Handled;
}

} // namespace lv
