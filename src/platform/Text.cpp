/*
 * Converts text between UTF-16, UTF-8 and raw bytes, formats UTF-16 text in the manner of printf,
 * and parses and compares it by ASCII rules. The UTF-16 formatting calls all end in
 * formatU16IntoV, which walks the format, has readSpec gather the flags and sizes of a conversion
 * and passes it to putConversion. Strings are padded here, while numbers go through snprintf with
 * a rebuilt narrow format. Output passes through a U16Sink, which drops what does not fit and
 * leaves room for the closing zero.
 */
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
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The extra step of i skips the low half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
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
        // Stays U+FFFD with a length of one for a byte that cannot start a sequence, such as a
        // stray continuation byte, so the loop still moves on.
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
            // A sequence cut off by the end of the text takes all that is left and gives a single
            // U+FFFD.
            if (i + len > text.size()) {
                len = text.size() - i;
            } else {
                // Keeps the payload bits of the lead byte; each further byte adds six. For E2 82
                // AC the mask is 0x0F and c goes 0x2, 0x82, 0x20AC.
                c = b & (0xFF >> (len + 1));
                for (size_t k = 1; k < len; ++k) {
                    unsigned char n = text[i + k];
                    if ((n & 0xC0) != 0x80) {
                        c = 0xFFFD;
                        // Consumes only the bytes before the one that does not fit, so that byte
                        // is read again as the start of its own character.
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
    // The unsigned type matters: byte 0xE9 becomes U+00E9, where a signed char would be
    // sign-extended to 0xFFE9.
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
    // One formatter serves both forms; this one only owns the buffer.
    std::u16string out(maxUnits + 1, u'\0');
    // The buffer has one unit more than maxUnits for the closing zero. Shrinking to the returned
    // count removes that zero and the unused tail; longer text is cut at maxUnits.
    out.resize(formatU16IntoV(out.data(), out.size(), format, args));
    return out;
}

size_t formatU16Into(char16_t* out, size_t capacity, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const size_t n = formatU16IntoV(out, capacity, format, args);
    va_end(args);
    return n;
}

namespace {

// The formatter's output: it keeps what fits below the limit and drops the rest.
struct U16Sink {
    char16_t* out;
    // One less than the buffer's capacity, so out[n] is always a valid place for the closing zero.
    size_t limit;
    size_t n = 0;

    void put(char16_t c) {
        if (n < limit)
            out[n++] = c;
    }
    void fill(int count) {
        for (; count > 0; --count)
            put(u' ');
    }
    void putRange(const char16_t* from, const char16_t* to) {
        for (const char16_t* q = from; q < to; ++q)
            put(*q);
    }
    // Pads with spaces up to width and never shortens: three units at width 5 get two spaces,
    // before the text or, with leftAlign, after it. A width of -1, meaning none was given, adds
    // nothing.
    void putPadded(const char16_t* s, size_t len, int width, bool leftAlign) {
        const int pad = width > 0 && size_t(width) > len ? int(size_t(width) - len) : 0;
        if (!leftAlign)
            fill(pad);
        for (size_t i = 0; i < len; ++i)
            put(s[i]);
        if (leftAlign)
            fill(pad);
    }
    void putNarrow(const char* s) {
        for (const char* c = s; *c; ++c)
            put(char16_t(static_cast<unsigned char>(*c)));
    }
};

// One conversion's flags, width, precision and length, and the narrow format that
// carries them to snprintf for numbers.
struct ConversionSpec {
    char fmt[64] = {'%'};
    size_t f = 1;
    bool leftAlign = false;
    // -1 means not given, which differs from a precision of 0: that one prints no characters of a
    // string.
    int width = -1, precision = -1;
    int longs = 0;
    bool sizeT = false;

    void add(char c) {
        // Room stays for the length and the conversion letter that finish() appends.
        if (f < sizeof fmt - 8)
            fmt[f++] = c;
    }
    // A count taken from the arguments is written out as digits, so snprintf sees a plain number
    // and needs no argument for '*'.
    void addNumber(int v) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", v);
        for (const char* d = digits; *d; ++d)
            add(*d);
    }
    // Ends the narrow format with the given length and conversion letters.
    const char* finish(const char* tail) {
        for (; *tail; ++tail)
            fmt[f++] = *tail;
        fmt[f] = 0;
        return fmt;
    }
};

// A width or precision: '*' takes it from the arguments, else the digits that follow
// (none gives the value it had).
int readCount(const char16_t*& p, ConversionSpec& spec, va_list* args, int value) {
    if (*p == u'*') {
        value = va_arg(*args, int);
        ++p;
        spec.addNumber(value);
        return value;
    }
    while (*p >= u'0' && *p <= u'9') {
        // The first digit replaces the -1 that stands for no width: "12" goes from -1 to 1 to 12.
        // A precision starts at 0, so a lone '.' means 0.
        value = (value < 0 ? 0 : value) * 10 + (*p - u'0');
        spec.add(char(*p++));
    }
    return value;
}

// Reads what stands between '%' and the conversion letter; returns the letter's place.
const char16_t* readSpec(const char16_t* p, ConversionSpec& spec, va_list* args) {
    // A leading zero is taken here as a flag, so "%05d" has the flag '0' and the width 5.
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
        spec.leftAlign = spec.leftAlign || *p == u'-';
        spec.add(char(*p++));
    }
    spec.width = readCount(p, spec, args, -1);
    if (*p == u'.') {
        spec.add(char(*p++));
        spec.precision = readCount(p, spec, args, 0);
    }
    // Length letters are noted but not copied to the narrow format, because finish() adds the
    // length that suits the widened value. 'h' and 'I' are skipped without effect.
    while (*p == u'l' || *p == u'h' || *p == u'z' || *p == u'I') {
        spec.longs += *p == u'l' ? 1 : 0;
        spec.sizeT = spec.sizeT || *p == u'z';
        ++p;
    }
    return p;
}

void putSigned(U16Sink& sink, ConversionSpec& spec, va_list* args) {
    // va_arg must name the type the caller passed, or this argument and those after it are
    // misread. Widening the result afterwards lets a single "lld" format serve each size.
    long long v = spec.sizeT        ? (long long)va_arg(*args, ptrdiff_t)
                  : spec.longs >= 2 ? va_arg(*args, long long)
                  : spec.longs == 1 ? (long long)va_arg(*args, long)
                                    : (long long)va_arg(*args, int);
    // Frame text formats a handful of numbers; keep the narrow work on the stack.
    char buf[512];
    std::snprintf(buf, sizeof buf, spec.finish("lld"), v);
    sink.putNarrow(buf);
}

void putUnsigned(U16Sink& sink, ConversionSpec& spec, va_list* args, char16_t conv) {
    unsigned long long v = spec.sizeT        ? (unsigned long long)va_arg(*args, size_t)
                           : spec.longs >= 2 ? va_arg(*args, unsigned long long)
                           : spec.longs == 1 ? (unsigned long long)va_arg(*args, unsigned long)
                                             : (unsigned long long)va_arg(*args, unsigned int);
    const char tail[] = {'l', 'l', char(conv), 0};
    char buf[512];
    std::snprintf(buf, sizeof buf, spec.finish(tail), v);
    sink.putNarrow(buf);
}

void putFloating(U16Sink& sink, ConversionSpec& spec, va_list* args, char16_t conv) {
    double v = va_arg(*args, double);
    const char tail[] = {char(conv), 0};
    char buf[512];
    // snprintf stops at the size of buf, so a very wide or very precise number is cut to 511
    // characters.
    std::snprintf(buf, sizeof buf, spec.finish(tail), v);
    sink.putNarrow(buf);
}

// Writes one conversion; from is its '%', conv its letter.
void putConversion(U16Sink& sink, ConversionSpec& spec, va_list* args, const char16_t* from,
                   const char16_t* conv) {
    switch (*conv) {
    case u's': {
        const char16_t* s = va_arg(*args, const char16_t*);
        if (!s)
            s = u"(null)";
        size_t len = 0;
        while (s[len] && (spec.precision < 0 || len < size_t(spec.precision)))
            ++len;
        sink.putPadded(s, len, spec.width, spec.leftAlign);
        break;
    }
    case u'S': {
        const char* s = va_arg(*args, const char*);
        std::u16string str = fromUtf8(s ? s : "(null)");
        // Precision counts UTF-16 units after the conversion, not the UTF-8 bytes of the argument.
        if (spec.precision >= 0 && size_t(spec.precision) < str.size())
            str.resize(size_t(spec.precision));
        sink.putPadded(str.data(), str.size(), spec.width, spec.leftAlign);
        break;
    }
    case u'c': {
        // A char16_t passed through "..." arrives promoted to int, so it has to be read as one.
        const char16_t c = char16_t(va_arg(*args, int));
        sink.putPadded(&c, 1, spec.width, spec.leftAlign);
        break;
    }
    case u'd':
    case u'i':
        putSigned(sink, spec, args);
        break;
    case u'u':
    case u'x':
    case u'X':
    case u'o':
        putUnsigned(sink, spec, args, *conv);
        break;
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
        putFloating(sink, spec, args, *conv);
        break;
    case u'p': {
        void* v = va_arg(*args, void*);
        char buf[64];
        // Uses a fixed format, so flags, width and precision given with 'p' have no effect.
        std::snprintf(buf, sizeof buf, "%p", v);
        sink.putNarrow(buf);
        break;
    }
    // No argument is taken for the unknown letter itself, but a '*' before it has already used up
    // its own.
    default:
        // Unknown conversions are copied as they stand.
        sink.putRange(from, conv + 1);
        break;
    }
}

} // namespace

