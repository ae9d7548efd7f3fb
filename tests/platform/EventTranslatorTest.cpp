// The translator fed with hand-built SDL events: no SDL_Init, no window.
#include "platform/sdl/EventTranslator.h"
#include "platform/VirtualKeys.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lv {
namespace {

// Writes every call down as a short text, so one comparison of two lists checks which calls came,
// with what arguments and in what order.
class RecordingListener : public WindowListener {
public:
    std::vector<std::string> calls;

    // The window is reported as not fullscreen in all cases. That includes the maximise case,
    // whose expected size call carries no " max" mark.
    bool isFullscreen() const override { return false; }
    void onClose() override { calls.push_back("close"); }
    void onSize(int w, int h, bool maximized, bool minimized) override {
        calls.push_back(fmt("size %d,%d%s%s", w, h, maximized ? " max" : "", minimized ? " min" : ""));
    }
    void toggleFullscreen() override { calls.push_back("toggleFullscreen"); }
    void onKeyDown(uint32_t vk) override { calls.push_back(fmt("down %02X", vk)); }
    void onKeyUp(uint32_t vk) override { calls.push_back(fmt("up %02X", vk)); }
    // The second argument is not recorded, so these tests say nothing about its value.
    void onChar(char16_t c, uint32_t) override { calls.push_back(fmt("char %04X", unsigned(c))); }
    void onDoubleClick(int x, int y) override { calls.push_back(fmt("dbl %d,%d", x, y)); }
    void onLButtonDown(int x, int y) override { calls.push_back(fmt("ldown %d,%d", x, y)); }
    void onLButtonUp(int x, int y) override { calls.push_back(fmt("lup %d,%d", x, y)); }
    void onRButtonDown(int x, int y) override { calls.push_back(fmt("rdown %d,%d", x, y)); }
    void onRButtonUp(int x, int y) override { calls.push_back(fmt("rup %d,%d", x, y)); }
    void onMouseMove(int x, int y) override { calls.push_back(fmt("move %d,%d", x, y)); }
    void onActivate() override { calls.push_back("activate"); }
    void onDeactivate() override { calls.push_back("deactivate"); }
    void onIdle() override { calls.push_back("idle"); }

private:
    // Anything beyond 63 characters would be cut off by snprintf. The texts made here are far
    // shorter; a longer format would need a larger buffer.
    template <class... A> static std::string fmt(const char* f, A... a) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), f, a...);
        return buf;
    }
};

class FakeHost : public EventTranslatorHost {
public:
    // Stands for the answer the window system would give at the moment of a click. It can differ
    // from the focus events sent so far, which is what the click cases use.
    bool focus = false;
    bool hasInputFocus() const override { return focus; }
};

// SDL leaves the numbers from SDL_USEREVENT upwards to the application. The translator is told
// this one in its constructor, so the test and the translator must use the same value.
constexpr uint32_t kCloseEvent = SDL_USEREVENT + 3;

// SDL_Event is a union, so it is cleared as a whole before the fields for one event type are set.
// The modifier field of the key stays zero: a case that needs Alt or Ctrl held must send that
// key's own press first, as a keyboard would.
SDL_Event key(bool down, SDL_Keycode sym, SDL_Scancode sc, uint8_t repeat = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    return e;
}
SDL_Event down(SDL_Keycode sym, SDL_Scancode sc, uint8_t repeat = 0) {
    return key(true, sym, sc, repeat);
}
SDL_Event up(SDL_Keycode sym, SDL_Scancode sc) {
    return key(false, sym, sc);
}

