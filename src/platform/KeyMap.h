#pragma once
// SDL key → virtual-key code. Letters and digits go by physical position, so Ctrl+S
// stays Ctrl+S on a Cyrillic layout.
#include <SDL_keyboard.h>
#include <cstdint>

namespace lv {

uint32_t virtualKeyFromKeysym(const SDL_Keysym& keysym);

} // namespace lv
