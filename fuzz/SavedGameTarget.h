#pragma once
// A saved game of an interrupted level as the level screen opens it (a file, by name),
// adventure or quick play, for a game of ten levels. A file that is accepted names a
// level that exists and a time left within the level's time, and what it saves reads
// back to the same bytes.
#include "FuzzSupport.h"

#include "board/BoardSession.h"
#include "levels/LevelsDatabase.h"
#include "levels/SavedLevelGame.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace lv::fuzz {

inline constexpr uint32_t kSavedGameLevels = 10;

inline int runSavedGame(const uint8_t* data, size_t size, SavedGameKind kind) {
    const std::u16string path = writeInput("savedgame", data, size);
    SavedLevelGame game;
    if (!readSavedGameFile(kind, path, kSavedGameLevels, game))
        return 0;
    if ((kind == SavedGameKind::Quickplay && game.levelIndex >= kSavedGameLevels) ||
        !std::isfinite(game.timeLeft) || game.timeLeft < 0.0f || game.timeLeft > float(game.record.time) ||
        game.lowTimeMark > 1 || game.tutorialIds.size() > kMaxSavedTutorialIds)
        std::abort();
    const std::string saved = serializeSavedGame(kind, game);
    SavedLevelGame again;
    if (!parseSavedGame(kind, saved, path, kSavedGameLevels, again) ||
        serializeSavedGame(kind, again) != saved)
        std::abort();
    // The level screen deals the record and runs it: a few seconds of it.
    BoardSession session(game.record, BoardEnvironment());
    for (int frame = 0; frame < 8; ++frame)
        session.update(0.5f);
    return 0;
}

// With LV_FUZZ_SEEDS=<folder>, the target writes its seeds there from the game's own
// writer and exits: a level from the default record, with and without tutorials.
inline void writeSavedGameSeeds(SavedGameKind kind) {
    const char* folder = std::getenv("LV_FUZZ_SEEDS");
    if (!folder)
        return;
    SavedLevelGame game;
    game.record = LevelsDatabase::defaultRecord();
    game.levelIndex = 3;
    game.timeLeft = float(game.record.time) / 2;
    game.longestChain = 5;
    game.lowTimeMark = 1;
    game.levelTotals = ResourceSet{{10, 2, 0, 0, 1}};
    std::ofstream(std::filesystem::path(folder) / "plain", std::ios::binary)
        << serializeSavedGame(kind, game);
    game.tutorialIds = {4, 1};
    std::ofstream(std::filesystem::path(folder) / "tutorials", std::ios::binary)
        << serializeSavedGame(kind, game);
    std::exit(0);
}

} // namespace lv::fuzz
