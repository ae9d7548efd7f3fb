/*
 * Loads the table of the game's texts and answers lookups by key. A file passes from loadFile
 * through load, which checks the size, skips the byte-order mark and decodes, to parse, which
 * fills the map statement by statement. The language must be selected and the settings read before
 * the default constructor runs, because both shape the path. Loading adds to what the map already
 * holds, and a repeated key takes the later value.
 */
#include "data/Titles.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/KeyValueLexer.h"
#include "data/Language.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <vector>

namespace lv {
namespace {

// Line ends in the file only wrap the source; breaks are written as <br>.
std::u16string quotedText(std::u16string_view quoted) {
    std::u16string value;
    for (size_t i = 0; i < quoted.size();) {
        // Matches the tag in any letter case, so "a<BR>b" becomes two lines; the length test keeps
        // the four characters inside the text.
        if (i + 4 <= quoted.size() && equalsIgnoreCase(quoted.substr(i, 4), u"<br>")) {
            value += u'\n';
            i += 4;
            continue;
        }
        if (quoted[i] != u'\r' && quoted[i] != u'\n')
            value += quoted[i];
        ++i;
    }
    return value;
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
    // Without settings, or when they lack TitlesFile, the name is titles.txt; either way it is
    // placed in the current language's folder.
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
    // Steps over the two bytes of the byte-order mark, which expected already leaves out.
    stream.seek(2, 0);
    uint32_t got = expected ? stream.read(bytes.data(), expected) : 0;
    if (got < expected)
        logLine(u"Titles: failed to read the entire file");
    // After a short read, the part that did arrive is still parsed.
    parse(decodeUtf16LE(bytes.data(), got));
}

void Titles::parse(std::u16string_view text) {
    KeyValueLexer in(text);
    // A syntax fault ends the parse, and the entries stored before it remain. An undefined
    // reference costs only its own entry, because the statement was still read to its end.
    while (in.nextStatement()) {
        if (!KeyValueLexer::isNameStart(in.peek())) {
            logFormat(u"Titles: line %u, '%c' - unexpected", in.line(), int(in.peek()));
            return;
        }
        std::u16string key(in.readName());
        in.skipSpace();
        if (!in.take(u'=')) {
            logFormat(u"Titles: line %u, expected '=', got '%c'", in.line(), int(in.peek()));
            return;
        }
        in.skipSpace();
        const char16_t c = in.peek();
        if (c == u'"') {
            bool closed = false;
            texts_.insert_or_assign(std::move(key), quotedText(in.readQuoted(closed)));
        } else if (KeyValueLexer::isNameStart(c)) {
            // Kept because readName moves on, and the message should give the line where the
            // reference stands.
            const size_t refAt = in.pos();
            const std::u16string ref(in.readName());
            auto it = texts_.find(ref);
            if (it == texts_.end()) {
                logFormat(
                    u"Titles: line %u, param %s was not initialized due to undefined reference variable (%s)",
                    in.lineOf(refAt), key.c_str(), ref.c_str());
            } else {
                // The value is copied at this point, so references reach only keys defined
                // earlier, and redefining the source later leaves this entry as it is.
                std::u16string copy = it->second;
                texts_.insert_or_assign(std::move(key), std::move(copy));
            }
        } else {
            logFormat(u"Titles: line %u, expected a param value, got '%c'", in.line(), int(c));
            return;
        }
    }
}

// A missing key gives visible text such as "MISSING:Start" and a log line on every call; find()
// reports the same case silently with null.
std::u16string Titles::get(std::u16string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? missingText(key) : it->second;
}

const std::u16string* Titles::find(std::u16string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

// Can be called before the table exists: the key then comes back in its missing form.
std::u16string title(std::u16string_view key) {
    const Titles* titles = Titles::instance();
    return titles ? titles->get(key) : missingText(key);
}

} // namespace lv
