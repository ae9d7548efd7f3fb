/*
 * Turns JSON text into a tree of JsonValue nodes by recursive descent: one cursor moves forward
 * through the text, and each nested value is parsed straight into its place in its parent's map or
 * array. parseJson starts the cursor at offset 0, lets value() call itself for members and
 * elements, and then insists that only white space is left. The first failure is recorded with its
 * offset and travels back up as false through every level. The lookups at the end read the
 * finished tree and treat a missing key as an ordinary case.
 */
#include "Json.h"

#include <cstdlib>

namespace lv::tool {
namespace {

// Holds the text by reference, so the text must outlive the parser. Methods return false once the
// parse has failed, and callers must stop there, because the cursor stays where the trouble was
// found.
struct Parser {
    const std::string& s;
    size_t i = 0;
    std::string error;

    void space() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
    }
    // Keeps only the first message, which lies closest to the cause. It returns false so that
    // callers can write "return fail(...)".
    bool fail(const char* what) {
        if (error.empty())
            error = std::string(what) + " at offset " + std::to_string(i);
        return false;
    }
    // The cursor moves only on a full match, so a failed word is reported at its first letter.
    bool literal(const char* word) {
        size_t n = std::char_traits<char>::length(word);
        if (s.compare(i, n, word) != 0)
            return fail("unexpected text");
        i += n;
        return true;
    }
    // Expects the cursor on the opening quote and leaves it just past the closing one. Decoded
    // bytes are appended to out, which is not cleared first.
    bool string(std::string& out) {
        if (i >= s.size() || s[i] != '"')
            return fail("expected a string");
        ++i;
        while (i < s.size() && s[i] != '"') {
            char c = s[i++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size())
                return fail("unfinished escape");
            char e = s[i++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (i + 4 > s.size())
                    return fail("short \\u escape");
                // The four hex digits give one UTF-16 unit, which is joined with a second one if
                // it is a high surrogate and then written as UTF-8.
                unsigned code = unsigned(std::strtoul(s.substr(i, 4).c_str(), nullptr, 16));
                i += 4;
                if (code >= 0xD800 && code <= 0xDBFF && s.compare(i, 2, "\\u") == 0 && i + 6 <= s.size()) {
                    unsigned low = unsigned(std::strtoul(s.substr(i + 2, 4).c_str(), nullptr, 16));
                    i += 6;
                    // Each half of a pair carries ten bits. For D83D DE00 that is 0x10000 + (0x3D
                    // << 10) + 0x200 = 0x1F600, written below as F0 9F 98 80.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                if (code < 0x80) {
                    out += char(code);
                } else if (code < 0x800) {
                    // Two bytes hold 5 + 6 bits: E9 becomes C3 A9.
                    out += char(0xC0 | (code >> 6));
                    out += char(0x80 | (code & 0x3F));
                } else if (code < 0x10000) {
                    out += char(0xE0 | (code >> 12));
                    out += char(0x80 | ((code >> 6) & 0x3F));
                    out += char(0x80 | (code & 0x3F));
                } else {
                    out += char(0xF0 | (code >> 18));
                    out += char(0x80 | ((code >> 12) & 0x3F));
                    out += char(0x80 | ((code >> 6) & 0x3F));
                    out += char(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                // An escaped quote, backslash or slash stands for itself.
                out += e;
            }
        }
        if (i >= s.size())
            return fail("unfinished string");
        ++i;
        return true;
    }
    // Expects v to be freshly made: a null sets nothing and relies on the default type. The
    // outermost value has depth 0, so 65 brackets may nest and the 66th fails, which bounds the
    // recursion on the stack.
    bool value(JsonValue& v, int depth) {
        if (depth > 64)
            return fail("nesting too deep");
        space();
        if (i >= s.size())
            return fail("unexpected end");
        char c = s[i];
        if (c == '{') {
            v.type = JsonValue::Object;
            ++i;
            space();
            if (i < s.size() && s[i] == '}') {
                ++i;
                return true;
            }
            // After a comma the loop demands another key, so a comma before the closing brace
            // fails with "expected a string".
            for (;;) {
                space();
                std::string key;
                if (!string(key))
                    return false;
                space();
                if (i >= s.size() || s[i] != ':')
                    return fail("expected ':'");
                ++i;
                // The entry is created in the map first and then filled in place, so no subtree is
                // copied.
                if (!value(v.object[key], depth + 1))
                    return false;
                space();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '}') {
                    ++i;
                    return true;
                }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            v.type = JsonValue::Array;
            ++i;
            space();
            if (i < s.size() && s[i] == ']') {
                ++i;
                return true;
            }
            for (;;) {
                v.array.emplace_back();
                // The reference from back() holds during the call, because the recursion grows
                // only the child's own array.
                if (!value(v.array.back(), depth + 1))
                    return false;
                space();
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == ']') {
                    ++i;
                    return true;
                }
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            v.type = JsonValue::String;
            return string(v.string);
        }
        if (c == 't') {
            v.type = JsonValue::Bool;
            v.boolean = true;
            return literal("true");
        }
        if (c == 'f') {
            v.type = JsonValue::Bool;
            return literal("false");
        }
        if (c == 'n')
            return literal("null");
        // Whatever is left must be a number. strtod stops at the first character that does not
        // belong to it, and end == start means that it read nothing.
        const char* start = s.c_str() + i;
        char* end = nullptr;
        v.number = std::strtod(start, &end);
        if (end == start)
            return fail("unexpected character");
        v.type = JsonValue::Number;
        i += size_t(end - start);
        return true;
    }
};

} // namespace

// The pointer leads into this node's map and lasts no longer than the entry. A node that is not an
// object has an empty map, so the answer is null.
const JsonValue* JsonValue::find(const std::string& key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &it->second;
}

// A value of another type counts as missing: the string "5" gives the fallback, not 5.
double JsonValue::num(const std::string& key, double fallback) const {
    const JsonValue* v = find(key);
    return v && v->type == Number ? v->number : fallback;
}

// On failure out keeps whatever was parsed up to that point; error is overwritten either way and
// is empty after success.
bool parseJson(const std::string& text, JsonValue& out, std::string& error) {
    Parser p{text, 0, {}};
    bool ok = p.value(out, 0);
    p.space();
    if (ok && p.i != text.size())
        ok = p.fail("trailing text");
    error = p.error;
    return ok;
}

} // namespace lv::tool
