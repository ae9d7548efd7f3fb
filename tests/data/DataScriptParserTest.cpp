/*
 * Pins down how block scripts are parsed, how the parser recovers from errors, and how comments
 * are removed or skipped. Parser tests feed text or a file to a new parser, then compare its
 * return value, the block tree and the captured log with the expected ones. The tree is flattened
 * by render, so a whole result fits in one string of a case table. Log lines are compared in full
 * and in order, which makes their wording part of what is tested. File cases also need the
 * temporary game folder, because streams are opened by relative name.
 */
#include "DataFilesTestSupport.h"

#include "data/DataScriptParser.h"
#include "data/FileStream.h"
#include "data/StripComments.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lv {
namespace {

using test::utf8Lines;

// A block tree as one line: name{field=value;child{...}} with names sorted, fields first.
std::string render(const DataScriptBlockContainer& container) {
    // Works through the tree by calling itself for child blocks, so its depth follows the nesting.
    // In the nested case, A holds z and B, B holds y and C, giving A{z=3;B{y=2;C{x=1;}}}.
    std::vector<std::string> parts;
    for (const auto& [name, block] : container.blocks()) {
        std::vector<std::string> fields;
        for (const auto& [key, value] : block->fields())
            fields.push_back(toUtf8(key) + "=" + toUtf8(value));
        // Sorting here and below makes the result independent of the order in which the containers
        // hand out their entries.
        std::sort(fields.begin(), fields.end());
        std::string inner;
        for (const auto& f : fields)
            inner += f + ";";
        parts.push_back(toUtf8(name) + "{" + inner + render(*block) + "}");
    }
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const auto& p : parts)
        out += p;
    return out;
}

// One script and all that parsing it should yield: the return value, the tree as render prints it,
// and the complete log.
struct ScriptCase {
    const char* what;
    std::u16string text;
    bool parsed;
    std::string tree;
    std::vector<std::string> log;
};

// The 't' is the name that the test passes to parseText. One of these two lines ends the log of
// each script case, depending on whether any block survived.
const std::string kOk = "DataScriptParser: 't' parsed successfully!";
const std::string kNone = "DataScriptParser: 't' no blocks were found!";

