// lvtool's level-screen commands end to end on the built game: levels won through the
// real screen, interrupted and resumed exactly, a saved game dumped, and the help's
// chain demonstrations drawn through the real device.
#include "data/GameSettings.h"
#include "graphics/FileImage.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "levels/SavedLevelGame.h"
#include "platform/Text.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lv::test {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The tests here run the built command-line tool as a separate process and judge it by its exit
// status, its printed text and the files it leaves.
class LvtoolScreen : public ::testing::Test {
protected:
    // Both the tool and the levels file must exist. Skipping in SetUp keeps the test body from
    // running at all, so an unbuilt tree reports skips, not failures.
    void SetUp() override {
        if (!std::filesystem::exists(LV_GAME_DIR "/lvtool") ||
            !std::filesystem::exists(LV_GAME_DIR "/system/levels"))
            GTEST_SKIP() << "build the game and the lvtool target first";
    }
};

TEST_F(LvtoolScreen, LevelsAreWonThroughTheScreenAndResumedExactly) {
    struct Case {
        int level;
        int seed;
        const char* extra;
    };
    // The extra text goes last on the command line, after the seed and its trailing space, so
    // level 7 runs with "--seed 5 --adventure" and an empty string adds nothing.
    for (const Case c : {Case{3, 2, ""}, Case{7, 5, "--adventure"}, Case{12, 4, ""}}) {
        SCOPED_TRACE(c.level);
        const std::string game = "'" LV_GAME_DIR "' " + std::to_string(c.level);
        const std::string seed = " --seed " + std::to_string(c.seed) + " ";
        const ToolRun plain = runTool("play-level " + game + " --screen --bot" + seed + c.extra);
        ASSERT_EQ(plain.status, 0);
        EXPECT_TRUE(contains(plain.out, "\"screen\": true")) << plain.out;
        EXPECT_TRUE(contains(plain.out, "\"won\": true")) << plain.out;
        // Same level, seed and extra option as the plain run; the interruption at 12 is the one
        // difference, so a failure only here points at saving or resuming.
        const ToolRun resumed =
            runTool("play-level " + game + " --screen --bot --interrupt-at 12" + seed + c.extra);
        ASSERT_EQ(resumed.status, 0);
        // The two fields are matched as one piece of text, so their order and spacing in the
        // output count too.
        EXPECT_TRUE(contains(resumed.out, "\"interrupted\": true, \"resumedEqual\": true")) << resumed.out;
        EXPECT_TRUE(contains(resumed.out, "\"won\": true")) << resumed.out;
    }
}

TEST_F(LvtoolScreen, SavedGamesAreDumpedWithTheReadersVerdict) {
    GameSettings settings{GameSettings::NoFile{}};
    SavedLevelGame game;
    // Far above the 100 levels named in the later quickplay dump, so that dump has a reason to
    // refuse the game.
    game.levelIndex = 9999;
    // 12.5 has an exact binary form, so the dump can be compared as text without rounding.
    game.timeLeft = 12.5f;
    game.longestChain = 4;
    game.levelTotals = ResourceSet{{5, 0, 1, 0, 0}};
    game.tutorialIds = {3, 9};
    game.record.time = 300;
    game.record.spheres = {{100.0f, 100.0f, 0, 0, 2, 1}};
    // The process id keeps test processes running at the same time from writing over each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lv_saved_dump_" + std::to_string(getpid()));
    ASSERT_TRUE(writeSavedGameFile(SavedGameKind::Adventure, fromUtf8(file.string()), game));
    const ToolRun adventure = runTool("dump savedgame adventure '" + file.string() + "'");
    EXPECT_EQ(adventure.status, 0);
    EXPECT_TRUE(contains(adventure.out,
                         "\"valid\": true, \"timeLeft\": 12.5, \"longestChain\": 4, \"lowTimeMark\": 0, "
                         "\"levelTotals\": [5, 0, 1, 0, 0], \"tutorialIds\": [3, 9]"))
        << adventure.out;
    EXPECT_TRUE(contains(adventure.out, "\"spheres\": [{\"x\": 100, \"y\": 100, \"size\": 0"))
        << adventure.out;

    // The same game and path again, now in the quickplay form. This replaces the adventure file,
    // so the adventure dump has to be finished by now.
    ASSERT_TRUE(writeSavedGameFile(SavedGameKind::Quickplay, fromUtf8(file.string()), game));
    // A saved game that is read but refused gives status 1 along with its reason; the unknown kind
    // "sideways" below gives 2, as a wrong command line does.
    const ToolRun refused = runTool("dump savedgame quickplay '" + file.string() + "' --num-levels 100");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(contains(refused.out, "\"valid\": false")) << refused.out;
    EXPECT_TRUE(contains(refused.out, "level 9999 is not in the levels database")) << refused.out;
    const ToolRun accepted = runTool("dump savedgame quickplay '" + file.string() + "'");
    EXPECT_TRUE(contains(accepted.out, "\"levelIndex\": 9999")) << accepted.out;
    EXPECT_EQ(runTool("dump savedgame sideways '" + file.string() + "'").status, 2);
    std::filesystem::remove(file);
}

