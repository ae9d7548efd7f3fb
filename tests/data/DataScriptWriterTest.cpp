/*
 * Checks the text DataScriptWriter puts on a stream, first byte for byte in memory and then by
 * reading a real file back through DataScriptParser. Blocks open and close in pairs, and the
 * writer's nesting level sets the indentation. The file test must close the writing stream before
 * it opens the reading one, because both use the same name.
 */
#include "DataFilesTestSupport.h"

#include "data/DataScriptParser.h"
#include "data/DataScriptWriter.h"
#include "data/FileStream.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(DataScriptWriter, WritesTheExactBytes) {
    test::MemoryStream out;
    DataScriptWriter writer(out);
    writer.beginBlock(u"Player");
    writer.writeField(u"name", u"Bob Ä");
    writer.beginBlock(u"Child");
    writer.writeField(u"a", u"1");
    writer.endBlock();
    writer.endBlock();
    EXPECT_EQ(writer.level(), 0u);
    // Indentation is two spaces per open block, and endBlock() lowers the level before it indents.
    // Closing Child at level 2 therefore gives two spaces, a line end, the brace at column 0 and
    // two more line ends.
    const std::u16string expected = u"Player { \r\n"
                                    u"  name\t\"Bob Ä\"\r\n"
                                    u"  Child { \r\n"
                                    u"    a\t\"1\"\r\n"
                                    u"  \r\n"
                                    u"}\r\n"
                                    u"\r\n"
                                    u"\r\n"
                                    u"}\r\n"
                                    u"\r\n";
    EXPECT_EQ(out.bytes(), encodeUtf16LE(expected));
}

TEST(DataScriptWriter, EndBlockAtLevelZeroWritesNothing) {
    test::MemoryStream out;
    DataScriptWriter writer(out);
    LogCapture log;
    // An unmatched call must leave the level at 0, or the indentation of later blocks would be
    // off.
    writer.endBlock();
    EXPECT_TRUE(out.bytes().empty());
    EXPECT_EQ(writer.level(), 0u);
    EXPECT_EQ(test::utf8Lines(log.lines()),
              std::vector<std::string>{"DataScriptWriter: endBlock() called while level is 0"});
}

TEST(DataScriptWriter, WhatIsWrittenReadsBackUnchanged) {
    test::TempGameFolder folder;
    const std::u16string awkward = u"braces { } and\r\nline ends, tabs\t and = signs";
    {
        FileStream file(u"profiles.txt", FileStream::ModeWrite);
        ASSERT_TRUE(file.isOpen());
        // The writer adds no byte order mark, so the caller writes it first: 0xFEFF becomes the
        // bytes FF FE. The view needs the length 1 because a lone char16_t has no terminator.
        const char16_t mark = 0xFEFF;
        const std::string markBytes = encodeUtf16LE(std::u16string_view(&mark, 1));
        file.write(markBytes.data(), uint32_t(markBytes.size()));
        DataScriptWriter writer(file);
        writer.beginBlock(u"profiles");
        writer.writeField(u"selectedProfile", u"0");
        writer.beginBlock(u"profile0");
        writer.writeField(u"name", awkward);
        writer.writeField(u"empty", u"");
        writer.endBlock();
        writer.endBlock();
        writer.beginBlock(u"second");
        writer.endBlock();
        ASSERT_TRUE(file.close());
    }
    LogCapture log;
    FileStream file(u"profiles.txt", FileStream::ModeRead);
    DataScriptParser parser;
    ASSERT_TRUE(parser.parse(file));
    // Comparing the whole log also proves that the parser had no complaint about the text.
    EXPECT_EQ(test::utf8Lines(log.lines()),
              std::vector<std::string>{"DataScriptParser: 'profiles.txt' parsed successfully!"});
    const DataScriptBlock* profiles = findBlock(&parser, u"profiles");
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(*findField(profiles, u"selectedProfile"), u"0");
    const DataScriptBlock* profile = findBlock(profiles, u"profile0");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(*findField(profile, u"name"), awkward);
    EXPECT_EQ(*findField(profile, u"empty"), u"");
    EXPECT_EQ(profile->fields().size(), 2u);
    ASSERT_NE(findBlock(&parser, u"second"), nullptr);
    EXPECT_TRUE(findBlock(&parser, u"second")->fields().empty());
    // The parser itself serves as the root block, so its own list holds the two top-level blocks
    // and not the nested profile0.
    EXPECT_EQ(parser.blocks().size(), 2u);
}

} // namespace
} // namespace lv
