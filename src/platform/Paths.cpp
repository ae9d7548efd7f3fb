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
    for (const auto& part : rel.relative_path()) {
        std::filesystem::path next = current / part;
        if (!std::filesystem::exists(next, ec)) {
            std::u16string want = fromUtf8(part.string());
            bool found = false;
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

std::filesystem::path userDataBase() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return std::filesystem::path(result->pw_dir) / ".local" / "share";
    return {};
}

} // namespace lv
