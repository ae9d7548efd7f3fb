/*
 * Exercises FileStream in its write, read and append modes on real files in a private game folder,
 * and then readUtf16File on short and odd-sized files. A written file takes its place only when
 * the stream is closed or destroyed, so the tests look at the disk before and after that moment. A
 * stream that could not open does not throw: it reports isOpen() false, and its reads and writes
 * return 0.
 */
#include "DataFilesTestSupport.h"
#include "support/TempFiles.h"

#include "data/FileStream.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;

TEST(FileStreamWrite, ReplacesTheFileOnlyWhenComplete) {
    test::TempGameFolder folder;
    const fs::path target = folder.writeBytes("system/levels", "old contents");
    {
        // The stream lives in its own block so that it is gone before the disk is checked and the
        // same file is opened again.
        FileStream file(u"system\\levels", FileStream::ModeWrite);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.write("new", 3), 3u);
        EXPECT_EQ(file.tell(), 3u);
        EXPECT_EQ(file.getSize(), 3u);
        char c;
        EXPECT_EQ(file.read(&c, 1), 0u) << "a file opened for writing is not read";
        // The target is read through a separate stream while the new contents are still pending,
        // so a crash at this point would leave the old file whole.
        EXPECT_EQ(readBytes(target), "old contents") << "the old file stays until the new one is complete";
        EXPECT_TRUE(file.close());
        EXPECT_FALSE(file.isOpen());
        // Only the close that finishes the file reports success; a second one has nothing to
        // finish and returns false.
        EXPECT_FALSE(file.close());
    }
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(lv::test::tempFilesBeside(folder.path() / "system/levels"), 0);

    {
        // The destructor finishes the file too.
        FileStream file(u"system\\levels", FileStream::ModeWrite);
        file.write("again", 5);
    }
    // Nothing called close() in the block above, so the new contents can only have been put in
    // place by the destructor.
    EXPECT_EQ(readBytes(target), "again");
}

// Opening and writing both succeed here, and the failure shows only in the result of close(). A
// caller that leaves closing to the destructor never learns that its data was not stored.
TEST(FileStreamWrite, AFailedRenameKeepsWhatWasThereAndSaysSo) {
    test::TempGameFolder folder;
    // A non-empty folder where the file should go cannot be replaced.
    folder.writeBytes("progress/keep", "precious");
    FileStream file(u"progress", FileStream::ModeWrite);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.write("data", 4), 4u);
    EXPECT_FALSE(file.close());
    EXPECT_EQ(readBytes(folder.path() / "progress/keep"), "precious");
    // The unfinished file must be cleaned up on the failing path too, or failed saves would pile
    // up beside the target.
    EXPECT_EQ(lv::test::tempFilesBeside(folder.path() / "progress"), 0);
}

// Write mode does not create parent folders. The stream stays closed and harmless to use: writing
// gives 0, the size is 0, close() is false and nothing appears on disk.
TEST(FileStreamWrite, AMissingFolderLeavesTheStreamClosed) {
    test::TempGameFolder folder;
    FileStream file(u"nowhere\\file", FileStream::ModeWrite);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.write("x", 1), 0u);
    EXPECT_EQ(file.getSize(), 0u);
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(fs::exists(folder.path() / "nowhere"));
}

