#pragma once
// The 8-bit code page of the bitmap fonts: entry k is the UTF-16 character drawn with
// glyph cell k. The reverse map sends every character to its glyph; a character the
// table does not hold is drawn as the page's '?' cell, so it never reads as another letter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lv {

class CodePageTable {
public:
    // What a character outside the page shows as.
    static constexpr char16_t kReplacement = u'?';

    // The identity table (glyph k = character k).
    CodePageTable();

    // Reads the 512-byte table; any other size, or a missing file, keeps the identity.
    // Returns true when the file was used.
    bool load(const std::u16string& name);
    // Builds from 256 little-endian code units; anything but 512 bytes gives the identity.
    bool loadBytes(const void* bytes, size_t size);

    uint8_t glyphOf(char16_t c) const { return reverse_[c]; }
    char16_t characterOf(uint8_t glyph) const { return entries_[glyph]; }
    // True when the page has a cell of its own for c.
    bool contains(char16_t c) const { return entries_[reverse_[c]] == c; }
    // The cell drawn for characters outside the page: the '?' cell, or cell 0 (blank in
    // every font) for a page without one.
    uint8_t replacementGlyph() const { return replacement_; }

private:
    void setIdentity();
    void buildReverse();
    std::array<char16_t, 256> entries_;
    std::array<uint8_t, 65536> reverse_;
    uint8_t replacement_ = 0;
};

// The table every font draws with; loaded once at start-up, before anything is drawn,
// from the current language's table.
const CodePageTable& codePageTable();
bool loadCodePageTable();
bool loadCodePageTable(const std::u16string& name);
// Tests: replace the process-wide table.
void setCodePageTable(const CodePageTable& table);

} // namespace lv
