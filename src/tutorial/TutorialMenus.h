#pragma once
// What the menu tips need from the main menu, the adventure land and its build menu:
// where a button is, a way to make it glow, and a few facts about the player. The
// screens implement the interface; the tips' rules stay here.
#include <cstdint>

namespace lv {

enum class TutorialButton : uint32_t { QuickPlay, Build, Play, Back, StructureSlot };

class TutorialMenuScreen {
public:
    virtual ~TutorialMenuScreen() = default;
    // The button's centre on the logical screen; false when the screen has no such button.
    virtual bool buttonCentre(TutorialButton button, float& x, float& y) const = 0;
    virtual void highlightButton(TutorialButton button, bool on) = 0;
};

// Menu tips by their number in the profile's flags.
namespace menu_tip {
inline constexpr uint32_t Build = 0;
inline constexpr uint32_t BuildBasic = 1;
inline constexpr uint32_t BuildCooper = 2;
inline constexpr uint32_t Upgrade = 3;
inline constexpr uint32_t QuickPlay = 4;
inline constexpr uint32_t QuickPlayAll = 5;
inline constexpr uint32_t Count = 6;
} // namespace menu_tip

struct MainMenuFacts {
    bool gameCompleted = false;
    uint32_t levelsDone = 0;
};

struct BuildMenuFacts {
    bool canAffordSomething = false;
    // The structure slot the menu shows offers an item the player can afford.
    bool slotShowsAffordable = false;
};

} // namespace lv
