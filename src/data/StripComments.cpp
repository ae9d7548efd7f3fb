/*
 * Works on comments in two separate ways. stripComments compacts a buffer in place with a read and
 * a write pointer, while skipToStatement leaves the text alone and moves an index to the next
 * statement. lineAt and LineCounter turn such an index into a line number by counting line feeds,
 * and the counter keeps its place between calls.
 */
#include "data/StripComments.h"

namespace lv {

size_t stripComments(char16_t* text) {
    const char16_t* r = text;
    char16_t* w = text;
    // Each step writes no more units than it has read, so the write pointer cannot overtake the
    // read pointer and overwrite text still to be scanned.
    while (*r) {
        if (r[0] == u'/' && r[1] == u'/') {
            r += 2;
            bool sawCr = false;
            while (*r && *r != u'\n') {
                sawCr = sawCr || *r == u'\r';
                ++r;
            }
            if (!*r)
                break;
            ++r;
            // Keeps the style of the line end: "a//b\r\n" becomes "a\r\n" and "a//b\n" becomes
            // "a\n".
            if (sawCr)
                *w++ = u'\r';
            *w++ = u'\n';
        } else if (r[0] == u'/' && r[1] == u'*') {
            // Start the search at the opening star, so "/*/" closes itself.
            ++r;
            while (*r && !(r[0] == u'*' && r[1] == u'/'))
                ++r;
            if (!*r)
                break;
            r += 2;
        } else {
            *w++ = *r++;
        }
    }
    *w = u'\0';
    return size_t(w - text);
}

void stripComments(std::u16string& text) {
    text.resize(stripComments(text.data()));
}

bool isStatementSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

size_t skipToStatement(std::u16string_view text, size_t at) {
    const size_t n = text.size();
    while (at < n) {
        if (isStatementSpace(text[at])) {
            ++at;
        } else if (text[at] == u'/') {
            if (at + 1 < n && text[at + 1] == u'/') {
                // Stops on the line feed itself, which the white space branch then skips.
                while (at < n && text[at] != u'\n')
                    ++at;
            } else {
                ++at;
            }
        } else {
            break;
        }
    }
    return at;
}

unsigned lineAt(std::u16string_view text, size_t at) {
    unsigned line = 1;
    for (size_t j = 0; j < at && j < text.size(); ++j)
        line += text[j] == u'\n' ? 1 : 0;
    return line;
}

unsigned LineCounter::at(size_t position) {
    if (position < counted_) {
        counted_ = 0;
        line_ = 1;
    }
    for (; counted_ < position && counted_ < text_.size(); ++counted_)
        line_ += text_[counted_] == u'\n' ? 1 : 0;
    return line_;
}

} // namespace lv
