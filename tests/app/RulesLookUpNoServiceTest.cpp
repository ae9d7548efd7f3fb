// The rules take their services at construction: nothing in the board, the levels, the
// players, the land or the tutorial looks a service up through a singleton's instance(),
// so a missing service is a compile error in its caller, never a silent change of rule.
#include "support/CodeScan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRules[] = {"board", "levels", "players", "land", "tutorial"};

// The lines of every call (or declaration) of a function named instance.
std::vector<int> instanceCalls(const std::string& code) {
    constexpr std::string_view word = "instance";
    std::vector<int> lines;
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
        size_t end = at + word.size();
        if ((at > 0 && identifierChar(code[at - 1])) || (end < code.size() && identifierChar(code[end])))
            continue;
        while (end < code.size() && (code[end] == ' ' || code[end] == '\t' || code[end] == '\n'))
            ++end;
        if (end < code.size() && code[end] == '(')
            lines.push_back(lineOf(code, at));
    }
    return lines;
}

TEST(RulesLookUpNoService, TheScanFindsCallsInCodeOnly) {
    const struct {
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"MoneyManager* m = MoneyManager::instance();\n", {1}},
        {"x();\nif (auto* s = Settings::instance ())\n", {2}},
        {"a->instance(\n);\n", {1}},
        {"// MoneyManager::instance()\n/* Titles::instance() */ log(\"instance()\");\n", {}},
        {"#define SERVICE Titles::instance()\n", {}},
        {"dwellerInstance(); instances(); instance_ = 1; int instance = 2;\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(instanceCalls(codeOnly(c.text)), c.lines) << c.text;
}

TEST(RulesLookUpNoService, NoInstanceCallInTheRules) {
    size_t files = 0;
    for (const char* folder : kRules) {
        const fs::path root = fs::path(LV_SOURCE_DIR) / "src" / folder;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::vector<int> lines = instanceCalls(codeOnly(text.str()));
            if (!lines.empty()) {
                std::string at;
                for (int l : lines)
                    at += " " + std::to_string(l);
                ADD_FAILURE() << "src/"
                              << fs::relative(entry.path(), fs::path(LV_SOURCE_DIR) / "src").generic_string()
                              << ": instance() on line(s)" << at
                              << ": take the service at construction (BoardServices, LandServices, ...)";
            }
        }
    }
    EXPECT_GT(files, 50u);
}

} // namespace
} // namespace lv::test
