/*
 * Keeps the best results of each level and a list of finished games, and stores both in one binary
 * player file. The constructor fills the tables from that file or, if it cannot be read, from the
 * text in Layout.txt. recordLevelResult and recordFinishedGame change the tables and rewrite the
 * whole file at once, while renumberPlayer, clearPlayer and addFinishedGame change memory and
 * leave the saving to their caller. Player number 0 marks an empty entry throughout. parse and
 * serialize have to agree field by field, since the file carries no tags or version.
 */
#include "players/HighScoresManager.h"

#include "board/MoneyManager.h"
#include "data/ByteReader.h"
#include "data/ByteWriter.h"
#include "data/FileStream.h"
#include "data/PlayerFile.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/UserProfileManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace lv {
namespace {

// Length of the name field in the file, in 16-bit units, terminator included. Changing it changes
// the record size, so kFinishedGameSize has to follow.
constexpr uint32_t kNameUnits = 32;

bool readEntry(ByteReader& in, HighScoreEntry& e) {
    return in.u32(e.player) && in.u32(e.value);
}

// The order (times, resources, chain) is the file format and must match writeLevel. On false the
// level may be partly filled.
bool readLevel(ByteReader& in, LevelHighScores& level) {
    for (HighScoreEntry& e : level.times)
        if (!readEntry(in, e))
            return false;
    for (HighScoreEntry& e : level.resources)
        if (!readEntry(in, e))
            return false;
    return readEntry(in, level.chain);
}

void writeLevel(ByteWriter& out, const LevelHighScores& level) {
    for (const HighScoreEntry& e : level.times)
        out.u32(e.player).u32(e.value);
    for (const HighScoreEntry& e : level.resources)
        out.u32(e.player).u32(e.value);
    out.u32(level.chain.player).u32(level.chain.value);
}

// Real times first, best first; empty entries after them.
void sortTimes(HighScoreEntry (&times)[3]) {
    // Two empty entries compare as equal, which keeps the ordering valid for the sort. As
    // player/value pairs, 0/0, 5/90, 3/70 becomes 3/70, 5/90, 0/0.
    std::stable_sort(std::begin(times), std::end(times),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) {
                         if ((a.player == 0) != (b.player == 0))
                             return b.player == 0;
                         return a.player != 0 && a.value < b.value;
                     });
}

} // namespace

HighScoresManager::HighScoresManager(UserProfileManager& profiles, std::filesystem::path file,
                                     uint32_t numLevels)
    : profiles_(profiles), file_(std::move(file)), levels_(numLevels) {
    // The first records made stay the profiles' own, as the first registered service does.
    if (!profiles_.highScores())
        profiles_.attachHighScores(this);
    std::string bytes;
    switch (readPlayerFile(file_, bytes, u"HighScoresManager()")) {
    case PlayerFileRead::Read:
        // The result is ignored on purpose of this path: a file that is too short still counts as
        // read, its missing levels stay empty and Layout.txt is not consulted.
        parse(bytes, numLevels, levels_, games_);
        return;
    case PlayerFileRead::Unreadable:
        // The tables start as on a first run; the file itself is kept from being saved
        // over (PlayerFile.h).
    case PlayerFileRead::Missing:
        break;
    }
    std::u16string layout;
    if (readUtf16File(u"system\\Layout.txt", layout)) {
        parseLayout(layout, levels_);
        return;
    }
    // Not fatal: levels_ already holds numLevels default entries, and records can be added to
    // them.
    logLine(u"HighScoresManager() - both \"profiles\\highscores\" and \"system\\Layout.txt\" files are not "
            u"found");
}

// Detaches only itself; a second manager that found another one attached leaves that one in place.
HighScoresManager::~HighScoresManager() {
    if (profiles_.highScores() == this)
        profiles_.attachHighScores(nullptr);
}

// Returns false only when the level tables are incomplete. A missing or cut list of finished games
// still gives true, with the games that could be read.
bool HighScoresManager::parse(const std::string& bytes, uint32_t numLevels,
                              std::vector<LevelHighScores>& levels, std::deque<FinishedGame>& games) {
    levels.assign(numLevels, LevelHighScores());
    games.clear();
    // The size in memory stands for the size in the file, so LevelHighScores must have no padding
    // and no field that readLevel skips. The product is taken in 64 bits so that it cannot wrap.
    const uint64_t expected = uint64_t(numLevels) * sizeof(LevelHighScores);
    ByteReader in(bytes);
    // Records that arrived whole are kept; the rest keep their defaults.
    for (LevelHighScores& level : levels) {
        // Read into a temporary first, so that a record cut in the middle does not leave half its
        // entries in the table.
        LevelHighScores read;
        if (!readLevel(in, read))
            break;
        level = read;
    }
    if (bytes.size() < expected) {
        logFormat(
            u"HighScoresManager() - Warning! Can not read the entire high scores file, %u of %u bytes have "
            u"been read",
            uint32_t(bytes.size()), uint32_t(expected));
        return false;
    }
    uint32_t count = 0;
    // A count above the limit is taken as damage: the list stays empty, but the levels already
    // read are kept.
    if (!in.u32(count) || count > kMaxFinishedGames)
        return true;
    // Checking for a whole record up front is what lets the reads below ignore their results. A
    // count of 5 with bytes for 3 records gives 3 games.
    for (uint32_t i = 0; i < count && in.left() >= kFinishedGameSize; ++i) {
        FinishedGame g;
        // The name ends at its terminator or at the field's end, whichever comes first.
        bool ended = false;
        // All units are consumed even after the terminator, otherwise days would be read from
        // inside the name field.
        for (uint32_t k = 0; k < kNameUnits; ++k) {
            uint16_t c = 0;
            in.u16(c);
            ended = ended || c == 0;
            if (!ended)
                g.name += char16_t(c);
        }
        in.u32(g.days);
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            in.u32(g.resources[k]);
        games.push_back(std::move(g));
    }
    return true;
}

