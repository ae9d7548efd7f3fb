#pragma once
// Access to the built game folder for the content tests: where it is, whether it holds
// content at all, its files, and the text files read the way the game reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lv::contenttest {

// $LV_GAME_DIR when set, else the build's game folder.
std::filesystem::path gameDir();
// True when the folder holds any of system/, gfx/ or sound/ with files in it.
bool hasContent();
bool hasFilesUnder(const std::string& rel);

// Every regular file below gameDir()/rel (recursively) whose name ends with `suffix`.
std::vector<std::filesystem::path> filesUnder(const std::string& rel, const std::string& suffix = "");
std::vector<uint8_t> readBytes(const std::filesystem::path& path);
// A UTF-16LE file after its two mark bytes, as the game's readers see it.
std::u16string readText(const std::string& rel);

// Non-blank lines of a text file (LF-separated, CR dropped).
std::vector<std::u16string> lines(const std::u16string& text);
// A comma list of numbers and ranges "N-M"; false on a token that is neither.
bool parseNumberList(const std::u16string& text, std::vector<int>& out);

} // namespace lv::contenttest

#define LV_SKIP_WITHOUT_CONTENT()                                                                            \
    do {                                                                                                     \
        if (!::lv::contenttest::hasContent())                                                                \
            GTEST_SKIP() << "no content in " << ::lv::contenttest::gameDir();                                \
    } while (0)