size_t formatU16IntoV(char16_t* out, size_t capacity, const char16_t* format, va_list args) {
    if (!out || capacity == 0)
        return 0;
    U16Sink sink{out, capacity - 1};
    // The steps below read the arguments through a pointer, which needs a va_list of
    // its own (a va_list parameter may be an array in disguise).
    va_list ap;
    va_copy(ap, args);
    // Stops as soon as the buffer is full, leaving the remaining arguments unread. A null format
    // gives empty text.
    for (const char16_t* p = format; p && *p && sink.n < sink.limit; ++p) {
        if (*p != u'%') {
            sink.put(*p);
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            sink.put(u'%');
            continue;
        }
        ConversionSpec spec;
        // Leaves p on the conversion letter; the loop's own ++p then steps past it.
        p = readSpec(p, spec, &ap);
        if (!*p) {
            // A format that ends inside a conversion shows that part as it stands.
            sink.putRange(start, p);
            break;
        }
        putConversion(sink, spec, &ap, start, p);
    }
    va_end(ap);
    out[sink.n] = 0;
    return sink.n;
}

// Reads optional white space, one sign and then digits, and ignores whatever follows: " -12ab"
// gives -12. Text without digits gives 0, and values out of range stop at INT_MIN or INT_MAX.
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
            // One above INT_MAX is still let through, since "-2147483648" needs that magnitude
            // before the sign is applied. Beyond it the digits are only skipped, so value cannot
            // overflow however many follow.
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

// Only A to Z change; accented and other letters stay as they are, so the comparisons below tell
// their cases apart.
char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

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
        // Order follows the lowered units, so '_' (0x5F) sorts before 'Z', which counts as 'z'
        // (0x7A).
        char16_t x = asciiLower(a[i]), y = asciiLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first: "ab" against "abc" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::u16string decodeUtf16LE(const void* bytes, size_t size) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    // An odd last byte is dropped: five bytes give two units. Joining single bytes also works at
    // any alignment and on any host byte order.
    std::u16string out(size / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char16_t(b[2 * i] | (b[2 * i + 1] << 8));
    return out;
}

std::string encodeUtf16LE(std::u16string_view text) {
    std::string out(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // Low byte first, so U+20AC is stored as AC 20. Neither a byte-order mark nor a closing
        // zero is added.
        out[2 * i] = char(text[i] & 0xFF);
        out[2 * i + 1] = char(text[i] >> 8);
    }
    return out;
}

void appendFormat(std::string& out, const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, not what was stored. A result of
    // 200 therefore appends the 159 characters that fit in line, and a negative one, an error,
    // appends nothing.
    if (n > 0)
        out.append(line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
}

} // namespace lv
