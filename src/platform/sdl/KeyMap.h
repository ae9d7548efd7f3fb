#pragma once
// SDL key → virtual-key code. Latin letters and digits go by what the layout types;
// keys whose symbol has no code (Cyrillic letters, AZERTY's digit row) go by physical
// position, so Ctrl+S stays Ctrl+S on a Cyrillic layout.
#include <SDL_keyboard.h>
#include <cstdint>

namespace lv {

uint32_t virtualKeyFromKeysym(const SDL_Keysym& keysym);

} // namespace lv
