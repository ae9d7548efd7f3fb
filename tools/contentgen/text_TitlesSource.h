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
// How many keys prefix1, prefix2, ... exist without a gap.
int countNumbered(const TitlesSource& titles, const std::string& prefix);

} // namespace contentgen