std::string HighScoresManager::serialize(const std::vector<LevelHighScores>& levels,
                                         const std::deque<FinishedGame>& games) {
    std::string out;
    out.reserve(levels.size() * sizeof(LevelHighScores) + 4 + games.size() * kFinishedGameSize);
    ByteWriter w(out);
    for (const LevelHighScores& level : levels)
        writeLevel(w, level);
    // Skips the oldest games when there are too many: with three over the limit, writing starts at
    // index 3. parse would reject a larger count together with the whole list.
    const size_t first = games.size() > kMaxFinishedGames ? games.size() - kMaxFinishedGames : 0;
    w.u32(uint32_t(games.size() - first));
    for (size_t i = first; i < games.size(); ++i) {
        const FinishedGame& g = games[i];
        // At most 31 units and always a terminator, the rest of the field zeros.
        for (uint32_t k = 0; k < kNameUnits; ++k)
            w.u16(k + 1 < kNameUnits && k < g.name.size() ? uint16_t(g.name[k]) : 0);
        w.u32(g.days);
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            w.u32(g.resources[k]);
    }
    return out;
}

// Lines come in pairs: a level index counted from 1, then that level's values. Blank lines are
// skipped without disturbing the alternation. "3" followed by "120,1; 90,2; ..." fills levels[2],
// where player 2 with 90 is sorted ahead of player 1 with 120 if the third time is slower or
// empty.
void HighScoresManager::parseLayout(std::u16string_view text, std::vector<LevelHighScores>& levels) {
    const uint32_t numLevels = uint32_t(levels.size());
    uint32_t lineNumber = 0;
    uint32_t entries = 0;
    bool expectLevel = true;
    uint32_t level = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.find_first_not_of(u" \t\r") == std::u16string_view::npos)
            continue;
        const std::string narrow = toUtf8(line);
        if (expectLevel) {
            // Counts index lines, not distinct levels, so a repeated index uses up a place too.
            // Stopping here keeps what earlier lines have set.
            if (entries + 1 > numLevels) {
                logLine(
                    u"HighScoresManager() - system\\Layout.txt - too many lines, make sure that there are no "
                    u"levels defined multiple times");
                return;
            }
            ++entries;
            unsigned index = 0;
            if (std::sscanf(narrow.c_str(), "%u", &index) != 1) {
                logFormat(u"HighscoresManager() - system\\Layout.txt - line %u - level index expected",
                          lineNumber);
                // Falls back to the first level instead of skipping the line, so the next line is
                // still taken as values and the pairs stay in step.
                index = 1;
            } else if (index == 0 || index > numLevels) {
                logFormat(u"HighscoresManager() - system\\Layout.txt - line %u - level index is out of range "
                          u"[1;%u]",
                          lineNumber, numLevels);
                index = 1;
            }
            level = index - 1;
            expectLevel = false;
            continue;
        }
        expectLevel = true;
        unsigned v[18] = {};
        int got = std::sscanf(narrow.c_str(), "%u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u",
                              &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                              &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17]);
        // sscanf returns EOF, a negative number, when the input ends before the first conversion;
        // as unsigned it would be logged as a huge count.
        if (got < 0)
            got = 0;
        if (got < 18)
            logFormat(u"HighScoresManager() - system\\Layout.txt - line %u - %u of %u params have been read",
                      lineNumber, unsigned(got), 9u);
        if (level >= numLevels)
            continue;
        // Value first, player second, in record order.
        HighScoreEntry* entry = &levels[level].times[0];
        // Only complete pairs are stored: with 7 numbers read, pairs 0 to 2 are set and the
        // seventh number is dropped.
        for (int pair = 0; pair < 9; ++pair)
            if (2 * pair + 1 < got)
                entry[pair] = {v[2 * pair + 1], v[2 * pair]};
        // The text may list times in any order, but recordLevelResult relies on them being sorted
        // with empty entries last.
        sortTimes(levels[level].times);
    }
}

