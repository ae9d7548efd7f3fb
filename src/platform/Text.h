#pragma once
// UTF-16 text helpers. Everything the player sees and every data file is UTF-16;
// UTF-8 appears only at the operating-system boundary (paths, window titles).
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lv {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
// Widens a plain ASCII/Latin-1 string byte by byte.
std::u16string widen(std::string_view text);

// printf-style formatting over UTF-16 with the conventions our format strings use:
// %s takes a const char16_t*, %S a narrow const char*, %c a character (int);
// %d %i %u %x %X %o %f %e %g %p %% with flags, width, precision and h/l/ll/z sizes.
// The result is cut at maxUnits code units.
std::u16string formatU16(const char16_t* format, ...);
std::u16string formatU16V(const char16_t* format, va_list args, size_t maxUnits = 4096);
// printf rules; one line of at most 159 bytes is appended (longer is cut).
void appendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same rules into the caller's buffer, without allocating (except for %S, which
// converts from UTF-8): at most capacity - 1 units, always terminated when capacity
// is not 0. Returns the units written, without the terminator.
size_t formatU16Into(char16_t* out, size_t capacity, const char16_t* format, ...);
size_t formatU16IntoV(char16_t* out, size_t capacity, const char16_t* format, va_list args);

// Text-to-integer conversion with the rules data files rely on: optional whitespace
// and sign, digits up to the first non-digit, overflow saturated to the int range.
int32_t parseInt(std::u16string_view text);

char16_t asciiLower(char16_t c);
bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b);
int compareIgnoreCase(std::u16string_view a, std::u16string_view b);

// Decodes a UTF-16LE byte buffer (whole code units only; a trailing odd byte is dropped).
std::u16string decodeUtf16LE(const void* bytes, size_t size);
// Encodes text as UTF-16LE bytes, without a byte-order mark.
std::string encodeUtf16LE(std::u16string_view text);

} // namespace lv
