// The high-score file as the game opens it ("highscores" in the profiles folder, by
// name), for four levels. Whatever it holds, the tables have one record per level and
// at most ten finished games, and what they save reads back to the same bytes, also
// after a player is removed or renumbered.
#include "FuzzSupport.h"

#include "players/HighScoresManager.h"

#include <cstdlib>

using namespace lv;

namespace {

constexpr uint32_t kLevels = 4;

void checkRoundTrip(const HighScoresManager& scores) {
    if (scores.levels().size() != kLevels ||
        scores.finishedGames().size() > HighScoresManager::kMaxFinishedGames)
        std::abort();
    const std::string saved = HighScoresManager::serialize(scores.levels(), scores.finishedGames());
    std::vector<LevelHighScores> levels;
    std::deque<FinishedGame> games;
    if (!HighScoresManager::parse(saved, kLevels, levels, games) ||
        HighScoresManager::serialize(levels, games) != saved)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::writeInput("highscores", data, size);
    HighScoresManager scores(toUtf8(path), kLevels);
    checkRoundTrip(scores);
    scores.clearPlayer(102);
    scores.renumberPlayer(103, 102);
    FinishedGame game;
    game.name = u"A name longer than the thirty-one characters kept";
    game.days = 3;
    scores.addFinishedGame(game);
    checkRoundTrip(scores);
    return 0;
}
