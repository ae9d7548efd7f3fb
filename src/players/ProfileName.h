#pragma once
// The characters a player's name may hold. The name becomes a folder and a file name,
// so names read from the profile list pass the same filter as typed names.
#include <string>
#include <string_view>

namespace lv {

inline constexpr size_t kProfileNameMax = 31;

// True when the name-entry box would have accepted every character of `name`.
bool isProfileNameChar(char16_t c, bool first);
// Drops every character the name-entry box refuses.
std::u16string filterProfileName(std::u16string_view name);
// Non-empty, at most kProfileNameMax characters and unchanged by the filter.
bool isValidProfileName(std::u16string_view name);

} // namespace lv
