#pragma once
// Comments in the text formats. The block scripts and the route scripts remove them in
// a pass before tokenising that does not know about quotes: "//" inside a quoted value
// is a comment too. The settings file and the text table instead recognise a comment
// only where a statement may start, so their quoted values may hold "//".
#include <cstddef>
#include <string>
#include <string_view>

namespace lv {

// Removes "//" line comments (keeping one line end) and block comments (with the line
// ends inside them) in place from a zero-terminated text. Returns the new length.
size_t stripComments(char16_t* text);
void stripComments(std::u16string& text);

// Space, tab, carriage return or line feed.
bool isStatementSpace(char16_t c);
// From a possible statement start: skips white space, "//" comments to the end of their
// line and stray single slashes. Returns where the next statement starts (or the size).
size_t skipToStatement(std::u16string_view text, size_t at);
// The 1-based line of a position, for messages.
unsigned lineAt(std::u16string_view text, size_t at);

// The same, for a reader that reports as it moves on: counting from the last position
// asked for keeps a file with many bad lines linear (going back recounts from the start).
class LineCounter {
public:
    explicit LineCounter(std::u16string_view text) : text_(text) {}
    unsigned at(size_t position);

private:
    std::u16string_view text_;
    size_t counted_ = 0;
    unsigned line_ = 1;
};

} // namespace lv
