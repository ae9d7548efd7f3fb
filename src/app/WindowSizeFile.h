#pragma once
// The windowed size the player left the game with, kept in "window.txt" in the player's
// folder as two decimal numbers, "W H". A missing, unreadable or implausible file gives
// the empty size, which lets the window choose its own (chooseWindowSize).
#include "platform/WindowSize.h"

#include <filesystem>
#include <string_view>

namespace lv {

constexpr char kWindowSizeFileName[] = "window.txt";

// "W H" with optional surrounding white space; false for anything else, for sizes the
// window would not accept (isPlausibleWindowSize) and for numbers that overflow.
bool parseWindowSize(std::string_view text, WindowSize& size);

// Reads folder/window.txt. The empty size when there is none or it is not usable (the
// latter logged).
WindowSize loadWindowSize(const std::filesystem::path& folder);
// Writes folder/window.txt through the atomic file stream. An implausible size is not
// written. False (logged) when the file cannot be written.
bool saveWindowSize(const std::filesystem::path& folder, WindowSize size);

} // namespace lv
