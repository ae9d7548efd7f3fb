#pragma once
// A hidden window for the commands that render through the real device. Without a
// display (neither X nor Wayland) SDL's offscreen driver is chosen, so the commands run
// on a build machine. SDL's video starts with it and shuts down when it goes.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace lv {

class HiddenWindow {
public:
    // command: named in the message when SDL cannot start.
    HiddenWindow(const char* command, int width, int height) {
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "%s: %s\n", command, SDL_GetError());
            return;
        }
        started_ = true;
        window_ = SDL_CreateWindow("Lanternvale Divarir", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_HIDDEN);
    }
    ~HiddenWindow() {
        if (window_)
            SDL_DestroyWindow(window_);
        if (started_)
            SDL_Quit();
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // False when SDL's video could not start (the message is printed).
    bool started() const { return started_; }
    // Null when the window could not be made.
    SDL_Window* get() const { return window_; }

private:
    bool started_ = false;
    SDL_Window* window_ = nullptr;
};

} // namespace lv