// Inside a block a name is followed by a value or by a child body, whatever the words look like.
// So "x = 1 2" pairs up as x with "=" and 1 with 2, printed as 1=2;x==;. A faulty block is dropped
// whole, and parsing still succeeds if another block remains. After the stray brace in "} B { x 1
// } C { y 2 }" reading resumes behind B's brace, so x becomes a block name and takes the body that
// follows C.
const std::vector<ScriptCase> kScriptCases = {
    {"no text", u"", false, "", {kNone}},
    {"text without a block", u"  // only a comment\r\n", false, "", {kNone}},
    {"a field as the writer writes it",
     u"A { \r\n  name\t\"two words\"\r\n\r\n}\r\n",
     true,
     "A{name=two words;}",
     {kOk}},
    {"a field in the unquoted form", u"A { name value }", true, "A{name=value;}", {kOk}},
    {"name=value without spaces is one word (the entry name)", u"A { x=1 v }", true, "A{x=1=v;}", {kOk}},
    {"spaces around = make = the value and the rest a new entry",
     u"A { x = 1 2 }",
     true,
     "A{1=2;x==;}",
     {kOk}},
    {"a quoted value keeps braces and line ends",
     u"A { v \"a{b}\nc\" w 1 }",
     true,
     "A{v=a{b}\nc;w=1;}",
     {kOk}},
    {"// inside quotes eats the rest of the line; the open quote runs to the end",
     u"A { v \"a//b\"\n w x }",
     true,
     "A{v=a\n w x };}",
     {"DataScriptTokenizer: TERMINATOR FOUND", kOk}},
    {"line numbers count the text without a block comment's lines",
     u"/*\nx\n*/ A {\n\n  / }",
     false,
     "",
     {"DataScriptBlock: (3) Unexpected token: '/', not a valid block or field name",
      "DataScriptParser: 't' - can not parse block 'A'", kNone}},
    {"an entry name followed by the closing brace drops the block",
     u"A { x 1 y } B { z 2 }",
     true,
     "B{z=2;}",
     {"DataScriptBlock: (1) Unexpected token: '}', not a valid field value",
      "DataScriptParser: 't' - can not parse block 'A'", kOk}},
    {"a stray } skips to the next {, whose entries become top-level tokens",
     u"} B { x 1 } C { y 2 }",
     true,
     "x{y=2;}",
     {"DataScriptParser: (1) Unexpected token: '}' - not a valid block name",
      "DataScriptParser: (1) Unexpected token: '1', '{' expected",
      "DataScriptParser: (1) Block 'x' body found, but the text between block name and body skipped", kOk}},
    {"a { at the top level skips its whole group",
     u"{ x { 1 } } A { y 2 }",
     true,
     "A{y=2;}",
     {"DataScriptParser: (1) Unexpected token: '{' - not a valid block name", kOk}},
    {"an unfinished group at the top level stops the parser",
     u"A { y 2 }\n{ x",
     true,
     "A{y=2;}",
     {"DataScriptParser: (2) Unexpected token: '{' - not a valid block name",
      "DataScriptParser: Can not recover from the previous error, can't parse anymore", kOk}},
    {"the later of two blocks with one name is found", u"A { x 1 } A { y 2 }", true, "A{y=2;}", {kOk}},
    {"the later of two fields with one name wins", u"A { x 1 x 2 }", true, "A{x=2;}", {kOk}},
    {"a faulty child block is dropped and its parent goes on",
     u"A { a 1\n C { b } d 2 }",
     true,
     "A{a=1;d=2;}",
     {"DataScriptBlock: (2) Unexpected token: '}', not a valid field value",
      "DataScriptBlock: (2) block A, can not parse child block with name C", kOk}},
    {"nested blocks", u"A { B { C { x \"1\" } y 2 } z 3 }", true, "A{z=3;B{y=2;C{x=1;}}}", {kOk}},
    {"a block name at the end of the text",
     u"A { x 1 } B",
     true,
     "A{x=1;}",
     {"DataScriptParser: unexpected end of file while looking for '{'!", kOk}},
    {"text between a block name and its body is skipped",
     u"A = { x 1 }",
     true,
     "A{x=1;}",
     {"DataScriptParser: (1) Unexpected token: '=', '{' expected",
      "DataScriptParser: (1) Block 'A' body found, but the text between block name and body skipped", kOk}},
    {"a block name without a body stops the parser",
     u"A x y",
     false,
     "",
     {"DataScriptParser: (1) Unexpected token: 'x', '{' expected",
      "DataScriptParser: Can not find block 'A' body, stopping parser", kNone}},
    {"an entry name at the end of the text prints (null)",
     u"A { x",
     false,
     "",
     {"DataScriptBlock: (1) Unexpected token: '(null)', not a valid field value",
      "DataScriptParser: 't' - can not parse block 'A'", kNone}},
    {"a body ended by the end of the text is complete", u"A { x 1", true, "A{x=1;}", {kOk}},
    {"a quoted entry name is not a name",
     u"A { \"q\" 1 }\nB { }",
     true,
     "B{}",
     {"DataScriptBlock: (1) Unexpected token: 'q', not a valid block or field name",
      "DataScriptParser: 't' - can not parse block 'A'", kOk}},
    {"slashes inside words are kept", u"A { path a/b//c\n}", true, "A{path=a/b;}", {kOk}},
    {"slash, star, slash is a whole comment", u"A /*/ { x 1 }", true, "A{x=1;}", {kOk}},
    {"an empty quoted value", u"A { x \"\" }", true, "A{x=;}", {kOk}},
};

TEST(DataScriptParser, EdgeCasesOfTheGrammarAndRecovery) {
    for (const ScriptCase& c : kScriptCases) {
        // Adds the description of the case to any failure below, since the cases share the same
        // checks.
        SCOPED_TRACE(c.what);
        // A new capture and a new parser for each case keep earlier log lines and blocks out of
        // the comparison.
        LogCapture log;
        DataScriptParser parser;
        EXPECT_EQ(parser.parseText(c.text, u"t"), c.parsed);
        EXPECT_EQ(render(parser), c.tree);
        // The whole list is compared, so an extra, missing or reordered line fails too.
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
    }
}

TEST(DataScriptParser, DeepNestingDoesNotExhaustTheStack) {
    std::u16string text;
    // Deep enough that one nested call for each level would be likely to overflow the stack. The
    // parser is destroyed when the test ends, so freeing the tree has to cope with this depth as
    // well.
    const int depth = 200000;
    // The braces are never closed; the end of the text completes the open bodies, as in the case
    // "A { x 1".
    for (int i = 0; i < depth; ++i)
        text += u"b {";
    text += u"x 1";
    LogCapture log;
    DataScriptParser parser;
    EXPECT_TRUE(parser.parseText(text, u"t"));
    const DataScriptBlock* block = findBlock(&parser, u"b");
    // Walks down in a loop, because render would call itself once for each level. It starts at 1
    // since the outermost block is already found, and stops early if a level is missing.
    for (int i = 1; i < depth && block; ++i)
        block = findBlock(block, u"b");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(*findField(block, u"x"), u"1");
}

TEST(DataScriptParser, LookupsAreExactAndChainThroughMissingBlocks) {
    DataScriptParser parser;
    LogCapture log;
    ASSERT_TRUE(parser.parseText(u"Globals { Speed 3 Inner { Name \"x\" } }", u"t"));
    // A lookup goes one level at a time: Inner is found in Globals, not from the parser itself.
    EXPECT_EQ(*findField(findBlock(findBlock(&parser, u"Globals"), u"Inner"), u"Name"), u"x");
    // Names are matched with their case, for blocks here and for fields in the next check.
    EXPECT_EQ(findBlock(&parser, u"globals"), nullptr);
    EXPECT_EQ(findField(findBlock(&parser, u"Globals"), u"speed"), nullptr);
    // findBlock gives null for the missing block and findField passes that on as null, so a caller
    // can chain lookups and test just the last result.
    EXPECT_EQ(findField(findBlock(&parser, u"Missing"), u"Speed"), nullptr);
}

