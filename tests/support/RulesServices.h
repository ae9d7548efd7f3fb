#pragma once
// The long-lived services the rules take at construction, made for a test: the settings
// with their built-in defaults and an empty text table (no files), and the wallet that
// reads the settings. A fixture sets what its cases need through `settings` and `titles`
// before it builds a board; the first ones built are also the process-wide instances the
// layers above the rules still look up.
#include "board/BoardServices.h"
#include "board/MoneyManager.h"
#include "data/GameSettings.h"
#include "data/Titles.h"

namespace lv::test {

struct RulesServices {
    GameSettings settings{GameSettings::NoFile{}};
    Titles titles{Titles::NoFile{}};
    MoneyManager money{settings};

    BoardServices board() { return BoardServices{settings, titles, money}; }
};

} // namespace lv::test
