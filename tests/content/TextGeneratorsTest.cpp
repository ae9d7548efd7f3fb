// The text generators refuse sources the game would misread. The game stops reading
// game.ini or titles.txt at the first malformed statement, and a key written twice
// silently keeps the later value, so these mistakes must stop the build instead.
#include "content/ContentPack.h"

#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace lv::contenttest {
namespace {

// The generator runs as a separate program from the build tree, so these tests see only what a
// build would: its exit status, its output files and its messages.
const std::filesystem::path kGenerator = std::filesystem::path(LV_BINARY_DIR) / "tools/contentgen/contentgen";

// Gives a test a private tree: sources go under root/content, the generator writes to root/out,
// and its printed output goes to root/log. A test calls write() for its sources, then run(), and
// then looks at `message` or loads the result with the game's own readers.
class TextGenerators : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGenerator))
            GTEST_SKIP() << "the content generator is not built";
        // The process id keeps test processes running at the same time apart. Ids are reused, so
        // whatever an earlier process left under the same name is deleted before the folders are
        // made.
        root = std::filesystem::temp_directory_path() / ("lv_textgen_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content/gameini");
        std::filesystem::create_directories(root / "content/text");
    }
    void TearDown() override {
        // TearDown runs even after SetUp has skipped the test, and then root was never set; the
        // check keeps remove_all away from an empty path.
        if (!root.empty())
            std::filesystem::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before run() can start the generator. An existing file is overwritten, but
        // missing folders are not created.
        std::ofstream(root / "content" / rel, std::ios::binary) << text;
    }
    // Runs one generator; true when it succeeded. Its complaint lands in `message`.
    bool run(const char* generator) {
        // Paths are quoted so that a space in the temporary folder does not split an argument. The
        // 2>&1 has to follow the redirection to the log, or errors would go to the console instead
        // of the file.
        const std::string cmd = "\"" + kGenerator.string() + "\" --out \"" + (root / "out").string() +
                                "\" --content \"" + (root / "content").string() + "\" --only " + generator +
                                " > \"" + (root / "log").string() + "\" 2>&1";
        // system() waits for the command to end, so the log is complete when it is read below.
        const int rc = std::system(cmd.c_str());
        std::ifstream log(root / "log");
        std::stringstream ss;
        ss << log.rdbuf();
        // Replaced as a whole on each run, so a complaint from an earlier case cannot satisfy a
        // later one.
        message = ss.str();
        return rc == 0;
    }
    std::filesystem::path root;
    std::string message;
};

TEST_F(TextGenerators, GameIniJoinsFragmentsInFileNameOrder) {
    // The fragments are written in the opposite order to their names, so joining them in order of
    // creation would put Second before First and fail.
    write("gameini/30-b.ini", "Second = \"b\"\nTime = 60\n");
    write("gameini/20-a.ini", "// first\nFirst = \"a // not a comment\" LineWidth = 20\n");
    ASSERT_TRUE(run("text_gameini")) << message;

    const std::vector<uint8_t> bytes = readBytes(root / "out/system/game.ini");
    // This has to stop the test, because size() - 2 below is unsigned and would wrap to a huge
    // length for a shorter file.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::u16string text = decodeUtf16LE(bytes.data() + 2, bytes.size() - 2);
    EXPECT_LT(text.find(u"First"), text.find(u"Second"));

    // The capture starts before the game's reader runs, so an empty list means the reader accepted
    // the whole joined text, including two statements on one line and the slashes inside the
    // quotes.
    LogCapture capture;
    GameSettings settings(GameSettings::NoFile{});
    settings.readText(text);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(settings.get(Setting::Time), 60);
    EXPECT_EQ(settings.get(Setting::LineWidth), 20);
    ASSERT_NE(settings.getText(u"First"), nullptr);
    EXPECT_EQ(*settings.getText(u"First"), u"a // not a comment");
}

