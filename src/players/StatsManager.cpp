/*
 * Keeps an optional per-player text log of tab-separated columns. onProfileCreated starts the file
 * with its header, and writeLine appends to it only if it already exists, so a profile created
 * while the setting was off gets no lines. Both check the setting and the name before touching the
 * disk.
 */
#include "players/StatsManager.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/ProfileName.h"
#include "players/UserProfileManager.h"

#include <cstdarg>
#include <system_error>

namespace lv {
namespace {

constexpr size_t kLineUnits = 2048;
// Shared by both operations; both run on the frame thread only.
char16_t g_line[kLineUnits];

// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
std::filesystem::path& baseFolder() {
    static std::filesystem::path folder;
    return folder;
}

bool enabled() {
    return setting(Setting::DumpStats) != 0;
}

bool writeText(FileStream& out, std::u16string_view text) {
    // The size checked is in bytes, two for each UTF-16 unit, not in characters.
    const std::string bytes = encodeUtf16LE(text);
    return out.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

} // namespace

void StatsManager::setBaseFolder(std::filesystem::path folder) {
    baseFolder() = std::move(folder);
}

std::filesystem::path StatsManager::filePath(std::u16string_view name) {
    std::error_code ec;
    // The error_code form does not throw; if it fails the base is empty and the path becomes
    // relative.
    std::filesystem::path base = baseFolder().empty() ? std::filesystem::current_path(ec) : baseFolder();
    return base / "Stats" / toUtf8(std::u16string(name) + u".txt");
}

std::u16string StatsManager::header(std::u16string_view name, const std::tm& t) {
    // The copy supplies the terminating null that %s needs and a string_view does not promise.
    const std::u16string n(name);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000.01.
    std::u16string text = formatU16(u"%s - %02d:%02d - %d.%02d.%02d\r\n", n.c_str(), t.tm_hour, t.tm_min,
                                    t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    text +=
        u"Day\tRealLev\tTime\tTimeLeft\tTimeBonus\tLongestChain\tGold\tRuby\tSapphire\tEmerald\tDiamond\r\n";
    return text;
}

void StatsManager::onProfileCreated(std::u16string_view name) {
    // The name becomes a file name: only names a player could type reach the disk.
    if (!enabled() || !isValidProfileName(name))
        return;
    const std::filesystem::path path = filePath(name);
    std::error_code ec;
    std::filesystem::create_directory(path.parent_path(), ec);
    // Keeps an existing log. symlink_status does not follow links, so even a link with no target
    // counts as existing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return;
    FileStream out(fromUtf8(path.string()), FileStream::ModeWrite);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    bool ok = out.isOpen() && writeText(out, header(name, local));
    // close() stands first so that it runs even after a failed write.
    ok = out.close() && ok;
    if (!ok)
        logFormat(u"StatsManager::onProfileCreated() - failed to create file %s",
                  fromUtf8(path.string()).c_str());
}

void StatsManager::writeLine(const UserProfileManager& profiles, const char16_t* format, ...) {
    if (!enabled())
        return;
    const UserProfile* p = profiles.currentProfile();
    if (!p || !isValidProfileName(p->name()))
        return;
    const std::filesystem::path path = filePath(p->name());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    va_list args;
    va_start(args, format);
    // The limit of 2046 units leaves room in the buffer for the line ending added below.
    size_t n = formatU16IntoV(g_line, kLineUnits - 2, format, args);
    va_end(args);
    g_line[n++] = u'\r';
    g_line[n++] = u'\n';
    FileStream out(fromUtf8(path.string()), FileStream::ModeAppend);
    if (!out.isOpen())
        return;
    writeText(out, std::u16string_view(g_line, n));
    out.close();
}

} // namespace lv
