#pragma once
// The records: for every level the three best times, the best amount of each resource
// and the longest chain, and the list of finished adventures. One binary file,
// "highscores" in the profiles folder; a first run starts from "system\Layout.txt".
#include "board/BoardTypes.h"
#include "platform/Singleton.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace lv {

class UserProfileManager;

struct HighScoreEntry {
    uint32_t player = 0; // 0: empty
    uint32_t value = 0;
    bool operator==(const HighScoreEntry&) const = default;
};

// One level's records, 72 bytes in the file.
struct LevelHighScores {
    HighScoreEntry times[3]; // seconds, best (lowest) first
    HighScoreEntry resources[ResourceKindCount];
    HighScoreEntry chain;
    bool operator==(const LevelHighScores&) const = default;
};
static_assert(sizeof(LevelHighScores) == 72);

struct FinishedGame {
    std::u16string name; // at most 31 characters are kept in the file's 32
    uint32_t days = 0;
    ResourceSet resources;
};

class HighScoresManager : public Singleton<HighScoresManager> {
public:
    static constexpr uint32_t kMaxFinishedGames = 10;
    static constexpr uint32_t kFinishedGameSize = 88;

    // Reads `file`, or without it "system\Layout.txt". The results are the current
    // player's of `profiles`, which hears of these records until they go.
    HighScoresManager(UserProfileManager& profiles, std::filesystem::path file, uint32_t numLevels);
    ~HighScoresManager();
    HighScoresManager(const HighScoresManager&) = delete;
    HighScoresManager& operator=(const HighScoresManager&) = delete;

    bool _saveHighScores();

    // A level won by the current player.
    void recordLevelResult(uint32_t level, uint32_t seconds, const ResourceSet& amounts,
                           uint32_t longestChain);
    // The current player has completed the adventure.
    void recordFinishedGame();
    // Keeps at most kMaxFinishedGames, dropping the oldest: a longer list would not be
    // read back.
    void addFinishedGame(FinishedGame game);
    void renumberPlayer(uint32_t from, uint32_t to);
    // Empties every entry of a player (a deleted profile) and closes the gap in the times.
    void clearPlayer(uint32_t player);

    // Whole seconds used of a level's time; never below 0, and a time left that is not
    // a number counts as the whole time left.
    static uint32_t timeSpent(uint32_t levelTime, float timeLeft);

    const std::vector<LevelHighScores>& levels() const { return levels_; }
    const LevelHighScores* level(uint32_t index) const {
        return index < levels_.size() ? &levels_[index] : nullptr;
    }
    const std::deque<FinishedGame>& finishedGames() const { return games_; }
    const std::filesystem::path& filePath() const { return file_; }

    // The file's bytes into tables sized for `numLevels` (logged like the game's read);
    // false when the per-level part is incomplete.
    static bool parse(const std::string& bytes, uint32_t numLevels, std::vector<LevelHighScores>& levels,
                      std::deque<FinishedGame>& games);
    static std::string serialize(const std::vector<LevelHighScores>& levels,
                                 const std::deque<FinishedGame>& games);
    // "system\Layout.txt" without its byte-order mark.
    static void parseLayout(std::u16string_view text, std::vector<LevelHighScores>& levels);

private:
    UserProfileManager& profiles_;
    std::filesystem::path file_;
    std::vector<LevelHighScores> levels_;
    std::deque<FinishedGame> games_;
};

} // namespace lv