// Like ScriptCase, but with the raw bytes of a file, so that a case can leave out the mark or end
// in the middle of a character.
struct FileCase {
    const char* what;
    std::string bytes;
    bool parsed;
    std::string tree;
    std::vector<std::string> log;
};

TEST(DataScriptParser, ReadsWholeCodeUnitsFromAStream) {
    // While it lives, this folder is the game folder, where the relative name f.txt is looked up.
    test::TempGameFolder folder;
    const std::string mark("\xFF\xFE", 2);
    const std::string none = "DataScriptParser: 'f.txt' no blocks were found!";
    // The first two bytes are passed over whether or not they are a mark: without one, "AB { x 1
    // }" loses its A and gives block B. A file too short to hold any text after the mark reports
    // that no blocks were found.
    const FileCase cases[] = {
        {"an empty file", "", false, "", {none}},
        {"a one-byte file", "\xFF", false, "", {none}},
        {"only the mark", mark, false, "", {none}},
        {"a file without a mark loses its first character",
         encodeUtf16LE(u"AB { x 1 }"),
         true,
         "B{x=1;}",
         {"DataScriptParser: 'f.txt' parsed successfully!"}},
        // Reading the odd byte would put "v" where the terminator belongs.
        {"an odd byte count",
         mark + encodeUtf16LE(u"A { x ") + "v",
         false,
         "",
         {"DataScriptBlock: (1) Unexpected token: '(null)', not a valid field value",
          "DataScriptParser: 'f.txt' - can not parse block 'A'", none}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, which must happen before the stream is opened.
        folder.writeBytes("f.txt", c.bytes);
        LogCapture log;
        FileStream file(u"f.txt", FileStream::ModeRead);
        ASSERT_TRUE(file.isOpen());
        DataScriptParser parser;
        EXPECT_EQ(parser.parse(file), c.parsed);
        EXPECT_EQ(render(parser), c.tree);
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
    }

    LogCapture log;
    // A stream that could not be opened can still be given to the parser. It ends like an empty
    // file, with false and the same message, and the name is logged as it was given, backslash
    // included.
    FileStream missing(u"system\\none.txt", FileStream::ModeRead);
    DataScriptParser parser;
    EXPECT_FALSE(parser.parse(missing));
    EXPECT_EQ(utf8Lines(log.lines()),
              std::vector<std::string>{"DataScriptParser: 'system\\none.txt' no blocks were found!"});
}

TEST(StripComments, RemovesCommentsInPlace) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a // c\r\nb", u"a \r\nb"},
        {u"a // c\nb", u"a \nb"},
        {u"a // c", u"a "},
        {u"a /* x\ny */b", u"a b"},
        {u"a /*/b", u"a b"},
        {u"a /* never closed\n b", u"a "},
        {u"a / b */ c", u"a / b */ c"},
        {u"\"q // not a string to me\"\nz", u"\"q \nz"},
        {u"x/", u"x/"},
    };
    for (const auto& [in, out] : cases) {
        // stripComments changes its argument, so it works on a copy and the input remains for the
        // failure message.
        std::u16string text = in;
        stripComments(text);
        EXPECT_EQ(toUtf8(text), toUtf8(out)) << toUtf8(in);
    }
}

// The settings file and the text table look for comments only between statements.
TEST(StripComments, SkipToStatementPassesSpaceAndComments) {
    // The number is the index where the next statement starts. For "// a\n// b\n  key" that is 5
    // for the first line, 5 for the second and 2 blanks, so 12. When nothing follows, it is the
    // length of the text, as with the 13 characters of "// to the end".
    const std::pair<std::u16string, size_t> cases[] = {
        {u"key", 0},
        {u"  \t\r\nkey", 5},
        {u"// note\r\nkey", 9},
        {u"// a\n// b\n  key", 12},
        {u"/ key", 2}, // a stray slash is passed over
        {u"// to the end", 13},
        {u"\"q // kept\"", 0}, // a value is not a statement start
        {u"", 0},
    };
    for (const auto& [text, next] : cases) {
        EXPECT_EQ(skipToStatement(text, 0), next) << toUtf8(text);
    }
    // Starting behind the value, at index 5, the blank and the comment up to its line feed at
    // index 10 are passed, which leaves b at 11.
    EXPECT_EQ(skipToStatement(u"a = 1 // x\nb", 5), 11u);
    EXPECT_EQ(lineAt(u"a\nb\r\nc", 0), 1u);
    EXPECT_EQ(lineAt(u"a\nb\r\nc", 5), 3u);
}

} // namespace
} // namespace lv
