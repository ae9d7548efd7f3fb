/*
 * Walks a zero-terminated text and cuts each token out by overwriting the character behind it.
 * next() first repairs the previous cut and then makes a new one, so text() holds good only until
 * the following next() or putBack(). The skip methods read raw characters from cursor_ and need
 * putBack() first while a token is held.
 */
#include "data/DataScriptTokenizer.h"

#include "platform/Log.h"

namespace lv {
namespace {

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool endsWord(char16_t c) {
    return c == u'\0' || isSpace(c) || c == u'"' || c == u'{' || c == u'}';
}

} // namespace

void DataScriptTokenizer::reset(char16_t* text) {
    cursor_ = text;
    token_ = nullptr;
    length_ = 0;
    saved_ = 0;
    kind_ = Token::End;
    line_ = 1;
}

DataScriptTokenizer::Token DataScriptTokenizer::next() {
    if (token_) {
        // In "A{" the brace is overwritten while "A" is held; unless it is put back here, it would
        // never be read as a token.
        token_[length_] = saved_;
        char16_t* after = token_ + length_;
        token_ = nullptr;
        if (kind_ == Token::Quoted) {
            if (*after == u'\0') {
                // The string ran to the end of the text: its closing quote is missing.
                logLine(u"DataScriptTokenizer: TERMINATOR FOUND");
                cursor_ = after;
                kind_ = Token::End;
                return Token::End;
            }
            ++after;
        }
        cursor_ = after;
    }
    if (!cursor_)
        return Token::End;
    while (isSpace(*cursor_)) {
        if (*cursor_ == u'\n')
            ++line_;
        ++cursor_;
    }

    char16_t* start = cursor_;
    size_t length = 1;
    Token kind;
    switch (*cursor_) {
    case u'\0':
        kind_ = Token::End;
        return Token::End;
    case u'{':
        kind = Token::OpenBrace;
        break;
    case u'}':
        kind = Token::CloseBrace;
        break;
    // Only a slash at the start is refused; "a/b" is one word, as endsWord does not stop at it.
    case u'/':
        kind = Token::Invalid;
        break;
    case u'"':
        kind = Token::Quoted;
        start = cursor_ + 1;
        length = 0;
        while (start[length] != u'\0' && start[length] != u'"')
            ++length;
        break;
    default:
        kind = Token::Word;
        while (!endsWord(start[length]))
            ++length;
        break;
    }
    token_ = start;
    length_ = length;
    // For an empty quoted string this saves the closing quote, and text() is an empty string
    // rather than null.
    saved_ = start[length];
    start[length] = u'\0';
    kind_ = kind;
    return kind;
}

void DataScriptTokenizer::putBack() {
    if (!token_)
        return;
    token_[length_] = saved_;
    cursor_ = kind_ == Token::Quoted ? token_ - 1 : token_;
    token_ = nullptr;
    kind_ = Token::End;
}

// The depth is tested after each character: from 1, "a {b} c} d" is read up to and including the
// brace behind c.
bool DataScriptTokenizer::skipByDepth(int depth) {
    if (!cursor_)
        return false;
    while (*cursor_ != u'\0') {
        char16_t c = *cursor_++;
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        if (depth == 0)
            return true;
    }
    return false;
}

bool DataScriptTokenizer::skipToOpenBrace() {
    if (!cursor_)
        return false;
    while (*cursor_ != u'\0') {
        if (*cursor_++ == u'{')
            return true;
    }
    return false;
}

} // namespace lv