SDL_Event text(const char* utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds. The last byte stays zero from the memset,
    // so the text is terminated even when it is cut.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

// The click count comes from the caller, as SDL would supply it with a real press. No timing is
// involved, so a double click is simply a press with a count of 2.
SDL_Event button(bool pressed, uint8_t which, int x, int y, uint8_t clicks = 1) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The two numbers carry the new width and height for a size change. The other window events used
// here leave them at zero.
SDL_Event window(SDL_WindowEventID id, int d1 = 0, int d2 = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_WINDOWEVENT;
    e.window.event = uint8_t(id);
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

// For events whose type says everything, here SDL_QUIT and the posted close event.
SDL_Event plain(uint32_t type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    return e;
}

// One script of events with the complete list of calls it must cause. An empty list means that the
// events must be swallowed without any call.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
    bool hostHasFocus = false;
};

const SDL_Event kAltDown = down(SDLK_LALT, SDL_SCANCODE_LALT);
const SDL_Event kAltUp = up(SDLK_LALT, SDL_SCANCODE_LALT);
const SDL_Event kCtrlDown = down(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
const SDL_Event kReturnDown = down(SDLK_RETURN, SDL_SCANCODE_RETURN);
const SDL_Event kReturnUp = up(SDLK_RETURN, SDL_SCANCODE_RETURN);

// Key calls carry Windows virtual key codes in hex, and characters carry UTF-16 units. Ctrl+S
// gives "down 11", "down 53" and then character 0013, because a control character keeps the low
// five bits of the letter: 0x53 & 0x1F = 0x13. Keys made under Alt vanish together with their
// text, but text typed with Ctrl+Alt or with the right Alt key gets through, since many layouts
// need AltGr for characters. A key pressed under Alt stays dropped until its release, even if Alt
// goes up first.
std::vector<Case> cases() {
    // Two rows are worth tracing. Left presses with counts 1 to 4 each give "ldown", and the even
    // counts 2 and 4 add "dbl" after it, so four quick clicks make two double clicks. In the text
    // row the bytes F0 9F 98 80 are U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits
    // 0x3D give D83D and whose lower ten bits 0x200 give DE00, so one character arrives as two
    // calls.
    return {
        {"AltEnterTogglesOnceAndReachesNothingElse",
         {kAltDown, kReturnDown, down(SDLK_RETURN, SDL_SCANCODE_RETURN, 1), kReturnUp, kAltUp},
         {"toggleFullscreen"}},
        {"AltKeypadEnterToggles",
         {down(SDLK_RALT, SDL_SCANCODE_RALT), down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)},
         {"toggleFullscreen"}},
        {"PlainEnterIsKeyAndCarriageReturn", {kReturnDown, kReturnUp}, {"down 0D", "char 000D", "up 0D"}},
        {"OtherAltCombinationsAndTheirTextAreDropped",
         {kAltDown, down(SDLK_f, SDL_SCANCODE_F), text("f"), up(SDLK_f, SDL_SCANCODE_F), kAltUp},
         {}},
        {"KeyReleasedAfterAltKeepsBeingDropped",
         {kAltDown, down(SDLK_x, SDL_SCANCODE_X), kAltUp, up(SDLK_x, SDL_SCANCODE_X),
          down(SDLK_x, SDL_SCANCODE_X)},
         {"down 58"}},
        {"CtrlAltTextIsTyped", {kCtrlDown, kAltDown, text("@")}, {"down 11", "char 0040"}},
        {"RightAltIsAltGrForText",
         {down(SDLK_RALT, SDL_SCANCODE_RALT), down(SDLK_a, SDL_SCANCODE_A), text("\xC4\x85")},
         {"char 0105"}},
        {"F10IsASystemKey", {down(SDLK_F10, SDL_SCANCODE_F10), up(SDLK_F10, SDL_SCANCODE_F10)}, {}},
        {"FunctionKeys",
         {down(SDLK_F2, SDL_SCANCODE_F2), down(SDLK_F11, SDL_SCANCODE_F11), down(SDLK_F13, SDL_SCANCODE_F13)},
         {"down 71", "down 7A", "down 7C"}},
        {"BackspaceIsKeyThenCharacter",
         {down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), up(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)},
         {"down 08", "char 0008", "up 08"}},
        {"EscapeAndTabMakeCharacters",
         {down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), down(SDLK_TAB, SDL_SCANCODE_TAB)},
         {"down 1B", "char 001B", "down 09", "char 0009"}},
        {"CtrlLetterMakesControlCharacter",
         {kCtrlDown, down(SDLK_s, SDL_SCANCODE_S)},
         {"down 11", "down 53", "char 0013"}},
        {"ShiftIsVkShiftEitherSide",
         {down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), down(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT),
          up(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT)},
         {"down 10", "down 10", "up 10"}},
        {"UnmappedKeyStillArrives", {down(SDLK_MUTE, SDL_SCANCODE_MUTE)}, {"down FF"}},
        {"LettersByPositionOnNonLatinLayout",
         // A Cyrillic layout reports U+044B for the physical S key.
         {kCtrlDown, down(SDL_Keycode(0x044B), SDL_SCANCODE_S)},
         {"down 11", "down 53", "char 0013"}},
        {"OtherLayoutsByPosition",
         // AZERTY's digit row types '&'; a Cyrillic layout puts a letter on the '[' key.
         {down(SDLK_AMPERSAND, SDL_SCANCODE_1), down(SDL_Keycode(0x0445), SDL_SCANCODE_LEFTBRACKET),
          down(SDLK_COMMA, SDL_SCANCODE_M)},
         {"down 31", "down DB", "down BC"}},
        {"DigitsAndEditingKeys",
         {down(SDLK_7, SDL_SCANCODE_7), down(SDLK_DELETE, SDL_SCANCODE_DELETE),
          down(SDLK_HOME, SDL_SCANCODE_HOME), down(SDLK_KP_3, SDL_SCANCODE_KP_3)},
         {"down 37", "down 2E", "down 24", "down 63"}},
        {"Utf8TextBecomesUtf16Units",
         {text("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
         {"char 00E9", "char 20AC", "char D83D", "char DE00"}},
        {"DoubleAndTripleClick",
         {button(true, SDL_BUTTON_LEFT, 5, 6, 1), button(false, SDL_BUTTON_LEFT, 5, 6, 1),
          button(true, SDL_BUTTON_LEFT, 5, 6, 2), button(false, SDL_BUTTON_LEFT, 5, 6, 2),
          button(true, SDL_BUTTON_LEFT, 5, 6, 3), button(true, SDL_BUTTON_LEFT, 5, 6, 4)},
         {"ldown 5,6", "lup 5,6", "ldown 5,6", "dbl 5,6", "lup 5,6", "ldown 5,6", "ldown 5,6", "dbl 5,6"}},
        {"RightDoubleClickIsAPlainPress",
         {button(true, SDL_BUTTON_RIGHT, 1, 2, 1), button(false, SDL_BUTTON_RIGHT, 1, 2, 1),
          button(true, SDL_BUTTON_RIGHT, 1, 2, 2)},
         {"rdown 1,2", "rup 1,2", "rdown 1,2"}},
        {"MiddleButtonIgnoredMotionDelivered",
         {button(true, SDL_BUTTON_MIDDLE, 1, 1), motion(799, 0)},
         {"move 799,0"}},
        {"FocusLostAndGained",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"deactivate", "activate"}},
        {"MinimiseDeactivatesFirst", {window(SDL_WINDOWEVENT_MINIMIZED)}, {"deactivate", "size 0,0 min"}},
        {"MaximiseKeepsAWindowOfTheNewSize",
         {window(SDL_WINDOWEVENT_MAXIMIZED), window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1053)},
         {"size 1920,1053"}},
        {"ExposedRunsAFrame", {window(SDL_WINDOWEVENT_EXPOSED)}, {"idle"}},
        {"SizeChanged", {window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 1024)}, {"size 1280,1024"}},
        {"ClickIntoInactiveWindowActivatesFirst",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), button(true, SDL_BUTTON_LEFT, 3, 4),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"deactivate", "activate", "ldown 3,4", "activate"},
         true},
        {"ClickWithoutFocusDoesNotActivate",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), button(true, SDL_BUTTON_LEFT, 3, 4)},
         {"deactivate", "ldown 3,4"}},
        {"CloseHandledOnce",
         {window(SDL_WINDOWEVENT_CLOSE), plain(SDL_QUIT), plain(kCloseEvent), motion(1, 1)},
         {"close"}},
        {"PostedCloseCloses", {plain(kCloseEvent), window(SDL_WINDOWEVENT_CLOSE)}, {"close"}},
        {"FocusLossForgetsHeldModifiers",
         {kAltDown, window(SDL_WINDOWEVENT_FOCUS_LOST), down(SDLK_a, SDL_SCANCODE_A), text("a")},
         {"deactivate", "down 41", "char 0061"}},
    };
}

