// system/Layout.txt and system/FPlayers.txt: the records the player first has to beat and
// the built-in players of the high-score list. The sources in content/text/ may carry
// "//" comment lines; the game's readers take every line as data, so those are dropped.
#include "Generator.h"
#include "text_TitlesSource.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace contentgen {
namespace {

// Turns two commented source tables into game files after checking their lines. Reading removes a
// trailing CR and drops blank lines and lines that start with "//" after blanks; joining puts CRLF
// back. The limits come from two other sources: the parsed titles give the number of named
// players, and the general settings fragment gives the highest level. The player table is written
// before the layout table is read, so a mistake in the latter stops the run after the former has
// been written.
std::vector<std::string> dataLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0)
            continue;
        lines.push_back(line);
    }
    return lines;
}

// NumLevels as the general fragment sets it: Layout.txt may name no level beyond it.
unsigned numLevels(const Context& ctx) {
    std::istringstream in(readSource(ctx, "gameini/10-general.ini"));
    std::string line;
    while (std::getline(in, line)) {
        unsigned n = 0;
        // The blanks in the format match any run of white space, even none. A commented-out
        // setting starts with '/', so it does not match, and the first line that does match wins.
        if (std::sscanf(line.c_str(), " NumLevels = %u", &n) == 1)
            return n;
    }
    fail("10-general.ini does not set NumLevels");
}

// Each line gets its CRLF, the last one included; an empty list gives an empty string.
std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

void generateRecords(const Context& ctx) {
    const TitlesSource titles = parseTitles(readSource(ctx, "text/titles.txt"), "titles.txt");
    // Counting stops at the first gap: with player1 to player4 and player6 present the result is
    // 4, and the check below fails.
    const unsigned players = unsigned(countNumbered(titles, "player"));
    if (players < 10)
        fail("titles.txt needs player1 ... player10 at least for the high-score list");
    const unsigned levels = numLevels(ctx);

    const std::vector<std::string> fplayers = dataLines(readSource(ctx, "text/FPlayers.txt"));
    if (fplayers.size() < 10)
        fail("FPlayers.txt: the high-score list shows ten rows; give ten players");
    std::set<unsigned> seenPlayers;
    for (const std::string& l : fplayers) {
        unsigned v[7];
        int got = std::sscanf(l.c_str(), "%u, %u, %u, %u, %u, %u, %u", &v[0], &v[1], &v[2], &v[3], &v[4],
                              &v[5], &v[6]);
        if (got != 7 || l.size() > 255)
            fail("FPlayers.txt: '" + l + "' is not seven numbers");
        // The seventh number is the player. Its range is tested before the insert, so only valid
        // numbers enter the set, and a failed insert means the player came before.
        if (v[6] == 0 || v[6] > players || !seenPlayers.insert(v[6]).second)
            fail("FPlayers.txt: player " + std::to_string(v[6]) + " has no name or comes twice");
    }
    writeUtf16(ctx, "system/FPlayers.txt", joinCrLf(fplayers));

    const std::vector<std::string> layout = dataLines(readSource(ctx, "text/Layout.txt"));
    // Lines are taken in pairs: an even index holds the level, the next line its results.
    if (layout.size() % 2)
        fail("Layout.txt: level lines and result lines must alternate");
    std::set<unsigned> seenLevels;
    for (size_t i = 0; i < layout.size(); i += 2) {
        unsigned level = 0;
        // The tests run left to right, so a level is added to the set only once it has been read
        // and found in range.
        if (std::sscanf(layout[i].c_str(), "%u", &level) != 1 || level == 0 || level > levels ||
            !seenLevels.insert(level).second)
            fail("Layout.txt: '" + layout[i] + "' is not a new level number 1-" + std::to_string(levels));
        unsigned v[18];
        int got = std::sscanf(layout[i + 1].c_str(),
                              "%u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u", &v[0], &v[1],
                              &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12],
                              &v[13], &v[14], &v[15], &v[16], &v[17]);
        if (got != 18)
            fail("Layout.txt: level " + std::to_string(level) + " needs nine value,player pairs");
        for (int k = 0; k < 9; ++k) {
            // Pairs lie flat in v, so k = 2 reads v[4] and v[5]. Value and player must both be
            // zero or both be set: "0,0" passes, while "500,0" and "0,3" fail.
            const unsigned value = v[2 * k], player = v[2 * k + 1];
            if (player > players || (player == 0) != (value == 0))
                fail("Layout.txt: level " + std::to_string(level) + " pair " + std::to_string(k + 1) +
                     " names no built-in player or a player without a value");
        }
    }
    writeUtf16(ctx, "system/Layout.txt", joinCrLf(layout));
}

Generator reg("text_records", &generateRecords);

} // namespace
} // namespace contentgen
