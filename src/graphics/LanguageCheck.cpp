/*
 * Checks a language pack and returns its faults as readable lines. The pack's table is loaded
 * first and compared with the English keys; the characters its texts use are then collected once
 * and tested against the code page, and after that against the measured glyphs of each font image.
 * Apart from an unreadable table, which ends the check at once, a fault does not stop the later
 * steps, so one run reports as much as it can.
 */
#include "graphics/LanguageCheck.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/CodePageTable.h"
#include "graphics/ContentList.h"
#include "graphics/FileImage.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace lv {
namespace {

constexpr const char16_t* kFontImages[] = {u"gfx\\interface\\font0.png", u"gfx\\interface\\font1.png",
                                           u"gfx\\interface\\font2.png", u"gfx\\interface\\font1_glow.png"};

std::u16string hex(char16_t c) {
    return formatU16(u"U+%04X", unsigned(c));
}

} // namespace

std::unique_ptr<Font> measureFontFile(const std::u16string& path) {
    FileStream in(path, FileStream::ModeRead);
    std::string bytes;
    if (!in.isOpen() || !readAllBytes(in, 16u << 20, bytes, u"measureFontFile()")) {
        logFormat(u"measureFontFile() - failed to read '%s'", path.c_str());
        return nullptr;
    }
    FileImage file{reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0};
    // The arena ends with this function, so the pixels are valid only while the Font is being
    // constructed.
    ImageArena arena(ImageArena::kBulkCapacity);
    RawImage image;
    if (!decodeToRawImage(file, arena, image) || image.channels != 4) {
        logFormat(u"measureFontFile() - '%s' is not an RGBA picture", path.c_str());
        return nullptr;
    }
    // Decoded rows are packed, hence a stride of four bytes per pixel. Alpha is byte 3, the top
    // byte of a little-endian texel, so the red-first order makes no difference to the mask.
    const FontPixels pixels{image.pixels, int32_t(image.width * 4), 32, 0xFF000000u, image.width,
                            image.height};
    int32_t params[3] = {Font::kDefaultSpacing, Font::kDefaultLineGap, Font::kDefaultSpaceWidth};
    const GameSettings* settings = GameSettings::instance();
    const std::u16string* text = settings ? settings->getText(fontParamsKey(path, nullptr)) : nullptr;
    int32_t read[3];
    // The setting counts only if all three numbers can be read; with two, all three defaults stay.
    if (text && scanInts(*text, read, 3) == 3)
        std::copy(read, read + 3, params);
    return std::make_unique<Font>(0xFFFFFFFFu, params[0], params[1], params[2], nullptr, pixels);
}

std::vector<std::u16string> fontImagesOf(const LanguagePack& pack) {
    std::vector<std::u16string> out;
    for (const char16_t* image : kFontImages)
        out.push_back(pack.fontImagePath(image));
    return out;
}

std::vector<std::u16string> languagePackProblems(const LanguagePack& pack, const Titles& english) {
    std::vector<std::u16string> problems;
    const std::u16string tablePath = pack.titlesPath(u"titles.txt");
    Titles titles{Titles::NoFile{}};
    {
        // Gathers what the loader logs, so that its complaints become entries in the result.
        LogCapture capture;
        if (!titles.loadFile(tablePath))
            return {tablePath + u" cannot be read"};
        for (const std::u16string& line : capture.lines())
            problems.push_back(tablePath + u": " + line);
    }
    std::vector<std::u16string> keys;
    for (const auto& [key, text] : english.entries())
        keys.push_back(key);
    // Sorted so that the report does not depend on the order of the table's entries.
    std::sort(keys.begin(), keys.end());
    for (const std::u16string& key : keys)
        if (!titles.find(key))
            problems.push_back(tablePath + u": the key " + key + u" is missing");

    CodePageTable page;
    if (!page.load(pack.codePagePath()))
        problems.push_back(pack.codePagePath() + u" is missing or not 512 bytes");
    // Each character, with the first key that uses it.
    std::map<char16_t, std::u16string> used;
    // Keeps the smallest key for each character, whatever order the entries come in: if "b" and
    // then "a" use the same letter, "a" is named. Spaces and line breaks are left out, as they
    // need no ink.
    for (const auto& [key, text] : titles.entries())
        for (char16_t c : text)
            if (c != u'\n' && c != u' ' && (!used.count(c) || key < used[c]))
                used[c] = key;
    for (const auto& [c, key] : used)
        if (!page.contains(c))
            problems.push_back(tablePath + u": " + key + u" uses " + hex(c) +
                               u", which its code page cannot draw");

    for (const std::u16string& image : fontImagesOf(pack)) {
        // The log lines of a failed measurement are captured and dropped, because the failure is
        // listed as a problem below.
        LogCapture quiet;
        std::unique_ptr<Font> font = measureFontFile(image);
        if (!font) {
            problems.push_back(image + u" cannot be read");
            continue;
        }
        // Characters outside the code page were reported above and have no cell to look up, so
        // they are skipped.
        for (const auto& [c, key] : used) {
            if (page.contains(c) && font->glyph(page.glyphOf(c)).width == 0)
                problems.push_back(image + u": the cell of " + hex(c) + u" (used by " + key + u") is empty");
        }
    }
    return problems;
}

} // namespace lv