// A designer's run plays in a folder of its own: the player's data folder is neither read
// nor written, unless the run is told to use it.
TEST_F(LvtoolScreen, PlayingALevelLeavesThePlayersFilesAlone) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lv-player-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path home = pattern;
    const std::filesystem::path players = home / "Lanternvale Divarir";
    // Setting XDG_DATA_HOME in front of the command changes it for that one process; the test's
    // own environment stays as it is.
    const std::string run = "XDG_DATA_HOME='" + home.string() +
                            "' '" LV_GAME_DIR "/lvtool' play-level '" LV_GAME_DIR
                            "' 3 --screen --bot --seed 2";
    const ToolRun designer = runCommand(run + " 2>/dev/null");
    ASSERT_EQ(designer.status, 0);
    EXPECT_TRUE(contains(designer.out, "\"won\": true")) << designer.out;
    // This must be checked before the next run, which creates the folder.
    EXPECT_FALSE(std::filesystem::exists(players));

    const ToolRun asked = runCommand(run + " --player-files 2>/dev/null");
    ASSERT_EQ(asked.status, 0);
    // Also shows that the path is the right one, without which its absence after the first run
    // would prove nothing.
    EXPECT_TRUE(std::filesystem::is_directory(players));
    // Without --screen there is no data folder to choose.
    EXPECT_EQ(runCommand("'" LV_GAME_DIR "/lvtool' play-level '" LV_GAME_DIR "' 3 --player-files 2>/dev/null")
                  .status,
              2);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

struct Point {
    float x, y;
};
// The two demonstrations of the help's first page: the drag chain with rims on the right,
// the click chain (every x shifted by 5) on the left.
constexpr Point kDragChain[] = {{448, 107}, {523, 159}, {609, 128}, {718, 140}};
constexpr Point kClickChain[] = {{82, 103}, {190, 133}, {322, 113}};

// How many of the samples across the middle of the segment a to b meet the link's
// golden core; the parchment under the page has no pixel that blue-poor.
int linkSamples(const RawImage& image, Point a, Point b) {
    // The two ends must differ, since the length divides below. (nx, ny) is the unit vector at
    // right angles to the segment.
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const float nx = (a.y - b.y) / length, ny = (b.x - a.x) / length;
    int hits = 0;
    // Seven samples, t = 0.35, 0.40 and so on to 0.65, well away from the spheres at both ends.
    // The bound is slightly over 0.65 so that rounding in the repeated addition can't drop the
    // last one.
    for (float t = 0.35f; t <= 0.651f; t += 0.05f) {
        bool hit = false;
        // Looks up to 6 pixels to either side of the line and stops at the first match, so a link
        // drawn slightly off the straight line still counts, once per sample.
        for (int d = -6; d <= 6 && !hit; ++d) {
            const int x = int(std::lround(a.x + (b.x - a.x) * t + nx * float(d)));
            const int y = int(std::lround(a.y + (b.y - a.y) * t + ny * float(d)));
            // A position outside the picture counts as a miss.
            if (x < 0 || y < 0 || uint32_t(x) >= image.width || uint32_t(y) >= image.height)
                continue;
            const uint8_t* p = image.pixels + (size_t(y) * image.width + size_t(x)) * image.channels;
            // Red must be strong, blue weak and the gap at least 60: red 210 with blue 150 passes,
            // red 180 with blue 150 does not.
            hit = p[0] >= 180 && p[2] <= 150 && p[0] - p[2] >= 60;
        }
        hits += hit ? 1 : 0;
    }
    return hits;
}

TEST_F(LvtoolScreen, HelpDemonstrationsDrawTheLinksOfTheirChainsOnly) {
    // Must equal the number of steps of t in linkSamples.
    constexpr int kSamples = 7;
    struct Link {
        // Points at one of the two arrays above; the trace message compares this address to name
        // the chain.
        const Point* chain;
        // The link runs from this point to the next, so it can't be the chain's last index.
        int from;
        bool drawn;
    };
    struct Case {
        const char* after;
        std::vector<Link> links;
    };
    // At 3 s the drag chain holds three spheres and the click chain one; at 4.5 s the drag
    // chain has exploded and the click chain holds two.
    const Case cases[] = {
        {"3",
         {{kDragChain, 0, true}, {kDragChain, 1, true}, {kClickChain, 0, false}, {kClickChain, 1, false}}},
        {"4.5",
         {{kClickChain, 0, true}, {kClickChain, 1, false}, {kDragChain, 0, false}, {kDragChain, 1, false}}},
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lv_help_links_" + std::to_string(getpid()) + ".png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        const ToolRun run = runTool("render-screen help '" LV_GAME_DIR "' '" + file.string() +
                                    "' --page 0 --after " + c.after);
        ASSERT_EQ(run.status, 0) << run.out;
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        ImageArena arena(ImageArena::kBulkCapacity);
        // Refers to the bytes without owning them, so the vector has to live until decoding is
        // done.
        FileImage png{bytes.data(), uint32_t(bytes.size()), 0};
        RawImage image;
        ASSERT_TRUE(decodeToRawImage(png, arena, image));
        // The chain points are pixels of an 800-wide page; at another size the samples would fall
        // beside the links.
        ASSERT_EQ(image.width, 800u);
        for (const Link& l : c.links) {
            SCOPED_TRACE(std::string(l.chain == kDragChain ? "drag" : "click") + " link " +
                         std::to_string(l.from));
            const int hits = linkSamples(image, l.chain[l.from], l.chain[l.from + 1]);
            // All seven or none: a link drawn part of the way, say 3 hits, fails whichever result
            // is expected.
            if (l.drawn)
                EXPECT_EQ(hits, kSamples) << "the link runs the whole way between the marked spheres";
            else
                EXPECT_EQ(hits, 0) << "no link where the chain has not reached";
        }
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace lv::test
