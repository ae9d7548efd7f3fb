#include "platform/sdl/EventTranslator.h"

#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/KeyMap.h"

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
        listener_.onMouseMove(event.motion.x, event.motion.y);
        return Result::Handled;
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
        listener_.onActivate();
        return Result::Handled;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys released while another window has the keyboard never reach us.
        clearKeys();
        active_ = false;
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
