#include "platform/Text.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace lv {

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate cannot be written as UTF-8
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char b = text[i];
        uint32_t c = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            if (i + len > text.size()) {
                len = text.size() - i;
            } else {
                c = b & (0xFF >> (len + 1));
                for (size_t k = 1; k < len; ++k) {
                    unsigned char n = text[i + k];
                    if ((n & 0xC0) != 0x80) {
                        c = 0xFFFD;
                        len = k;
                        break;
                    }
                    c = (c << 6) | (n & 0x3F);
                }
            }
        }
        i += len;
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else if (c > 0x10FFFF) {
            out += char16_t(0xFFFD);
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::u16string widen(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out += char16_t(c);
    return out;
}

std::u16string formatU16(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string s = formatU16V(format, args);
    va_end(args);
    return s;
}

std::u16string formatU16V(const char16_t* format, va_list args, size_t maxUnits) {
    std::u16string out;
    if (!format)
        return out;
    auto append = [&](std::u16string_view part) { out.append(part); };
    for (const char16_t* p = format; *p && out.size() < maxUnits; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            out += u'%';
            continue;
        }
        // Collect the conversion into a narrow printf conversion for the numeric cases.
        std::string fmt = "%";
        bool leftAlign = false;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
            if (*p == u'-')
                leftAlign = true;
            fmt += char(*p++);
        }
        int width = -1, precision = -1;
        if (*p == u'*') {
            width = va_arg(args, int);
            fmt += std::to_string(width);
            ++p;
        } else {
            while (*p >= u'0' && *p <= u'9') {
                width = (width < 0 ? 0 : width) * 10 + (*p - u'0');
                fmt += char(*p++);
            }
        }
        if (*p == u'.') {
            fmt += char(*p++);
            precision = 0;
            if (*p == u'*') {
                precision = va_arg(args, int);
                fmt += std::to_string(precision);
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9') {
                    precision = precision * 10 + (*p - u'0');
                    fmt += char(*p++);
                }
            }
        }
        int longs = 0;
        bool sizeT = false;
        while (*p == u'l' || *p == u'h' || *p == u'z' || *p == u'I') {
            if (*p == u'l')
                ++longs;
            if (*p == u'z')
                sizeT = true;
            ++p;
        }
        char16_t conv = *p;
        if (!conv) {
            out.append(start, p);
            break;
        }
        auto pad = [&](std::u16string s) {
            if (width > 0 && int(s.size()) < width) {
                std::u16string fill(size_t(width) - s.size(), u' ');
                s = leftAlign ? s + fill : fill + s;
            }
            append(s);
        };
        char buf[512];
        switch (conv) {
        case u's': {
            const char16_t* s = va_arg(args, const char16_t*);
            std::u16string str = s ? std::u16string(s) : std::u16string(u"(null)");
            if (precision >= 0 && size_t(precision) < str.size())
                str.resize(size_t(precision));
            pad(str);
            break;
        }
        case u'S': {
            const char* s = va_arg(args, const char*);
            std::u16string str = fromUtf8(s ? s : "(null)");
            if (precision >= 0 && size_t(precision) < str.size())
                str.resize(size_t(precision));
            pad(str);
            break;
        }
        case u'c': {
            int c = va_arg(args, int);
            pad(std::u16string(1, char16_t(c)));
            break;
        }
        case u'd':
        case u'i': {
            long long v = sizeT ? (long long)va_arg(args, ptrdiff_t)
                          : longs >= 2 ? va_arg(args, long long)
                          : longs == 1 ? (long long)va_arg(args, long)
                                       : (long long)va_arg(args, int);
            fmt += "lld";
            std::snprintf(buf, sizeof buf, fmt.c_str(), v);
            append(widen(buf));
            break;
        }
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            unsigned long long v = sizeT ? (unsigned long long)va_arg(args, size_t)
                                   : longs >= 2 ? va_arg(args, unsigned long long)
                                   : longs == 1 ? (unsigned long long)va_arg(args, unsigned long)
                                                : (unsigned long long)va_arg(args, unsigned int);
            fmt += "ll";
            fmt += char(conv);
            std::snprintf(buf, sizeof buf, fmt.c_str(), v);
            append(widen(buf));
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': {
            double v = va_arg(args, double);
            fmt += char(conv);
            std::snprintf(buf, sizeof buf, fmt.c_str(), v);
            append(widen(buf));
            break;
        }
        case u'p': {
            void* v = va_arg(args, void*);
            std::snprintf(buf, sizeof buf, "%p", v);
            append(widen(buf));
            break;
        }
        default:
            // Unknown conversions are copied as they stand.
            out.append(start, p + 1);
            break;
        }
    }
    if (out.size() > maxUnits)
        out.resize(maxUnits);
    return out;
}

int32_t parseInt(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n' ||
                               text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (!saturated) {
            value = value * 10 + (text[i] - u'0');
            if (value > (long long)INT_MAX + 1)
                saturated = true;
        }
    }
    if (negative)
        value = -value;
    if (saturated || value > INT_MAX)
        return negative ? INT_MIN : INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int32_t(value);
}

char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

int compareIgnoreCase(std::u16string_view a, std::u16string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t x = asciiLower(a[i]), y = asciiLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::u16string decodeUtf16LE(const void* bytes, size_t size) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    std::u16string out(size / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(b[2 * i] | (b[2 * i + 1] << 8));
    return out;
}

std::string encodeUtf16LE(std::u16string_view text) {
    std::string out(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = char(text[i] & 0xFF);
        out[2 * i + 1] = char(text[i] >> 8);
    }
    return out;
}

} // namespace lv
