/*
 * Keeps the window's size between runs as one line of text such as "1280 720". Loading reads the
 * whole file and hands its bytes to the parser, which eats the view from the front, one number at
 * a time; saving formats the same two numbers back. Both directions apply the same plausibility
 * check, so a size that loading would refuse is not written either.
 */
#include "app/WindowSizeFile.h"

#include "data/FileStream.h"
#include "data/PlayerFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <charconv>
#include <string>

namespace lv {
namespace {

// More than any real file: "16384 16384" and a line end.
constexpr uint32_t kMaxFileBytes = 64;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// Moves text past the number it read, so that calls can follow one another: " 800 600" gives 800
// and leaves " 600". When the digits overflow an int, std::from_chars reports an error and value
// keeps what it held.
bool readNumber(std::string_view& text, int& value) {
    text = skipBlanks(text);
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next == text.data())
        return false;
    text.remove_prefix(size_t(next - text.data()));
    return true;
}

std::u16string filePath(const std::filesystem::path& folder) {
    return fromUtf8((folder / kWindowSizeFileName).string());
}

} // namespace

bool parseWindowSize(std::string_view text, WindowSize& size) {
    WindowSize parsed;
    if (!readNumber(text, parsed.width))
        return false;
    // The two numbers are separate words.
    if (text.empty() || !isBlank(text.front()))
        return false;
    if (!readNumber(text, parsed.height) || !skipBlanks(text).empty())
        return false;
    if (!isPlausibleWindowSize(parsed))
        return false;
    // Assigned only after every check has passed, so a failed parse leaves the caller's size
    // untouched.
    size = parsed;
    return true;
}

WindowSize loadWindowSize(const std::filesystem::path& folder) {
    if (folder.empty())
        return {};
    std::string bytes;
    switch (readPlayerFile(toNativePath(filePath(folder)), bytes, u"loadWindowSize()")) {
    case PlayerFileRead::Missing:
        return {}; // the first start
    case PlayerFileRead::Unreadable:
        return {}; // logged, and the file is left as it is
    case PlayerFileRead::Read:
        break;
    }
    WindowSize size;
    if (bytes.size() >= kMaxFileBytes || !parseWindowSize(bytes, size)) {
        logLine(u"loadWindowSize() - 'window.txt' holds no usable window size, using the default size");
        return {};
    }
    return size;
}

bool saveWindowSize(const std::filesystem::path& folder, WindowSize size) {
    if (folder.empty() || !isPlausibleWindowSize(size))
        return false;
    const std::string text = std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
    FileStream out(filePath(folder), FileStream::ModeWrite);
    bool ok = out.isOpen() && out.write(text.data(), uint32_t(text.size())) == text.size();
    // close() stands on the left so that it runs even after a failed write; its own failure makes
    // the save fail too.
    ok = out.close() && ok;
    if (!ok)
        logLine(u"saveWindowSize() - failed to write 'window.txt'");
    return ok;
}

} // namespace lv
