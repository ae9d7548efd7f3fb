#pragma once
// The services the players' files reach, handed to the profile manager at construction.
// The owners of the progress file's game sections may be missing (a tool that only reads
// a file, a game set up without some of them): those sections' bytes are then kept as
// read and written back unchanged.
namespace lv {

class Titles;
class MoneyManager;
class LevelsSequence;
class BonusKindFlags;

struct PlayerServices {
    const Titles& titles;
    MoneyManager* money = nullptr;
    LevelsSequence* sequence = nullptr;
    BonusKindFlags* bonusKinds = nullptr;
};

} // namespace lv
