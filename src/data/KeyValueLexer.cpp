/*
 * Moves one position forward through a text and hands back names, numbers and quoted values as its
 * caller asks for them. The order of calls is the caller's: nextStatement first, then readName,
 * skipSpace, take and one value reader. Each reader leaves the position just past what it
 * consumed, and one that finds nothing to read leaves it in place.
 */
#include "data/KeyValueLexer.h"

#include <climits>

namespace lv {

bool KeyValueLexer::nextStatement() {
    pos_ = skipToStatement(text_, pos_);
    return !atEnd();
}

void KeyValueLexer::skipSpace() {
    while (!atEnd() && isStatementSpace(text_[pos_]))
        ++pos_;
}

bool KeyValueLexer::take(char16_t c) {
    if (atEnd() || text_[pos_] != c)
        return false;
    ++pos_;
    return true;
}

bool KeyValueLexer::isNameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool KeyValueLexer::isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::u16string_view KeyValueLexer::readName() {
    const size_t start = pos_;
    if (!atEnd() && isNameStart(text_[pos_]))
        while (!atEnd() && (isNameStart(text_[pos_]) || isDigit(text_[pos_])))
            ++pos_;
    return text_.substr(start, pos_ - start);
}

int32_t KeyValueLexer::readNumber(bool& tooLarge) {
    long long value = 0;
    tooLarge = false;
    while (!atEnd() && isDigit(text_[pos_])) {
        value = value * 10 + (text_[pos_] - u'0');
        // Holding the value here on each digit keeps the next product small enough for long long,
        // while the remaining digits are still consumed: 2147483648 gives 2147483647.
        if (value > INT_MAX) {
            tooLarge = true;
            value = INT_MAX;
        }
        ++pos_;
    }
    return int32_t(value);
}

std::u16string_view KeyValueLexer::readQuoted(bool& closed) {
    take(u'"');
    const size_t start = pos_;
    while (!atEnd() && text_[pos_] != u'"')
        ++pos_;
    const std::u16string_view inside = text_.substr(start, pos_ - start);
    closed = take(u'"');
    return inside;
}

} // namespace lv
