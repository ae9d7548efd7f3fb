/*
 * Each scan returns positions into the text rather than a copy, and both loops feed next back in
 * as pos until the text runs out. They end because next always lands beyond a pos inside the text.
 */
#include "platform/TextWrap.h"

namespace lv {

WrappedLine nextWrappedLine(std::u16string_view text, size_t pos, uint32_t maxChars) {
    const size_t n = text.size();
    WrappedLine line{pos, pos, pos};
    while (line.visibleStart < n && text[line.visibleStart] == u' ')
        ++line.visibleStart;

    // The leading spaces count as scanned characters, but a space in the very first
    // position is no break point: breaking there would give an empty line forever.
    size_t lastSpace = std::u16string_view::npos;
    size_t i = pos;
    uint32_t taken = 0;
    bool broke = false;
    while (i < n && text[i] != u'\r' && text[i] != u'\n') {
        if (taken > maxChars) {
            // With no usable space, the word itself is cut at i.
            line.end = lastSpace != std::u16string_view::npos ? lastSpace : i;
            broke = true;
            break;
        }
        if (text[i] == u' ' && i != pos)
            lastSpace = i;
        ++taken;
        ++i;
    }
    if (!broke)
        line.end = i;

    // CR LF is one line end, LF CR two. A break at a space consumes nothing here; the following
    // call skips it.
    line.next = line.end;
    if (line.next < n && text[line.next] == u'\r')
        ++line.next;
    if (line.next < n && text[line.next] == u'\n')
        ++line.next;
    return line;
}

std::vector<std::u16string> wrapLines(std::u16string_view text, uint32_t maxChars) {
    std::vector<std::u16string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        WrappedLine line = nextWrappedLine(text, pos, maxChars);
        // Leading spaces can put visibleStart past end: three spaces then "abcd" at maxChars 3
        // give 3 and 2, and the unsigned length would wrap.
        if (line.visibleStart < line.end)
            lines.emplace_back(text.substr(line.visibleStart, line.end - line.visibleStart));
        else
            lines.emplace_back();
        pos = line.next;
    }
    return lines;
}

uint32_t countLines(std::u16string_view text, uint32_t maxChars) {
    uint32_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        WrappedLine line = nextWrappedLine(text, pos, maxChars);
        // For "a", LF, LF, "b" this counts 2, while wrapLines returns 3 entries.
        if (line.visibleStart < line.end)
            ++count;
        pos = line.next;
    }
    return count;
}

} // namespace lv
