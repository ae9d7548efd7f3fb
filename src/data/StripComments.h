#pragma once
// Comment removal shared by the block scripts and the route scripts. It runs before
// tokenising and does not know about quotes: "//" inside a quoted value is a comment too.
#include <cstddef>
#include <string>

namespace lv {

// Removes "//" line comments (keeping one line end) and block comments (with the line
// ends inside them) in place from a zero-terminated text. Returns the new length.
size_t stripComments(char16_t* text);
void stripComments(std::u16string& text);

} // namespace lv
