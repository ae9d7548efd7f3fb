// system/titles.txt from content/text/titles.txt. The game's reader ends its parse at the
// first malformed statement and every later text turns into "MISSING:key", so the source
// is read here with the same grammar and any slip stops the build.
#include "Generator.h"
#include "text_TitlesSource.h"

#include <cctype>
#include <filesystem>
#include <set>

namespace contentgen {

// Parses the English text table, checks each translation it finds against it and writes the tables
// as UTF-16. The parsed result serves only for checks: what gets written is the source text with
// its line ends normalised, so comments, references between keys and line-break marks are still in
// it. English has to be parsed before the packs, because its keys and placeholders are the measure
// for theirs. Any failed check throws, and since the English table is written last, it is written
// only after every check has passed.
TitlesSource parseTitles(const std::string& text, const std::string& file) {
    TitlesSource out;
    size_t i = 0;
    const size_t n = text.size();
    // Lines count from 1: the newlines before k, plus one. k may equal n, which happens when the
    // source ends in the middle of a statement.
    auto lineAt = [&](size_t k) {
        return std::to_string(1 + std::count(text.begin(), text.begin() + long(k), '\n'));
    };
    auto where = [&](size_t k) { return file + ":" + lineAt(k) + ": "; };
    auto space = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    auto isKeyStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    auto isKeyChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    space();
    // The lambdas and the loop share i. Each turn ends by skipping white space, as does the code
    // before the loop, so a turn always starts on a real character and trailing blanks end the
    // parse cleanly.
    while (i < n) {
        if (text[i] == '/') {
            if (i + 1 >= n || text[i + 1] != '/')
                fail(where(i) + "a lone '/'");
            while (i < n && text[i] != '\n')
                ++i;
            space();
            continue;
        }
        if (!isKeyStart(text[i]))
            fail(where(i) + "a key must start here");
        const size_t keyStart = i;
        while (i < n && isKeyChar(text[i]))
            ++i;
        const std::string key = text.substr(keyStart, i - keyStart);
        space();
        if (i >= n || text[i] != '=')
            fail(where(i) + "expected '=' after " + key);
        ++i;
        space();
        std::string value;
        if (i < n && text[i] == '"') {
            // There is no escape for a quote: the next one ends the text, even several lines
            // further down. A forgotten closing quote therefore usually shows up as an error at a
            // later key.
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos)
                fail(where(i) + key + ": text is never closed");
            for (size_t k = i + 1; k < close; ++k) {
                if (text[k] == '\r' || text[k] == '\n')
                    continue; // the game drops them too; only <br> breaks a line
                // Neither mark contains a quote, so a match cannot reach past close. Adding 3 here
                // and 1 in the loop header skips all four characters.
                if (text.compare(k, 4, "<br>") == 0 || text.compare(k, 4, "<BR>") == 0) {
                    value += '\n';
                    k += 3;
                    continue;
                }
                value += text[k];
            }
            i = close + 1;
        } else if (i < n && isKeyStart(text[i])) {
            const size_t refStart = i;
            while (i < n && isKeyChar(text[i]))
                ++i;
            const std::string ref = text.substr(refStart, i - refStart);
            // The value is copied from a key already read, so chains work: with A = "x", B = A and
            // C = B, all three hold x. A key that is defined further down is not found yet and
            // fails.
            auto it = out.texts.find(ref);
            if (it == out.texts.end())
                fail(where(refStart) + key + " refers to " + ref + ", which is not defined above it");
            value = it->second;
        } else {
            fail(where(i) + key + ": a text must be quoted");
        }
        if (value.find('%') != std::string::npos)
            fail(where(keyStart) + key + ": no percent signs (some texts start a formatted line)");
        // emplace keeps the first entry and reports a repeated key. The key joins order only after
        // this succeeds, so order and texts hold exactly the same keys.
        if (!out.texts.emplace(key, value).second)
            fail(where(keyStart) + key + " is defined twice");
        out.order.push_back(key);
        space();
    }
    return out;
}

