#pragma once
// Tokens of a block script, cut out of the text in place: the character after a token
// is saved and replaced by a terminator until the next token is fetched, so the text
// is never copied while reading.
#include <cstddef>

namespace lv {

class DataScriptTokenizer {
public:
    enum class Token { Word, Quoted, OpenBrace, CloseBrace, Invalid, End };

    // `text` is zero-terminated and stays owned by the caller; it is changed while read.
    void reset(char16_t* text);
    Token next();
    // The text of the token held (a quoted string without its quotes), or null.
    const char16_t* text() const { return token_; }
    unsigned line() const { return line_; }

    // Restores the held token into the text and forgets it; the cursor goes back to
    // its start (the opening quote of a quoted string).
    void putBack();
    // Consumes characters, counting braces from `depth`, until the depth is 0 again.
    // False when the text ends first.
    bool skipByDepth(int depth);
    // Moves past the next "{". False when there is none.
    bool skipToOpenBrace();

private:
    char16_t* cursor_ = nullptr;
    char16_t* token_ = nullptr;
    size_t length_ = 0;
    char16_t saved_ = 0;
    Token kind_ = Token::End;
    unsigned line_ = 1;
};

} // namespace lv
