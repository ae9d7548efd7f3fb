#include "data/Titles.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/StripComments.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <vector>

namespace lv {
namespace {

bool isKeyStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool isKeyChar(char16_t c) {
    return isKeyStart(c) || (c >= u'0' && c <= u'9');
}

bool isBreakMarker(std::u16string_view text, size_t at) {
    return at + 4 <= text.size() && equalsIgnoreCase(text.substr(at, 4), u"<br>");
}

std::u16string missingText(std::u16string_view key) {
    std::u16string k(key);
    logFormat(u"Titles: WARNING! missing param %s", k.c_str());
    return u"MISSING:" + k;
}

} // namespace

Titles::Titles() {
    loadFile(filePath());
}

Titles::Titles(NoFile) {}

std::u16string Titles::filePath() {
    const GameSettings* settings = GameSettings::instance();
    const std::u16string* name = settings ? settings->getText(u"TitlesFile") : nullptr;
    return currentLanguage().titlesPath(name ? *name : std::u16string(u"titles.txt"));
}

bool Titles::loadFile(const std::u16string& path) {
    FileStream file(path, FileStream::ModeRead);
    if (!file.isOpen()) {
        logFormat(u"Titles: failed to open %s", path.c_str());
        return false;
    }
    load(file);
    return true;
}

void Titles::load(Stream& stream) {
    uint32_t size = stream.getSize();
    if (size < 2)
        return;
    // No text table comes near this; a larger file is refused before it is read.
    if (size > kTextFileLimit) {
        logFormat(u"Titles: '%s' is too large (%u bytes)", stream.getName().c_str(), size);
        return;
    }
    // Whole code units only: an odd trailing byte is not part of the text.
    uint32_t expected = (size - 2) / 2 * 2;
    std::vector<char> bytes(expected);
    stream.seek(2, 0);
    uint32_t got = expected ? stream.read(bytes.data(), expected) : 0;
    if (got < expected)
        logLine(u"Titles: failed to read the entire file");
    parse(decodeUtf16LE(bytes.data(), got));
}

void Titles::parse(std::u16string_view text) {
    const size_t n = text.size();
    size_t i = 0;
    auto at = [&](size_t k) -> char16_t { return k < n ? text[k] : u'\0'; };
    LineCounter lines(text);
    auto lineOf = [&](size_t k) { return lines.at(k); };
    auto skipSpace = [&] {
        while (i < n && isStatementSpace(text[i]))
            ++i;
    };
    auto readName = [&] {
        size_t start = i;
        while (i < n && isKeyChar(text[i]))
            ++i;
        return std::u16string(text.substr(start, i - start));
    };

    while ((i = skipToStatement(text, i)) < n) {
        if (!isKeyStart(text[i])) {
            logFormat(u"Titles: line %u, '%c' - unexpected", lineOf(i), int(text[i]));
            return;
        }
        std::u16string key = readName();
        skipSpace();
        if (at(i) != u'=') {
            logFormat(u"Titles: line %u, expected '=', got '%c'", lineOf(i), int(at(i)));
            return;
        }
        ++i;
        skipSpace();
        char16_t c = at(i);
        if (c == u'"') {
            ++i;
            std::u16string value;
            while (i < n && text[i] != u'"') {
                if (isBreakMarker(text, i)) {
                    value += u'\n';
                    i += 4;
                    continue;
                }
                // Line ends in the file only wrap the source; breaks are written as <br>.
                if (text[i] != u'\r' && text[i] != u'\n')
                    value += text[i];
                ++i;
            }
            if (i < n)
                ++i;
            texts_.insert_or_assign(std::move(key), std::move(value));
        } else if (isKeyStart(c)) {
            size_t refAt = i;
            std::u16string ref = readName();
            auto it = texts_.find(ref);
            if (it == texts_.end()) {
                logFormat(
                    u"Titles: line %u, param %s was not initialized due to undefined reference variable (%s)",
                    lineOf(refAt), key.c_str(), ref.c_str());
            } else {
                std::u16string copy = it->second;
                texts_.insert_or_assign(std::move(key), std::move(copy));
            }
        } else {
            logFormat(u"Titles: line %u, expected a param value, got '%c'", lineOf(i), int(c));
            return;
        }
    }
}

std::u16string Titles::get(std::u16string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? missingText(key) : it->second;
}

const std::u16string* Titles::find(std::u16string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::u16string title(std::u16string_view key) {
    const Titles* titles = Titles::instance();
    return titles ? titles->get(key) : missingText(key);
}

} // namespace lv
