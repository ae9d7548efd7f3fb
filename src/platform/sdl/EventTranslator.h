#pragma once
// Turns SDL events into WindowListener calls: activation, display-mode requests,
// virtual-key codes (VirtualKeys.h) each followed by the character it types, and mouse
// presses with double clicks. No SDL call is made here, so the rules can be fed with
// built events (EventTranslatorTest pins every sequence).
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <SDL_events.h>
#include <bitset>
#include <cstdint>

namespace lv {

// What the translator needs from the window it serves.
class EventTranslatorHost {
public:
    virtual ~EventTranslatorHost() = default;
    // Whether the window system already gave us the keyboard (a press can arrive
    // before the focus event).
    virtual bool hasInputFocus() const { return false; }
};

class EventTranslator {
public:
    enum class Result { Handled, Ignored, Close };

    // closeEventType: the registered user event that postClose sends (0 = none).
    EventTranslator(WindowListener& listener, EventTranslatorHost* host = nullptr,
                    uint32_t closeEventType = 0);

    // Delivers one event. Close comes back exactly once, after onClose; the window
    // then destroys itself. Events after that are ignored.
    Result translate(const SDL_Event& event);

    bool closing() const { return closing_; }
    bool active() const { return active_; }
    // False after the pointer left the window (used where no global pointer exists).
    bool pointerInside() const { return pointerInside_; }
    // Key state by virtual-key code, as of the last event delivered.
    bool keyDown(uint32_t virtualKey) const;
    bool shiftDown() const { return keyDown(VK_SHIFT); }
    bool controlDown() const { return keyDown(VK_CONTROL); }
    bool altDown() const { return keyDown(VK_MENU); }

private:
    Result onWindowEvent(const SDL_WindowEvent& event);
    Result onKey(const SDL_KeyboardEvent& event, bool down);
    Result onText(const SDL_TextInputEvent& event);
    Result onButton(const SDL_MouseButtonEvent& event, bool down);
    Result close();
    void activateForClick();
    void clearKeys();

    WindowListener& listener_;
    EventTranslatorHost* host_;
    uint32_t closeEventType_;
    bool closing_ = false;
    bool active_ = false;
    bool pointerInside_ = true;
    std::bitset<256> keys_;
    unsigned sides_ = 0; // left and right modifier keys held
    // Physical keys whose press was taken by the system combination rules, so that
    // their release is not delivered either.
    std::bitset<SDL_NUM_SCANCODES> swallowed_;
};

// Asynchronous key state as seen by the most recently created translator. The game
// only ever runs one.
void setKeyStateSource(const EventTranslator* translator);

} // namespace lv