bool HighScoresManager::_saveHighScores() {
    const std::string bytes = serialize(levels_, games_);
    FileStream out(fromUtf8(file_.string()), FileStream::ModeWrite);
    bool ok = out.isOpen() && out.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    // close() stands on the left so that it runs even after a failed write, and its own failure
    // counts as well.
    ok = out.close() && ok;
    if (!ok)
        logLine(u"HighScoresManager::_saveHighScores() - failed to open high scores file");
    return ok;
}

// Whole seconds used, with the remaining time rounded down: 120 with 45.7 left gives 120 - 45 =
// 75. Negative time left counts as 0 and gives the full level time; NaN or infinity gives 0.
uint32_t HighScoresManager::timeSpent(uint32_t levelTime, float timeLeft) {
    if (!std::isfinite(timeLeft))
        return 0;
    const double left = std::floor(std::max(0.0f, timeLeft));
    // The comparison guards both the cast and the unsigned subtraction, which would wrap if more
    // time were left than the level has.
    return left >= double(levelTime) ? 0 : levelTime - uint32_t(left);
}

// Here level counts from 0. One player may hold several of the three times.
void HighScoresManager::recordLevelResult(uint32_t level, uint32_t seconds, const ResourceSet& amounts,
                                          uint32_t longestChain) {
    const uint32_t p = profiles_.currentPlayer();
    // Player 0 marks an empty entry: a result without a player cannot be recorded.
    if (level >= levels_.size() || p == 0)
        return;
    LevelHighScores& r = levels_[level];
    for (int i = 0; i < 3; ++i) {
        // An equal time goes ahead of the older one: a new 80 against 60, 80, 100 gives 60, new
        // 80, old 80, and 100 drops out.
        if (r.times[i].player == 0 || r.times[i].value >= seconds) {
            // Shifts from the back, so each entry is copied before it is overwritten.
            for (int j = 2; j > i; --j)
                r.times[j] = r.times[j - 1];
            r.times[i] = {p, seconds};
            break;
        }
    }
    // Unlike with times, a tie leaves the record with its earlier holder. An empty entry is taken
    // even by an amount of 0.
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        if (r.resources[k].player == 0 || amounts[k] > r.resources[k].value)
            r.resources[k] = {p, amounts[k]};
    if (r.chain.player == 0 || longestChain > r.chain.value)
        r.chain = {p, longestChain};
    // The result is not checked: after a failed save the record stays in memory, and the next save
    // writes the full tables again.
    _saveHighScores();
}

void HighScoresManager::addFinishedGame(FinishedGame game) {
    games_.push_back(std::move(game));
    while (games_.size() > kMaxFinishedGames)
        games_.pop_front();
}

// Does nothing without a current profile. The sequence and money services are optional; without
// them the matching fields keep their defaults.
void HighScoresManager::recordFinishedGame() {
    const UserProfile* p = profiles_.currentProfile();
    if (!p)
        return;
    FinishedGame g;
    g.name = p->name();
    // A negative day becomes 0, as the cast would turn -1 into 4294967295.
    if (const LevelsSequence* seq = profiles_.services().sequence)
        g.days = uint32_t(std::max(seq->day(), 0));
    // The total is what is still held plus what was spent, added in 64 bits and capped: 4000000000
    // + 500000000 is stored as 4294967295.
    if (const MoneyManager* money = profiles_.services().money)
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            g.resources[k] = uint32_t(std::min<uint64_t>(uint64_t(money->wallet()[k]) + money->spent()[k],
                                                         std::numeric_limits<uint32_t>::max()));
    addFinishedGame(std::move(g));
    _saveHighScores();
}

// Values and ranks stay as they are, so no sorting is needed. from must not be 0, which would hand
// the empty entries to a player, and to should be unused, since merged records cannot be told
// apart afterwards.
void HighScoresManager::renumberPlayer(uint32_t from, uint32_t to) {
    for (LevelHighScores& r : levels_) {
        for (HighScoreEntry& e : r.times)
            if (e.player == from)
                e.player = to;
        for (HighScoreEntry& e : r.resources)
            if (e.player == from)
                e.player = to;
        if (r.chain.player == from)
            r.chain.player = to;
    }
}

// Finished games carry a name and no player number, so they stay.
void HighScoresManager::clearPlayer(uint32_t player) {
    if (player == 0)
        return;
    for (LevelHighScores& r : levels_) {
        // The remaining times move up in order and the tail stays empty: A 60, B 80, A 100 without
        // A becomes B 80 and two empty entries. A gap in front would let recordLevelResult put a
        // slower time first.
        HighScoreEntry kept[3];
        int n = 0;
        for (const HighScoreEntry& e : r.times)
            if (e.player != player)
                kept[n++] = e;
        std::copy(std::begin(kept), std::end(kept), std::begin(r.times));
        // No runner-up is stored for resources or the chain, so these records simply become empty.
        for (HighScoreEntry& e : r.resources)
            if (e.player == player)
                e = {};
        if (r.chain.player == player)
            r.chain = {};
    }
}

} // namespace lv
