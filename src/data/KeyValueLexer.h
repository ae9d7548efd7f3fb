#pragma once
// The statements of the settings file and the text table: `Name = value`, one after the
// other, the value a number, a quoted text or another name. Comments stand only where a
// statement may start (StripComments.h), so quoted values may hold "//". The readers
// decide what each value means and what to say about a fault; the lexer only moves
// through the text and knows the line of every position.
#include "data/StripComments.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lv {

class KeyValueLexer {
public:
    explicit KeyValueLexer(std::u16string_view text) : text_(text), lines_(text) {}

    // Moves to where the next statement starts; false when only white space and
    // comments are left.
    bool nextStatement();
    bool atEnd() const { return pos_ >= text_.size(); }
    // The character at the position, '\0' at the end.
    char16_t peek() const { return atEnd() ? u'\0' : text_[pos_]; }
    size_t pos() const { return pos_; }
    // The 1-based line of a position; ask in increasing order (LineCounter).
    unsigned lineOf(size_t position) { return lines_.at(position); }
    unsigned line() { return lineOf(pos_); }

    void skipSpace();
    // Steps over `c` if it is next.
    bool take(char16_t c);

    // A letter or '_', then letters, digits and '_'.
    static bool isNameStart(char16_t c);
    static bool isDigit(char16_t c);
    // The longest name from the position (empty when none starts there).
    std::u16string_view readName();
    // The digits from the position; a value past INT32_MAX is held at it and reported.
    int32_t readNumber(bool& tooLarge);
    // From an opening quote: the text up to the closing one, which is stepped over.
    // `closed` is false when the file ended first; the text then runs to its end.
    std::u16string_view readQuoted(bool& closed);

private:
    std::u16string_view text_;
    LineCounter lines_;
    size_t pos_ = 0;
};

} // namespace lv
