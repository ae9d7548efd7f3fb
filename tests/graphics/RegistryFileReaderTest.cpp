// The two-buffer file reader: whole files, read errors and the buffer hand-over.
#include "graphics/FileReader.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace {

// Each test gets its own folder holding gfx/Interface, set as the game folder because the requests
// use paths relative to it.
class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("lv_file_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "gfx" / "Interface");
        setGameFolder(folder_);
    }
    void TearDown() override {
        // The game folder is cleared before the files go, so no later code resolves paths into a
        // deleted folder.
        setGameFolder({});
        std::filesystem::remove_all(folder_);
    }
    void write(const char* rel, const std::string& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a test requests it.
        std::ofstream(folder_ / rel, std::ios::binary) << bytes;
    }
    std::filesystem::path folder_;
};

TEST_F(FileReaderTest, ReadsWholeFilesIntoAlternatingBuffers) {
    write("gfx/Interface/a.png", "first file");
    write("gfx/Interface/b.png", std::string(1000, 'b'));
    FileReader reader(4096);
    reader.requestFile(u"gfx\\Interface\\a.png");
    ASSERT_TRUE(reader.waitFile());
    const uint8_t* first = reader.data();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), reader.size()), "first file");
    // The next request goes to the other buffer, so the first file stays intact while it is read.
    reader.requestFile(u"gfx\\interface\\B.PNG"); // found without regard to case
    // This runs before waitFile, while the second read may still be in progress; 10 is the length
    // of "first file".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), 10), "first file");
    ASSERT_TRUE(reader.waitFile());
    EXPECT_NE(reader.data(), first);
    EXPECT_EQ(reader.size(), 1000u);
}

TEST_F(FileReaderTest, ReadErrorsAreLogged) {
    // The limit is inclusive: with a 4096-byte buffer, 4097 bytes must fail and exactly 4096 must
    // load.
    write("gfx/Interface/big.png", std::string(4097, 'x'));
    write("gfx/Interface/fits.png", std::string(4096, 'x'));
    write("gfx/Interface/empty.png", "");
    FileReader reader(4096);
    LogCapture capture;
    // Four kinds of failure: no such file, one byte too many, zero bytes, and a folder in place of
    // a file.
    const char16_t* bad[] = {u"gfx\\interface\\missing.png", u"gfx\\Interface\\big.png",
                             u"gfx\\Interface\\empty.png", u"gfx\\Interface"};
    for (const char16_t* path : bad) {
        reader.requestFile(path);
        EXPECT_FALSE(reader.waitFile()) << toNativePath(path);
        EXPECT_EQ(reader.size(), 0u);
        ASSERT_FALSE(capture.lines().empty());
        // The log repeats the path as it was requested, backslashes and letter case included, not
        // the native form.
        EXPECT_EQ(capture.lines().back(), std::u16string(path) + u" - error while reading the file");
    }
    // The same reader is used again, so four failures in a row must not leave it stuck.
    reader.requestFile(u"gfx\\Interface\\fits.png");
    EXPECT_TRUE(reader.waitFile());
    EXPECT_EQ(reader.size(), 4096u);
}

// A cached preview lives in the player's folder: a FIFO there is an unreadable picture,
// reported at once, not a reader that waits for a writer for ever.
TEST_F(FileReaderTest, AFifoIsAnErrorAndNeverWaitedOn) {
    ::alarm(30);
    ASSERT_EQ(::mkfifo((folder_ / "gfx" / "Interface" / "level001.png").c_str(), 0644), 0);
    FileReader reader(4096);
    LogCapture capture;
    reader.requestFile(u"gfx\\Interface\\level001.png");
    EXPECT_FALSE(reader.waitFile());
    EXPECT_EQ(reader.size(), 0u);
    ::alarm(0);
}

size_t entriesIn(const char* folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

// The destructor joins the reader's thread whether it is idle or has a request still
// outstanding: no thread is left behind and the abandoned request leaves no file open.
TEST_F(FileReaderTest, DestroyingAnIdleOrBusyReaderJoinsAndLeavesNothingOpen) {
    write("gfx/Interface/a.png", std::string(100000, 'a'));
    ::alarm(30); // a destructor that waited on the request for ever ends the run here
    const size_t threads = entriesIn("/proc/self/task");
    const size_t files = entriesIn("/proc/self/fd");
    for (int i = 0; i < 50; ++i) {
        { FileReader idle(16); }
        {
            FileReader busy(1 << 17);
            busy.requestFile(u"gfx\\Interface\\a.png");
        } // destroyed with a request outstanding
    }
    ::alarm(0);
    EXPECT_EQ(entriesIn("/proc/self/task"), threads);
    EXPECT_EQ(entriesIn("/proc/self/fd"), files);
}

} // namespace
} // namespace lv
