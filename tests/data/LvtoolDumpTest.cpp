/*
 * Runs the lvtool program as a separate process and checks its exit status and the JSON it prints.
 * Each dump command feeds one file to a reader and prints the result together with the reader's
 * log. Status 0 means the file was read, even with complaints in the log, 1 that it could not be
 * opened, and 2 that the command line was wrong.
 */
#include "DataFilesTestSupport.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace lv {
namespace {

using test::runTool;
using test::ToolRun;

TEST(LvtoolDump, PrintsWhatTheReadersRead) {
    ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build the lvtool target first";
    test::TempGameFolder folder;
    // The extra brace on the second line stops the parser, yet the blocks before it are kept and
    // the result still counts as parsed.
    folder.writeText("d.ini", u"Globals { Speed 3 Anim { Walk { Fps \"20\" } } }\n}");
    ToolRun script = runTool("dump script '" + (folder.path() / "d.ini").string() + "'");
    EXPECT_EQ(script.status, 0);
    EXPECT_EQ(script.out,
              "{\"parsed\": true, \"blocks\": {\"Globals\": {\"fields\": {\"Speed\": \"3\"}, \"blocks\": "
              "{\"Anim\": {\"fields\": {}, \"blocks\": {\"Walk\": {\"fields\": {\"Fps\": \"20\"}, "
              "\"blocks\": {}}}}}}}, \"log\": [\"DataScriptParser: (2) Unexpected token: '}' - not a "
              "valid block name\", \"DataScriptParser: Can not recover from the previous error, can't "
              "parse anymore\", \"DataScriptParser: '" +
                  (folder.path() / "d.ini").string() + "' parsed successfully!\"]}\n");

    // A backslash does not escape a quote here: the text of B is "b<br>\" and ends at that quote.
    // The marker turns into a line feed, and the JSON output then escapes both characters.
    folder.writeText("t.txt", u"B = \"b<br>\\\" A = B C = D");
    ToolRun titles = runTool("dump titles '" + (folder.path() / "t.txt").string() + "'");
    EXPECT_EQ(titles.status, 0);
    EXPECT_EQ(titles.out,
              "{\"titles\": {\"A\": \"b\\n\\\\\", \"B\": \"b\\n\\\\\"}, \"log\": [\"Titles: line 1, "
              "param C was not initialized due to undefined reference variable (D)\"]}\n");

    folder.writeText("g.ini", u"Time=42 TitlesFile=\"x.txt\" Nope=1");
    ToolRun settings = runTool("dump settings '" + (folder.path() / "g.ini").string() + "'");
    // rfind() with position 0 can match at the start alone, so this tests the beginning of the
    // output.
    EXPECT_EQ(settings.status, 0);
    EXPECT_EQ(settings.out.rfind("{\"numbers\": {\"NumLevels\": 1, \"NumColors\": 7, \"NumBalls\": 50, ", 0),
              0u);
    EXPECT_NE(settings.out.find(", \"Time\": 42, "), std::string::npos);
    EXPECT_NE(
        settings.out.find("\"LevelResourceTable_TextYOffset\": 7}, \"texts\": {\"TitlesFile\": \"x.txt\"}, "
                          "\"log\": [\"Game.ini: Unknown param: Nope\"]}\n"),
        std::string::npos);
}

TEST(LvtoolDump, ReadsPathsRelativeToTheCurrentFolder) {
    test::TempGameFolder folder;
    folder.writeText("sub/t.txt", u"A = \"a\"");
    ToolRun run = runTool("dump titles sub/t.txt");
    // The tool runs in this process's folder, not the temporary one.
    EXPECT_EQ(run.status, 1);
    // The same file is found once its path is expressed from the current folder of the test
    // process.
    ToolRun here = runTool(
        "dump titles '" +
        (folder.path() / "sub/t.txt").lexically_relative(std::filesystem::current_path()).string() + "'");
    EXPECT_EQ(here.status, 0);
    EXPECT_EQ(here.out, "{\"titles\": {\"A\": \"a\"}, \"log\": []}\n");
}

TEST(LvtoolDump, ReportsMissingFilesAndUsageErrors) {
    ToolRun missing = runTool("dump titles /nonexistent/lv/t.txt");
    EXPECT_EQ(missing.status, 1);
    // A missing file still yields a complete JSON object, with the reason in its log.
    EXPECT_EQ(missing.out, "{\"titles\": {}, \"log\": [\"Titles: failed to open /nonexistent/lv/t.txt\"]}\n");
    EXPECT_EQ(runTool("dump script /nonexistent/lv/s.txt").status, 1);
    EXPECT_EQ(runTool("dump settings /nonexistent/lv/g.ini").status, 1);
    EXPECT_EQ(runTool("dump").status, 2);
    EXPECT_EQ(runTool("dump nothing x").status, 2);
    EXPECT_EQ(runTool("dump titles").status, 2);
    EXPECT_EQ(runTool("dump titles a b").status, 2);
}

// A mistyped option must not run the command as if it were absent.
TEST(LvtoolDump, RefusesOptionsItDoesNotKnow) {
    // None of the named files needs to exist, since the expected status is that of a usage error.
    // The last command ends with an option that has no value after it.
    const char* commands[] = {
        "dump titles --verbose x.txt", "dump levels x --editr",      "levels build a b --force",
        "play-level . 0 --sed 3",      "render-level . 0 o.png --x", "content check --skip",
        "levels generate out --cnt 3", "screenshot o.png --drv x",   "play-level . 0 --seed",
    };
    for (const char* c : commands)
        EXPECT_EQ(runTool(c).status, 2) << c;
}

} // namespace
} // namespace lv
