/*
 * Finds the folders the program reads from and writes to, and turns content paths written with
 * backslashes into native ones. Relative paths hang off gameFolder(), which is the folder given to
 * setGameFolder or, until one is set, the executable's own. The content search only reports what
 * it found; it does not call setGameFolder itself.
 */
#include "platform/Paths.h"

#include "platform/Text.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace lv {
namespace {
std::mutex g_mutex;
std::filesystem::path g_gameFolder;
} // namespace

void setGameFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    g_gameFolder = folder;
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    // On Linux this link names the running binary, whatever the working directory is.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path gameFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_gameFolder.empty())
            return g_gameFolder;
    }
    return executableFolder();
}

std::filesystem::path toNativePath(std::u16string_view path) {
    std::u16string p(path);
    for (auto& c : p)
        if (c == u'\\')
            c = u'/';
    std::filesystem::path native(toUtf8(p));
    if (native.is_absolute())
        return native;
    return gameFolder() / native;
}

// Tries the path as written, then walks it part by part, ignoring case only where a part has no
// exact match. "System\Game.INI" thus finds system/game.ini on a case-sensitive file system.
std::filesystem::path resolveContentPath(std::u16string_view path) {
    std::filesystem::path exact = toNativePath(path);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec))
        return exact;
    std::u16string p(path);
    for (auto& c : p)
        if (c == u'\\')
            c = u'/';
    std::filesystem::path rel(toUtf8(p));
    std::filesystem::path current = rel.is_absolute() ? std::filesystem::path("/") : gameFolder();
    // relative_path() drops the root, which current already holds for an absolute path.
    for (const auto& part : rel.relative_path()) {
        std::filesystem::path next = current / part;
        if (!std::filesystem::exists(next, ec)) {
            std::u16string want = fromUtf8(part.string());
            bool found = false;
            // If several names differ only in case, the first one the directory lists is taken. A
            // folder that cannot be opened yields no entries and counts as no match.
            for (const auto& entry : std::filesystem::directory_iterator(current, ec)) {
                if (equalsIgnoreCase(fromUtf8(entry.path().filename().string()), want)) {
                    next = entry.path();
                    found = true;
                    break;
                }
            }
            if (!found)
                return exact;
        }
        current = next;
    }
    return current;
}

namespace {
bool holdsContent(const std::filesystem::path& folder) {
    std::error_code ec;
    // An empty folder is refused first, because joining it would give a relative path and test the
    // working directory.
    return !folder.empty() && std::filesystem::is_regular_file(folder / "system" / "game.ini", ec);
}
} // namespace

ContentFolder findContentFolder(const std::filesystem::path& executable,
                                const std::vector<std::filesystem::path>& installFolders,
                                const char* fromEnvironment) {
    if (holdsContent(executable))
        return {executable, ContentSource::BesideExecutable};
    for (const std::filesystem::path& folder : installFolders) {
        // A relative install folder is taken from the executable's folder: /usr/bin with
        // ../share/game becomes /usr/share/game once normalised.
        const std::filesystem::path candidate = folder.is_absolute() ? folder : executable / folder;
        if (holdsContent(candidate))
            return {candidate.lexically_normal(), ContentSource::InstallFolder};
    }
    if (fromEnvironment && *fromEnvironment && holdsContent(fromEnvironment))
        return {fromEnvironment, ContentSource::Environment};
    // Even when nothing is found a folder comes back, so callers must check the source for None.
    return {executable, ContentSource::None};
}

ContentFolder findContentFolder() {
    std::vector<std::filesystem::path> installed;
#if defined(LV_INSTALL_BIN_TO_DATA)
    installed.emplace_back(LV_INSTALL_BIN_TO_DATA);
#endif
#if defined(LV_INSTALL_DATA_DIR)
    installed.emplace_back(LV_INSTALL_DATA_DIR);
#endif
    return findContentFolder(executableFolder(), installed, std::getenv("LANTERNVALE_DATA_DIR"));
}

const char* describeContentSource(ContentSource source) {
    switch (source) {
    case ContentSource::BesideExecutable:
        return "beside the executable";
    case ContentSource::InstallFolder:
        return "in the install folder";
    case ContentSource::Environment:
        return "in LANTERNVALE_DATA_DIR";
    case ContentSource::None:
        break;
    }
    return "nowhere";
}

std::filesystem::path userDataBase() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the search goes on to HOME.
    if (xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving result null, so both are
    // checked. pw_dir points into buf, and the path built from it is a copy.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return std::filesystem::path(result->pw_dir) / ".local" / "share";
    return {};
}

} // namespace lv