int countNumbered(const TitlesSource& titles, const std::string& prefix) {
    int count = 0;
    // Counting stops at the first gap: with keys prefix1, prefix2 and prefix4 the result is 2, and
    // without prefix1 it is 0.
    while (titles.texts.count(prefix + std::to_string(count + 1)))
        ++count;
    return count;
}

std::string titlesSourceOf(const LanguagePack& pack) {
    // Wrapping one side in std::string compares the characters; two plain const char pointers
    // would compare addresses.
    return pack.code == std::string("en") ? "text/titles.txt"
                                          : std::string("lang/") + pack.code + "/titles.txt";
}

std::string packFolderOf(const LanguagePack& pack) {
    return pack.code == std::string("en") ? "" : std::string("system/lang/") + pack.code + "/";
}

namespace {

// The placeholders the game fills in; a translation that drops one loses the number or name.
void checkPlaceholders(const TitlesSource& titles, const TitlesSource& english, const std::string& file) {
    // Going through order reports the first missing key as the English file lists them. The at()
    // below cannot throw, because parseTitles fills order and texts together.
    for (const std::string& key : english.order) {
        auto it = titles.texts.find(key);
        if (it == titles.texts.end())
            fail(file + ": the key " + key + " is missing");
        const std::string& source = english.texts.at(key);
        for (size_t at = source.find('$'); at != std::string::npos; at = source.find('$', at + 1)) {
            size_t end = at + 1;
            while (end < source.size() && std::isalpha(static_cast<unsigned char>(source[end])))
                ++end;
            // A mark is the dollar sign and the letters after it, so "$Count." gives "$Count". A
            // dollar sign with no letter behind it has size 1 and is ignored. The translation may
            // put the mark anywhere in its text.
            const std::string mark = source.substr(at, end - at);
            if (mark.size() > 1 && it->second.find(mark) == std::string::npos)
                fail(file + ": the text " + key + " must keep " + mark);
        }
    }
    // The first loop finds missing keys, this one finds extra keys; together they force both
    // tables to have the same set.
    for (const std::string& key : titles.order)
        if (!english.texts.count(key))
            fail(file + ": the key " + key + " is not in the English table");
}

void writeTable(const Context& ctx, const std::string& source, const std::string& rel) {
    std::string out;
    // Old carriage returns are dropped before new ones are added, so sources with either kind of
    // line end give the same output, one CR LF pair per line.
    for (char c : source) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    writeUtf16(ctx, rel, out);
}

void generateTitles(const Context& ctx) {
    const std::string source = readSource(ctx, "text/titles.txt");
    const TitlesSource titles = parseTitles(source, "titles.txt");
    auto by = titles.texts.find("by");
    if (by == titles.texts.end() || by->second.find("$Player") == std::string::npos)
        fail("titles.txt: the text 'by' must name the holder with $Player");
    // Unlike 'by', this text may be absent; its placeholder is checked only when the key exists.
    auto locked = titles.texts.find("QuickplayLocked");
    if (locked != titles.texts.end() && locked->second.find("$Count") == std::string::npos)
        fail("titles.txt: the text 'QuickplayLocked' must give the levels still to win as $Count");
    for (const LanguagePack& pack : kLanguagePacks) {
        if (pack.code == std::string("en"))
            continue;
        const std::string rel = titlesSourceOf(pack);
        // A content tree without the translations (the generators' own tests) makes English only;
        // the game's content tests fail on a pack that is not there.
        if (!std::filesystem::exists(ctx.content / rel))
            continue;
        const std::string text = readSource(ctx, rel);
        checkPlaceholders(parseTitles(text, rel), titles, rel);
        writeTable(ctx, text, packFolderOf(pack) + "titles.txt");
    }
    writeTable(ctx, source, "system/titles.txt");
}

Generator reg("text_titles", &generateTitles);

} // namespace
} // namespace contentgen