TEST_F(TextGenerators, GameIniRefusesWhatTheGameWouldMisread) {
    // The two fragments are valid file names in order, and `complaint` is a piece of the expected
    // message. Several rows are texts the game's reader would half accept: "Wave = 1.5" would
    // store 1 and stop at the point, and "Time = 1 / 2" would store 1, skip the slash and stop at
    // 2. NumBalls and numballs clash because numeric names are matched without regard to case.
    const struct {
        const char* name;
        const char* first;
        const char* second;
        const char* complaint;
    } cases[] = {
        {"text key in two fragments", "Key = \"a\"\n", "Key = \"b\"\n", "already set in 10-a.ini:1"},
        {"number in two spellings", "NumBalls = 40\n", "numballs = 41\n", "already set"},
        {"negative number", "Time = 1\n", "Wave = -1\n", "expected digits"},
        {"fraction", "Time = 1\n", "Wave = 1.5\n", "whole and unsigned"},
        {"unknown numeric name", "Time = 1\n", "Sapphire = 7\n", "not a numeric setting"},
        {"unclosed quote", "Time = 1\n", "Key = \"open\n", "never closed"},
        {"lone slash", "Time = 1 / 2\n", "Wave = 3\n", "lone '/'"},
    };
    for (const auto& c : cases) {
        // Both fragments are rewritten for each case, so nothing from the previous pair is left to
        // cause the failure.
        write("gameini/10-a.ini", c.first);
        write("gameini/20-b.ini", c.second);
        EXPECT_FALSE(run("text_gameini")) << c.name;
        EXPECT_NE(message.find(c.complaint), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(TextGenerators, TitlesAreWrittenAsTheGameReadsThem) {
    // The `by` line is there because the generator demands its $Player. The others cover the
    // conversions: <br> becomes a line break, Same takes the value of Two defined above it, and
    // the line break plus space inside Long reads back as a single space.
    write("text/titles.txt",
          "// texts\nby = \"by $Player\"\nTwo = \"A<br>B\"\nSame = Two\nLong = \"one\n line\"\n");
    ASSERT_TRUE(run("text_titles")) << message;
    // Titles are loaded by a path relative to the game folder, so the generator's output folder
    // has to stand in for it.
    setGameFolder(root / "out");
    LogCapture capture;
    Titles titles(Titles::NoFile{});
    ASSERT_TRUE(titles.loadFile(u"system\\titles.txt"));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(titles.get(u"Two"), u"A\nB");
    EXPECT_EQ(titles.get(u"Same"), u"A\nB");
    EXPECT_EQ(titles.get(u"Long"), u"one line");
}

TEST_F(TextGenerators, TranslationsKeepEveryKeyAndPlaceholderOfTheEnglishTable) {
    write("text/titles.txt", "by = \"by $Player\"\nChain1 = \"Chain of $length\"\nYes = \"Yes\"\n");
    // write() does not create folders, so the language's folder must exist before the first
    // translation is written.
    std::filesystem::create_directories(root / "content/lang/de");
    const struct {
        const char* name;
        const char* source;
        bool ok;
    } cases[] = {
        {"whole", "by = \"von $Player\"\nChain1 = \"Kette aus $length\"\nYes = \"Ja\"\n", true},
        {"a key missing", "by = \"von $Player\"\nYes = \"Ja\"\n", false},
        {"a placeholder lost", "by = \"von $Player\"\nChain1 = \"Kette\"\nYes = \"Ja\"\n", false},
        {"a key English lacks", "by = \"von $Player\"\nChain1 = \"$length\"\nYes = \"Ja\"\nNo = \"N\"\n",
         false},
    };
    for (const auto& c : cases) {
        write("lang/de/titles.txt", c.source);
        EXPECT_EQ(run("text_titles"), c.ok) << c.name << ": " << message;
    }
    setGameFolder(root / "out");
    Titles titles(Titles::NoFile{});
    // The loop ended on a refused table, so the good one is written and generated again before the
    // game's reader loads it.
    write("lang/de/titles.txt", cases[0].source);
    ASSERT_TRUE(run("text_titles")) << message;
    ASSERT_TRUE(titles.loadFile(u"system\\lang\\de\\titles.txt"));
    EXPECT_EQ(titles.get(u"Yes"), u"Ja");
}

TEST_F(TextGenerators, TitlesRefuseWhatTheGameWouldMisread) {
    // Apart from the row that tests $Player itself, the sources carry a correct `by` line, so that
    // the expected complaint is about the other statement. A reference may only point upwards: "A
    // = B" fails here because B comes later.
    const struct {
        const char* name;
        const char* source;
        const char* complaint;
    } cases[] = {
        {"number value", "by = \"by $Player\"\nCount = 5\n", "must be quoted"},
        {"reference ahead", "by = \"by $Player\"\nA = B\nB = \"b\"\n", "not defined above"},
        {"defined twice", "by = \"by $Player\"\nA = \"a\"\nA = \"b\"\n", "defined twice"},
        {"percent sign", "by = \"by $Player\"\nA = \"100%\"\n", "percent"},
        {"holder missing", "by = \"by\"\n", "$Player"},
        {"count missing", "by = \"by $Player\"\nQuickplayLocked = \"Win more levels\"\n", "$Count"},
        {"unclosed text", "by = \"by $Player\"\nA = \"open\n", "never closed"},
    };
    for (const auto& c : cases) {
        write("text/titles.txt", c.source);
        EXPECT_FALSE(run("text_titles")) << c.name;
        EXPECT_NE(message.find(c.complaint), std::string::npos) << c.name << ": " << message;
    }
}

} // namespace
} // namespace lv::contenttest
