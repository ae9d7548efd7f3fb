// lvtool: the designers' and CI's tool. Each command lives in its own file and
// registers itself; this file only dispatches.
#include "ToolCommand.h"
#include "data/Language.h"
#include "platform/Text.h"

#include "platform/Text.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace lv::tool {
namespace {

// One registered command. words is the command name split at whitespace, matched against the
// leading arguments; usage is a bare pointer, so its text must outlive the registry, as a string
// literal does.
struct Entry {
    std::vector<std::string> words;
    const char* usage;
    CommandFn fn;
};

// The function-local static is built on first call, so ToolCommand objects constructed during
// static initialization can register whatever order their files are initialized in.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

ToolCommand::ToolCommand(const char* name, const char* usage, CommandFn fn) {
    std::istringstream in(name);
    Entry e{{}, usage, fn};
    for (std::string w; in >> w;)
        e.words.push_back(w);
    registry().push_back(std::move(e));
}

// Returns the text with its surrounding quotes. Bytes from 0x80 up pass through unchanged, so the
// result is valid UTF-8 only if the input is.
std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    // unsigned char matters: as a negative char, a UTF-8 lead byte would pass the c < 0x20 test
    // and be escaped.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::string jsonString(const std::u16string& text) {
    return jsonString(toUtf8(text));
}

} // namespace lv::tool

int main(int argc, char** argv) {
    using namespace lv::tool;
    lv::installSystemMessageBox();
    std::vector<std::string> args(argv + 1, argv + argc);
    // "--language CODE" anywhere: every command reads that language's texts, code page and fonts.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--language")
            continue;
        // A missing code ends in the same null, and the same exit status 2, as an unknown one.
        const lv::LanguageInfo* info =
            i + 1 < args.size() ? lv::findLanguage(lv::fromUtf8(args[i + 1])) : nullptr;
        if (!info) {
            std::fprintf(stderr, "lvtool: --language takes one of en, de, ru\n");
            return 2;
        }
        lv::setLanguageOverride(info->code);
        lv::setCurrentLanguage(lv::packOf(info->code));
        // Both words go, so command matching never sees them; a non-null info proves that i + 1
        // exists. A second --language would stay in args.
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        break;
    }
    const Entry* best = nullptr;
    for (const Entry& e : registry()) {
        if (e.words.size() > args.size())
            continue;
        bool match = true;
        for (size_t i = 0; i < e.words.size(); ++i)
            match = match && e.words[i] == args[i];
        // The longest match wins: with "a" and "a b" registered, the arguments "a b c" pick "a b"
        // and pass on just "c". On a tie the earlier registration stays.
        if (match && (!best || e.words.size() > best->words.size()))
            best = &e;
    }
    if (!best) {
        std::fprintf(stderr, "usage: lvtool COMMAND ...\n");
        for (const Entry& e : registry())
            std::fprintf(stderr, "  lvtool %s\n", e.usage);
        return 2;
    }
    return best->fn(std::vector<std::string>(args.begin() + long(best->words.size()), args.end()));
}
