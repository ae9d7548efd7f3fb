#pragma once
// Turns SDL events into WindowListener calls: activation, display-mode requests,
// virtual-key codes (VirtualKeys.h) each followed by the character it types, and mouse
// presses with double clicks. No SDL call is made here, so the rules can be fed with
// built events (EventTranslatorTest pins every sequence).
#include "platform/PadPointer.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <SDL_events.h>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace lv {

// What the translator needs from the window it serves.
class EventTranslatorHost {
public:
    virtual ~EventTranslatorHost() = default;
    // Whether the window system already gave us the keyboard (a press can arrive
    // before the focus event).
    virtual bool hasInputFocus() const { return false; }
    // A game controller was plugged in (SDL's device index) or out (its instance id).
    virtual void openController(int /*deviceIndex*/) {}
    virtual void closeController(int32_t /*instanceId*/) {}
    // Moves the system pointer; the window system reports the move as a mouse motion.
    virtual void warpPointer(int /*x*/, int /*y*/) {}
    virtual void clientSize(int& width, int& height) const {
        width = 800;
        height = 600;
    }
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

    // Game controllers: the left stick glides the pointer, the d-pad steps it between
    // the screen's targets, A is the left button, B is Esc and Start the screen's
    // padStartKey. Moves the pointer by the sticks held since the last call, and repeats
    // the step of a d-pad held down (the window calls it once per frame with its tick
    // count in milliseconds).
    void advancePads(uint32_t nowMs);
    static constexpr float kStepRepeatDelay = 0.4f;
    static constexpr float kStepRepeatPeriod = 0.15f;
    // A controller moved the pointer last, not the mouse.
    bool controllerInUse() const { return padInUse_; }

private:
    Result onWindowEvent(const SDL_WindowEvent& event);
    Result onKey(const SDL_KeyboardEvent& event, bool down);
    Result onText(const SDL_TextInputEvent& event);
    Result onButton(const SDL_MouseButtonEvent& event, bool down);
    Result close();
    void activateForClick();
    void clearKeys();
    Result onPadButton(const SDL_ControllerButtonEvent& event, bool down);
    Result onPadAxis(const SDL_ControllerAxisEvent& event);
    Result onPadRemoved(int32_t instance);
    void onMouseMotion(const SDL_MouseMotionEvent& event);
    void setPadInUse(bool inUse);
    void movePointerTo(int x, int y);
    void step(int dx, int dy);
    PadStick& stick(int32_t instance);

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

    struct Pad {
        int32_t instance;
        PadStick stick;
    };
    std::vector<Pad> pads_;
    bool padInUse_ = false;
    // Another window has the keyboard: controllers are that window's. Headless drivers
    // never give the focus, so only a focus loss counts.
    bool background_ = false;
    bool pointerKnown_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
    float carryX_ = 0.0f;
    float carryY_ = 0.0f;
    uint32_t lastAdvanceMs_ = 0;
    bool advanced_ = false;
    // The pointer's last warps: their motion events come back later and are ours, not
    // the mouse's.
    std::array<PointerPoint, 8> warps_{};
    size_t warpCount_ = 0;
    size_t warpNext_ = 0;
    // The controller holding the left button down (-1 = none), and the key Start and B
    // pressed, released with their button.
    int32_t leftHeldBy_ = -1;
    uint32_t startKey_ = 0;
    bool escapeHeld_ = false;
    // A d-pad direction held down steps again after a delay, then at a steady pace.
    int heldDx_ = 0;
    int heldDy_ = 0;
    float heldFor_ = 0.0f;
    float nextRepeat_ = 0.0f;
};

// Asynchronous key state as seen by the most recently created translator. The game
// only ever runs one.
void setKeyStateSource(const EventTranslator* translator);

} // namespace lv
