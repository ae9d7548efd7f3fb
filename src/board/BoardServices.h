#pragma once
// The long-lived services a board's rules use, handed in by whoever builds the board:
// the settings' free texts (positions, sizes, periods), the text table of its popups
// and the wallet that pays every sphere, obstacle and chain. A board without them cannot be built, so no rule
// ever goes quiet because a service is missing.
namespace lv {

class GameSettings;
class MoneyManager;
class Titles;

struct BoardServices {
    const GameSettings& settings;
    const Titles& titles;
    MoneyManager& money;
};

} // namespace lv
