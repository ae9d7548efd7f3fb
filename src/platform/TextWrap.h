#pragma once
// Splitting text into lines of at most a given number of characters, breaking at the
// last space; CR and LF always end a line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

std::vector<std::u16string> wrapLines(std::u16string_view text, uint32_t maxChars);
// The number of non-empty lines wrapLines would give.
uint32_t countLines(std::u16string_view text, uint32_t maxChars);

// One line of the wrap: [visibleStart, end) of the text; next is where the following
// line's scan starts. Exposed so that callers can wrap without copying.
struct WrappedLine {
    size_t visibleStart;
    size_t end;
    size_t next;
};
WrappedLine nextWrappedLine(std::u16string_view text, size_t pos, uint32_t maxChars);

} // namespace lv
