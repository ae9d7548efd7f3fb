// Reading source files as code: for the tests that hold the code base to a rule by
// scanning its text.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace lv::test {

// The text with comments, string and character literals and preprocessor lines blanked,
// so that only code remains. Lines stay where they were.
inline std::string codeOnly(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    bool lineStart = true;
    for (size_t i = 0; i < t.size();) {
        const char c = t[i];
        if (lineStart && c == '#') {
            while (i < t.size() && t[i] != '\n')
                ++i;
            continue;
        }
        if (c != ' ' && c != '\t')
            lineStart = c == '\n';
        if (t.substr(i, 2) == "//") {
            while (i < t.size() && t[i] != '\n')
                ++i;
        } else if (t.substr(i, 2) == "/*") {
            const size_t end = t.find("*/", i + 2);
            for (size_t j = i; j < std::min(end == std::string_view::npos ? t.size() : end + 2, t.size());
                 ++j)
                if (t[j] == '\n')
                    out += '\n';
            i = end == std::string_view::npos ? t.size() : end + 2;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < t.size() && t[j] != c && t[j] != '\n')
                j += t[j] == '\\' ? 2 : 1;
            i = j + 1;
            out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

inline bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The 1-based line of a position in a text.
inline int lineOf(std::string_view text, size_t at) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

} // namespace lv::test
