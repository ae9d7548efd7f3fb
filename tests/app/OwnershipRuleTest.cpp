// Owners are types: a widget belongs to its window, an element to its sizer, a buffer to
// its unique_ptr. No source file says `new` or `delete` itself, except the few listed
// below with their reasons; a file may use fewer than its allowance, never more.
#include "support/CodeScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// One exemption: a file may hold up to count raw expressions. The reason is for readers only; the
// check never looks at it.
struct Allowance {
    const char* file; // by name, wherever it stands below src/
    int count;
    const char* reason;
};

constexpr Allowance kAllowed[] = {
    {"mGUIButton.cpp", 1, "private constructor: the factory hands the widget to a unique_ptr at once"},
    {"mGUIStaticSprite.cpp", 1, "private constructor: the factory hands the widget to a unique_ptr at once"},
    {"CrashHandler.cpp", 1, "the signal stack is allocated without throwing, straight into its owner"},
};

// Each `new` and `delete` expression, by line: not `operator new`, not `= delete`.
std::vector<int> rawLines(const std::string& code) {
    // Holds one entry per expression, so two on the same line count twice against an allowance.
    std::vector<int> lines;
    for (std::string_view word : {"new", "delete"}) {
        for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
            const size_t end = at + word.size();
            // A match inside a longer name is skipped: "renewal" has a letter before it,
            // "deleted_" one after it. The bounds tests keep a word at the very start or end of
            // the text from reading outside it.
            if ((at > 0 && identifierChar(code[at - 1])) || (end < code.size() && identifierChar(code[end])))
                continue;
            size_t b = at;
            // Steps back over blanks and line breaks, so that "= delete" is recognised however it
            // is spaced or wrapped.
            while (b > 0 && (code[b - 1] == ' ' || code[b - 1] == '\t' || code[b - 1] == '\n'))
                --b;
            const std::string_view before(code.data(), b);
            // The equals sign excuses delete alone: "w = new Widget" must still count, while "=
            // delete" declares a function away.
            if (before.ends_with("operator") || (word == "delete" && before.ends_with("=")))
                continue;
            lines.push_back(lineOf(code, at));
        }
    }
    // All of new is found before any delete, so the lines need sorting to read from top to bottom.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The texts pass through codeOnly first, because rawLines itself cannot tell a comment or a string
// from code.
TEST(OwnershipRule, TheScanSeesCodeOnly) {
    const struct {
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"auto* w = new Widget(1);\n", {1}},
        {"x();\n  delete p;\n", {2}},
        {"// a new widget\n/* delete\n it */ const char* s = \"new\"; char c = 'n';\n", {}},
        {"#include <new>\nWidget(const Widget&) = delete;\nvoid* operator new(size_t);\n", {}},
        {"renewal(); newGroup(); deleted_ = true;\n", {}},
        {"p.reset(new (std::nothrow) char[8]);\n", {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rawLines(codeOnly(c.text)), c.lines) << c.text;
}

TEST(OwnershipRule, NoRawNewOrDeleteBeyondTheListedFiles) {
    const fs::path src = fs::path(LV_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::map<std::string, const Allowance*> allowed;
    for (const Allowance& a : kAllowed)
        allowed[a.file] = &a;
    // Counted so that a walk that finds hardly any sources fails at the end instead of passing
    // with nothing checked.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<int> lines = rawLines(codeOnly(text.str()));
        const std::string name = fs::relative(entry.path(), src).generic_string();
        // Looked up by bare file name, while the message below uses the path relative to src.
        const auto it = allowed.find(entry.path().filename().string());
        const int limit = it == allowed.end() ? 0 : it->second->count;
        if (int(lines.size()) > limit) {
            std::string at;
            for (int l : lines)
                at += " " + std::to_string(l);
            ADD_FAILURE() << "src/" << name << ": raw new or delete on line(s)" << at << " (" << limit
                          << " allowed): give the object to its owner by type (make_unique, add<W>)";
        }
    }
    EXPECT_GT(files, 100u);
}

} // namespace
} // namespace lv::test
