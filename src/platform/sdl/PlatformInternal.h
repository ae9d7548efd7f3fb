#pragma once
// Shared between the SDL pieces of the platform layer; not for the rest of the program.
struct SDL_Window;

namespace lv::detail {

// The game window while it exists: parent of message boxes.
SDL_Window* messageBoxParent();
void setMessageBoxParent(SDL_Window* window);
// Applies the cursor show counter once video is up.
void applyCursorVisibility();

} // namespace lv::detail
