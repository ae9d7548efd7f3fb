#pragma once
// The saved game of an interrupted level: what the level screen needs to go on where
// the player stopped. Two layouts, little-endian:
//   adventure: timeLeft f32, longestChain u32, lowTimeMark u8, totals 5 x u32,
//              n u32, n tutorial class ids u32, the level record
//   quick play: levelIndex u32, timeLeft f32, longestChain u32, lowTimeMark u8,
//              totals 5 x u32, the level record
// The record is one record of the levels file in its current layout.
#include "board/BoardTypes.h"
#include "board/LevelRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

enum class SavedGameKind { Adventure, Quickplay };

// A queue longer than this was not written by the game.
inline constexpr uint32_t kMaxSavedTutorialIds = 64;

struct SavedLevelGame {
    uint32_t levelIndex = 0; // quick play only
    float timeLeft = 0.0f;
    uint32_t longestChain = 0;
    uint8_t lowTimeMark = 0;
    ResourceSet levelTotals;
    std::vector<uint32_t> tutorialIds; // adventure only: the showing tutorial first
    LevelRecord record;

    bool operator==(const SavedLevelGame&) const = default;
};

// The file image.
std::string serializeSavedGame(SavedGameKind kind, const SavedLevelGame& game);
// False, with one log line naming the file and the fault, when the image is cut short,
// carries bytes past its level, or holds a value the game never writes: a time left
// that is not a number, negative or beyond the level's time, a low-time mark other
// than 0 or 1, more than kMaxSavedTutorialIds tutorials, or (quick play) a level index
// of levelCount or more.
bool parseSavedGame(SavedGameKind kind, const std::string& bytes, const std::u16string& name,
                    uint32_t levelCount, SavedLevelGame& out);

// Whole files through the atomic file stream. Reading an absent file logs nothing.
bool writeSavedGameFile(SavedGameKind kind, const std::u16string& path, const SavedLevelGame& game);
bool readSavedGameFile(SavedGameKind kind, const std::u16string& path, uint32_t levelCount,
                       SavedLevelGame& out);

} // namespace lv