TEST(FileStreamRead, OpensExistingFilesOnlyAndSeeksFromEachOrigin) {
    test::TempGameFolder folder;
    folder.writeBytes("system/Layout.txt", "0123456789");
    {
        // Opening for reading must not create the file, which is checked on disk below.
        FileStream missing(u"system\\none", FileStream::ModeRead);
        EXPECT_FALSE(missing.isOpen());
        char c;
        EXPECT_EQ(missing.read(&c, 1), 0u);
        EXPECT_FALSE(fs::exists(folder.path() / "system/none"));
    }
    // Content made on case-blind systems is found whatever the case of its name.
    FileStream file(u"SYSTEM\\layout.TXT", FileStream::ModeRead);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.getName(), u"SYSTEM\\layout.TXT");
    EXPECT_EQ(file.getSize(), 10u);
    EXPECT_EQ(file.write("x", 1), 0u) << "a file opened for reading is not written";
    char buf[16] = {};
    // The origin is 0 for the start, 1 for the current position and 2 for the end. Of the ten
    // bytes, the seek to 2 and a read of 3 leave the position at 5, so one further is 6; two back
    // from the end is 8, where only "89" is left for a read of 16.
    EXPECT_EQ(file.seek(2, 0), 2u);
    EXPECT_EQ(file.read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "234");
    EXPECT_EQ(file.seek(1, 1), 6u);
    EXPECT_EQ(file.seek(-2, 2), 8u);
    EXPECT_EQ(file.read(buf, 16), 2u) << "a read past the end returns what there was";
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(file.tell(), 10u);
    EXPECT_EQ(readBytes(folder.path() / "system/Layout.txt"), "0123456789");
}

TEST(FileStreamRead, PlayerFilesAndFoldersAreNotContent) {
    test::TempGameFolder folder;
    folder.writeBytes("profiles/_Bob/progress", "bob");
    // The player's files are addressed by absolute paths and only by their exact names.
    const std::u16string other = fromUtf8((folder.path() / "profiles/_bob/progress").string());
    FileStream wrongCase(other, FileStream::ModeRead);
    EXPECT_FALSE(wrongCase.isOpen());
    FileStream exact(fromUtf8((folder.path() / "profiles/_Bob/progress").string()), FileStream::ModeRead);
    EXPECT_TRUE(exact.isOpen());
    // The folder exists, yet it must not count as an open file.
    FileStream directory(u"profiles\\_Bob", FileStream::ModeRead);
    EXPECT_FALSE(directory.isOpen());
    EXPECT_EQ(directory.getSize(), 0u);
}

TEST(FileStreamAppend, CreatesWhenMissingAndWritesAtTheEnd) {
    test::TempGameFolder folder;
    {
        FileStream file(u"Stats.txt", FileStream::ModeAppend);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.tell(), 0u);
        EXPECT_EQ(file.write("ab", 2), 2u);
    }
    {
        FileStream file(u"Stats.txt", FileStream::ModeAppend);
        ASSERT_TRUE(file.isOpen());
        // The position starts at the end of what is already there: two bytes from the first block,
        // so "cd" lands after "ab".
        EXPECT_EQ(file.tell(), 2u);
        char c;
        EXPECT_EQ(file.read(&c, 1), 0u);
        EXPECT_EQ(file.write("cd", 2), 2u);
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(readBytes(folder.path() / "Stats.txt"), "abcd");
    EXPECT_EQ(lv::test::tempFilesBeside(folder.path() / "Stats.txt"), 0);
}

TEST(ReadUtf16File, SkipsTheMarkAndKeepsWholeCodeUnits) {
    test::TempGameFolder folder;
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // The first two bytes are dropped whatever they are, so "xyz" without a mark loses its x. A
    // last odd byte is dropped as well: 2 + 4 + 1 bytes give the two units of "ab".
    const Case cases[] = {
        {"", u""},
        {"\xFF", u""},
        {"\xFF\xFE", u""},
        {std::string("\xFF\xFE", 2) + encodeUtf16LE(u"ab") + "c", u"ab"},
        {encodeUtf16LE(u"xyz"), u"yz"},
    };
    for (const Case& c : cases) {
        folder.writeBytes("t.txt", c.bytes);
        // Starting with old text proves that an empty file clears the result. Such a file still
        // counts as read; only one that cannot be opened returns false.
        std::u16string text = u"stale";
        EXPECT_TRUE(readUtf16File(u"t.txt", text));
        EXPECT_EQ(toUtf8(text), toUtf8(c.text));
    }
    std::u16string text;
    EXPECT_FALSE(readUtf16File(u"missing.txt", text));
}

} // namespace
} // namespace lv
