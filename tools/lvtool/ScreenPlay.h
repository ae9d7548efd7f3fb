#pragma once
// play-level --screen: a level played through the game's own level screen and level
// context, headless, with fixed steps; the bot's clicks travel the window's event path.
#include <cstdint>
#include <string>

namespace lv::tool {

struct ScreenPlayOptions {
    std::string gameFolder;
    uint32_t level = 0;
    uint32_t seed = 1;
    uint32_t gems = 5;
    bool bot = false;
    bool adventure = false;
    // With adventure: the land holds the basic structures of sites 0 to landSites - 1.
    uint32_t landSites = 0;
    // Seconds of play after which the level is left as a closing window leaves it and
    // resumed from its saved game; negative: never.
    float interruptAt = -1.0f;
    // A picture of the screen at pictureAt seconds, drawn by the real device, with a
    // dialog opened just before: "", "menu", "restart", "tryagain", "results",
    // or "lowtime" for the low-time alert, "won" for the moment after a win.
    std::string picture;
    float pictureAt = 5.0f;
    std::string dialog;
    // Play with the player's own profiles, progress and records in the data folder the
    // game uses (XDG_DATA_HOME). Otherwise a temporary folder stands in, removed at the end,
    // so that a designer's run never changes a player's files.
    bool playerFiles = false;
    // The bot (and the dialog opened for the picture) use a game controller: the d-pad
    // and the stick move the pointer, A clicks, Start opens the menu.
    bool pad = false;
};

// Prints one JSON line; returns the process exit code.
int playLevelOnScreen(const ScreenPlayOptions& options);

} // namespace lv::tool
