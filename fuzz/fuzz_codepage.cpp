// The code page table of the fonts ("system\CodePageTable", opened by name) and text
// measured and wrapped through it. The input is the three font params of game.ini
// (spacing, line gap, space width: 32-bit little-endian), the table file (512 bytes;
// a shorter input gives a table file of another size) and UTF-16LE text.
#include "FuzzSupport.h"

#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "platform/TextWrap.h"

#include <vector>

using namespace lv;

namespace {

int32_t le32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// A 128 x 128 alpha sheet whose glyphs have inked runs of different widths.
const FontPixels& sheet() {
    static std::vector<uint8_t> ink = [] {
        std::vector<uint8_t> a(128 * 128, 0);
        for (uint32_t y = 0; y < 128; ++y)
            for (uint32_t x = 0; x < 128; ++x)
                a[y * 128 + x] = (x % 8) >= 1 && (x % 8) < 1 + (y / 8 + x / 8) % 7 ? 0xFF : 0;
        return a;
    }();
    static const FontPixels pixels{ink.data(), 128, 8, 0xFF, 128, 128};
    return pixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t params[3] = {Font::kDefaultSpacing, Font::kDefaultLineGap, Font::kDefaultSpaceWidth};
    if (size >= 12) {
        for (int i = 0; i < 3; ++i)
            params[i] = le32(data + 4 * i);
        data += 12;
        size -= 12;
    }
    const size_t tableBytes = size < 512 ? size : 512;
    loadCodePageTable(fuzz::writeInput("CodePageTable", data, tableBytes));
    const std::u16string text = decodeUtf16LE(data + tableBytes, size - tableBytes);

    const CodePageTable& table = codePageTable();
    for (int k = 0; k < 256; ++k)
        if (table.glyphOf(table.characterOf(uint8_t(k))) > 255)
            __builtin_trap();
    Font font(0xFFFFFFFFu, params[0], params[1], params[2], nullptr, sheet());
    measureText(0, text, font);
    measureText(uint32_t(text.size() / 2), text, font);
    for (uint32_t width : {1u, 24u})
        countLines(text, width);
    return 0;
}
