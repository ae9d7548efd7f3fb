/*
 * Maps an SDL key to one virtual-key code in two passes. The symbol the layout produces is tried
 * first, through ranges and tables; only when it matches nothing does the physical position
 * decide. The order matters, because trying the position first would ignore the layout for Latin
 * letters.
 */
#include "platform/sdl/KeyMap.h"

#include "platform/VirtualKeys.h"

namespace lv {
namespace {

struct KeyEntry {
    SDL_Keycode sym;
    uint32_t vk;
};

// Searched by symbol, so several symbols may share a code: both Enter keys give VK_RETURN, and
// left and right modifiers merge. Code that needs the side must look at the symbol itself.
constexpr KeyEntry kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_0, VK_NUMPAD0 + 0},
    {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3},
    {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6},
    {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Function keys are not contiguous in SDL (F13 and up sit elsewhere).
constexpr SDL_Keycode kFunctionKeys[] = {
    SDLK_F1,  SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,  SDLK_F7,  SDLK_F8,
    SDLK_F9,  SDLK_F10, SDLK_F11, SDLK_F12, SDLK_F13, SDLK_F14, SDLK_F15, SDLK_F16,
    SDLK_F17, SDLK_F18, SDLK_F19, SDLK_F20, SDLK_F21, SDLK_F22, SDLK_F23, SDLK_F24,
};

struct ScanEntry {
    SDL_Scancode scancode;
    uint32_t vk;
};

// Reached only when the symbol has no code: a key typing 'ö' at the semicolon position becomes
// VK_OEM_1.
constexpr ScanEntry kPunctuationByPosition[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},   {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},   {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},   {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

} // namespace

uint32_t virtualKeyFromKeysym(const SDL_Keysym& keysym) {
    const SDL_Keycode sym = keysym.sym;
    // SDL's letter symbols are lower-case ASCII, so SDLK_s is 18 past SDLK_a and gives 'A' + 18 =
    // 'S' (0x53).
    if (sym >= SDLK_a && sym <= SDLK_z)
        return uint32_t('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return uint32_t('0' + (sym - SDLK_0));
    // The index is the offset from VK_F1, so the list must stay in order without gaps: SDLK_F13 at
    // index 12 gives 0x70 + 12 = 0x7C.
    for (size_t i = 0; i < sizeof(kFunctionKeys) / sizeof(kFunctionKeys[0]); ++i)
        if (kFunctionKeys[i] == sym)
            return VK_F1 + uint32_t(i);
    for (const KeyEntry& entry : kKeys)
        if (entry.sym == sym)
            return entry.vk;
    // What the layout puts there has no code of its own (Cyrillic letters, AZERTY's
    // digit row): the key's physical position decides, so a key keeps its code
    // whatever the layout.
    const SDL_Scancode sc = keysym.scancode;
    // The key that types a Cyrillic letter at the S position still gives 'S', since its scancode
    // is 18 past SDL_SCANCODE_A.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return uint32_t('A' + (sc - SDL_SCANCODE_A));
    // Scancodes run 1 to 9 and then 0, unlike ASCII, so 0 needs its own test below. A key typing
    // '&' at the position of 1 gives '1'.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return uint32_t('1' + (sc - SDL_SCANCODE_1));
    if (sc == SDL_SCANCODE_0)
        return uint32_t('0');
    for (const ScanEntry& entry : kPunctuationByPosition)
        if (entry.scancode == sc)
            return entry.vk;
    // Still below 256, so the translator can record it in its key state; all unmapped keys share
    // that one entry.
    return VK_UNMAPPED;
}

} // namespace lv