TEST(EventTranslator, TranslatesEachEventIntoListenerCalls) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        RecordingListener listener;
        FakeHost host;
        host.focus = c.hostHasFocus;
        // A new translator for each case, because it remembers held modifiers, dropped keys and a
        // close already reported. State left by one case would change the calls of the next.
        EventTranslator translator(listener, &host, kCloseEvent);
        for (const SDL_Event& e : c.events)
            translator.translate(e);
        // Compares the full list, so an extra call fails the case just as a missing one does.
        EXPECT_EQ(listener.calls, c.expected);
    }
}

// The return value tells the event loop when to stop. The first request to close gives Close,
// whichever event brings it; a later one is ignored, while closing() stays true.
TEST(EventTranslator, CloseIsReportedOnce) {
    RecordingListener listener;
    FakeHost host;
    EventTranslator translator(listener, &host, kCloseEvent);
    EXPECT_EQ(translator.translate(plain(SDL_QUIT)), EventTranslator::Result::Close);
    EXPECT_EQ(translator.translate(window(SDL_WINDOWEVENT_CLOSE)), EventTranslator::Result::Ignored);
    EXPECT_TRUE(translator.closing());
}

TEST(EventTranslator, KeyStateFollowsDeliveredEvents) {
    RecordingListener listener;
    // Built without a host or a close event, so the defaults of the constructor are covered here
    // as well.
    EventTranslator translator(listener);
    // isKeyDown() asks whichever source is registered here. Registration holds a pointer to a
    // local object, so it has to be taken back before this test ends.
    setKeyStateSource(&translator);
    translator.translate(down(SDLK_LCTRL, SDL_SCANCODE_LCTRL));
    translator.translate(down(SDLK_RCTRL, SDL_SCANCODE_RCTRL));
    // Left and right Ctrl share VK_CONTROL, so each side must be tracked by itself. One flag for
    // both would be cleared here although the right key is still down.
    translator.translate(up(SDLK_LCTRL, SDL_SCANCODE_LCTRL));
    EXPECT_TRUE(isKeyDown(VK_CONTROL)); // the right one is still held
    translator.translate(up(SDLK_RCTRL, SDL_SCANCODE_RCTRL));
    EXPECT_FALSE(isKeyDown(VK_CONTROL));
    translator.translate(down(SDLK_LALT, SDL_SCANCODE_LALT));
    EXPECT_TRUE(isKeyDown(VK_MENU));
    // The release of a key may go to another window once focus is gone. Losing focus therefore
    // lets go of all held keys, or Alt would seem stuck.
    translator.translate(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(isKeyDown(VK_MENU));
    translator.translate(window(SDL_WINDOWEVENT_LEAVE));
    EXPECT_FALSE(translator.pointerInside());
    // Must come before the translator is destroyed, or later key queries would go through a
    // dangling pointer. The checks above are EXPECT and not ASSERT, so this line is reached even
    // when one of them fails. With no source, every key counts as up.
    setKeyStateSource(nullptr);
    EXPECT_FALSE(isKeyDown(VK_MENU));
}

} // namespace
} // namespace lv
