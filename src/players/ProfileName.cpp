/*
 * Screens names one UTF-16 unit at a time, dropping control characters and the listed punctuation.
 */
#include "players/ProfileName.h"

namespace lv {
namespace {

constexpr std::u16string_view kRefused = u"`~!@#$%^&*()-=\\/\"'\r\n\t?<>.,+:|";

} // namespace

bool isProfileNameChar(char16_t c, bool first) {
    if (c < 0x20 || c == 0x7F)
        return false;
    if (first && c == u' ')
        return false;
    return kRefused.find(c) == std::u16string_view::npos;
}

std::u16string filterProfileName(std::u16string_view name) {
    std::u16string out;
    // `first` follows the output, not the input, so spaces behind refused characters go too: "?
    // Bob" becomes "Bob".
    for (char16_t c : name)
        if (isProfileNameChar(c, out.empty()))
            out += c;
    return out;
}

bool isValidProfileName(std::u16string_view name) {
    return !name.empty() && name.size() <= kProfileNameMax && filterProfileName(name) == name;
}

} // namespace lv
