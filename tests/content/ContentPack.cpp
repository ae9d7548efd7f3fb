/*
 * Finds the game folder, lists and reads its files, and splits their text into lines and numbers.
 * Paths passed as rel are resolved against gameDir(), and hasContent() rests on filesUnder(), so a
 * missing folder simply looks empty and the tests can skip. Text goes from readBytes() through
 * readText() to lines() or parseNumberList().
 */
#include "content/ContentPack.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace lv::contenttest {

std::filesystem::path gameDir() {
    const char* env = std::getenv("LV_GAME_DIR");
    // A variable that is set but empty counts as unset; the fallback is the path compiled in as
    // LV_GAME_DIR.
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(LV_GAME_DIR);
}

bool hasFilesUnder(const std::string& rel) {
    return !filesUnder(rel).empty();
}

bool hasContent() {
    return hasFilesUnder("system") || hasFilesUnder("gfx") || hasFilesUnder("sound");
}

std::vector<std::filesystem::path> filesUnder(const std::string& rel, const std::string& suffix) {
    std::vector<std::filesystem::path> out;
    const std::filesystem::path root = gameDir() / rel;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test comes first because the subtraction below would wrap for a name shorter
        // than the suffix. An empty suffix matches any name.
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the same list on each run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::u16string readText(const std::string& rel) {
    std::vector<uint8_t> bytes = readBytes(gameDir() / rel);
    // A file that is missing or shorter than its mark yields empty text; the subtraction below
    // would wrap otherwise.
    if (bytes.size() < 2)
        return {};
    return decodeUtf16LE(bytes.data() + 2, bytes.size() - 2);
}

namespace {
bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
} // namespace

std::vector<std::u16string> lines(const std::u16string& text) {
    std::vector<std::u16string> out;
    size_t start = 0;
    // The last line needs no line feed: end becomes text.size(), and start then moves one past it,
    // which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(start, end - start);
        line.erase(std::remove(line.begin(), line.end(), u'\r'), line.end());
        if (std::any_of(line.begin(), line.end(), [](char16_t c) { return !isSpace(c); }))
            out.push_back(line);
        start = end + 1;
    }
    return out;
}

bool parseNumberList(const std::u16string& text, std::vector<int>& out) {
    std::string s = toUtf8(text);
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos)
            end = s.size();
        std::string token = s.substr(start, end - start);
        int a = 0, b = 0;
        char dash = 0, extra = 0;
        // The count tells the forms apart: "7" gives 1, "8-11" gives 3, and "8-11x" gives 4 and is
        // refused. An empty token, as after a trailing comma, is refused too; numbers read before
        // it stay in out.
        int got = std::sscanf(token.c_str(), " %d %c %d %c", &a, &dash, &b, &extra);
        if (got == 1) {
            out.push_back(a);
        } else if (got == 3 && dash == '-') {
            // Both ends are included and the range may run down: "8-11" gives 8, 9, 10, 11 and
            // "3-1" gives 3, 2, 1.
            for (int v = a;; v += (b >= a ? 1 : -1)) {
                out.push_back(v);
                if (v == b)
                    break;
            }
        } else {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace lv::contenttest
