#include "data/StripComments.h"

namespace lv {

size_t stripComments(char16_t* text) {
    const char16_t* r = text;
    char16_t* w = text;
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

} // namespace lv
