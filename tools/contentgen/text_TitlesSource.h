#pragma once
// The text table source, parsed with the game's grammar so that generators can check
// it and look texts up (the record tables need the number of built-in player names).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace contentgen {

struct TitlesSource {
    std::map<std::string, std::string> texts; // key -> text with "<br>" as '\n'
    std::vector<std::string> order;
};

// Fails (throws through contentgen::fail) on anything the game's reader would stumble on.
TitlesSource parseTitles(const std::string& text, const std::string& file);
// The languages the game ships. English comes first and keeps its files where the game
// has always read them (system/titles.txt, system/CodePageTable, gfx/interface/font*.png);
// every other pack lives in system/lang/<code>/ with its text table and, when its code
// page differs from the English one, its own code page table and font images.
struct LanguagePack {
    const char* code;
    const char* codePage; // source under content/
    bool ownFonts;        // true: the pack carries its code page table and font images
};
inline constexpr LanguagePack kLanguagePacks[] = {
    {"en", "codepage/windows-1252.txt", false},
    {"de", "codepage/windows-1252.txt", false},
    {"ru", "codepage/windows-1251.txt", true},
};
// The pack's text table source under content/, and its folder in the game ("" for English).
std::string titlesSourceOf(const LanguagePack& pack);
std::string packFolderOf(const LanguagePack& pack);

// How many keys prefix1, prefix2, ... exist without a gap.
int countNumbered(const TitlesSource& titles, const std::string& prefix);

} // namespace contentgen
