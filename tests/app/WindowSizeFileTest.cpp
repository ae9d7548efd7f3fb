// "window.txt": the windowed size kept across starts.
#include "app/WindowSizeFile.h"
#include "data/PlayerFile.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lv::test {
namespace {

// Gives each test its own new directory, so a "window.txt" left by one test can't affect another.
// The raw helpers go round the load and save functions, which lets a test check the exact bytes
// written or plant bytes that a save would refuse.
class WindowSizeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and the folder is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-window-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing, so cleanup can't raise
        // an exception out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void writeRaw(const std::string& bytes) {
        std::ofstream out(folder / "window.txt", std::ios::binary);
        out << bytes;
    }
    std::string readRaw() const {
        std::ifstream in(folder / "window.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path folder;
};

// The limits are inclusive and apply to each side: 800 x 600 and 16384 x 16384 pass, while 799 x
// 600, 800 x 599 and 16385 x 600 fail. Whitespace may surround the two numbers, but anything else
// after them rejects the whole text.
TEST(WindowSizeParse, AcceptsTwoPlausibleNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    } cases[] = {
        {"1600 1200", true, 1600, 1200},
        {"1600 1200\n", true, 1600, 1200},
        {"  1000\t700 \r\n", true, 1000, 700},
        {"800 600", true, 800, 600}, // the smallest window
        {"400 300", false, 0, 0},
        {"16384 16384", true, 16384, 16384},
        {"", false, 0, 0},
        {"0 0", false, 0, 0},
        {"799 600", false, 0, 0},
        {"800 599", false, 0, 0},
        {"800 0", false, 0, 0},
        {"16385 600", false, 0, 0},
        {"99999999999 600", false, 0, 0}, // does not fit an int
        {"-800 600", false, 0, 0},
        {"1600", false, 0, 0},
        {"1600x1200", false, 0, 0},
        {"1600 1200 3", false, 0, 0},
        {"1600 1200x", false, 0, 0},
        {"wide tall", false, 0, 0},
        {"1600.5 1200", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects 7, so a width still at 7 after a failure shows that the parser did not
        // write to its output.
        WindowSize size{7, 7};
        EXPECT_EQ(parseWindowSize(c.text, size), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(size.width, c.width) << c.text;
            EXPECT_EQ(size.height, c.height) << c.text;
        } else {
            EXPECT_EQ(size.width, 7) << "left alone: " << c.text;
        }
    }
}

TEST_F(WindowSizeFileTest, SavedSizeIsReadBackAndNoTemporaryFileStays) {
    ASSERT_TRUE(saveWindowSize(folder, {1200, 900}));
    EXPECT_EQ(readRaw(), "1200 900\n");
    const WindowSize size = loadWindowSize(folder);
    EXPECT_EQ(size.width, 1200);
    EXPECT_EQ(size.height, 900);
    // Counting every entry, whatever its name, catches a leftover temporary file: only
    // "window.txt" may remain.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(WindowSizeFileTest, MissingFileIsTheFirstStartAndNotLogged) {
    LogCapture capture;
    const WindowSize size = loadWindowSize(folder);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    EXPECT_TRUE(capture.lines().empty());
    // No folder at all (the game folder is used): nothing is read or written.
    EXPECT_EQ(loadWindowSize({}).width, 0);
    EXPECT_FALSE(saveWindowSize({}, {800, 600}));
}

TEST_F(WindowSizeFileTest, NonsenseInTheFileGivesTheEmptySizeWithALogLine) {
    // The texts fail in different ways: numbers below the minimum, no number at all, a width above
    // 16384, and a run of 200 digits that no int can hold.
    for (const std::string& bytes :
         {std::string("0 0"), std::string("garbage"), std::string("123456 99"), std::string(200, '1')}) {
        writeRaw(bytes);
        // A new capture for each text keeps the count of one line from including earlier rounds.
        LogCapture capture;
        const WindowSize size = loadWindowSize(folder);
        EXPECT_EQ(size.width, 0) << bytes;
        ASSERT_EQ(capture.lines().size(), 1u) << bytes;
        EXPECT_EQ(capture.lines()[0],
                  u"loadWindowSize() - 'window.txt' holds no usable window size, using the default size");
    }
}

// A FIFO at the file's name neither stops the start nor is replaced by a save.
TEST_F(WindowSizeFileTest, AFifoIsUnreadableAndLeftAlone) {
    ::alarm(30);
    clearKeptFiles();
    const std::filesystem::path file = folder / "window.txt";
    // Opening a FIFO for reading normally blocks until a writer appears. If the load did that, the
    // 30 second alarm would end the process instead of letting it hang.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    MessageBoxRecorder boxes;
    LogCapture capture;
    EXPECT_EQ(loadWindowSize(folder).width, 0);
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_EQ(toUtf8(capture.lines()[0]), "loadWindowSize() - can not read '" + file.string() +
                                              "' (not a regular file); it is left unchanged in this run");
    // Counted before the save, so the single box belongs to the load.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_FALSE(saveWindowSize(folder, {1200, 900}));
    // A save that renamed a new file over this name would leave a regular file here.
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    clearKeptFiles();
    ::alarm(0);
}

// The first save supplies known contents. The two refused sizes, one below the minimum and one
// with a width above 16384, must then leave those bytes neither emptied nor replaced.
TEST_F(WindowSizeFileTest, ImplausibleSizeIsNotWrittenAndTheOldFileStays) {
    ASSERT_TRUE(saveWindowSize(folder, {1000, 700}));
    EXPECT_FALSE(saveWindowSize(folder, {0, 0}));
    EXPECT_FALSE(saveWindowSize(folder, {100000, 700}));
    EXPECT_EQ(readRaw(), "1000 700\n");
}

} // namespace
} // namespace lv::test
