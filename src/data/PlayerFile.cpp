/*
 * Reads the player's files and remembers, for the length of the run, which of them must not be
 * overwritten. A failed read puts the path into a set guarded by a mutex, and isKeptUnchanged
 * answers from that set. Paths are entered and looked up through key(), so two spellings of one
 * path meet in one entry. When a folder is renamed or deleted, the caller has to report it here,
 * or the marks would stay with the old paths.
 */
#include "data/PlayerFile.h"

#include "data/FileStream.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <mutex>
#include <set>

namespace lv {
namespace {

struct Kept {
    std::mutex mutex;
    std::set<std::filesystem::path> files;
};

Kept& kept() {
    static Kept k;
    return k;
}

// Works on the text of the path alone apart from the current folder, so the file need not exist;
// "a/../b" and "b" give the same key. If no absolute path can be formed, the given one is
// normalised instead.
std::filesystem::path key(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

// Compares whole path components, so "profiles/Ann" does not contain "profiles/Anna/x". The folder
// itself does not count as inside.
bool inFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty() && std::next(d) == folder.end())
            break; // a trailing separator
        if (f == file.end() || *f != *d)
            return false;
    }
    return f != file.end();
}

} // namespace

PlayerFileRead readPlayerFile(const std::filesystem::path& path, std::string& bytes,
                              const char16_t* operation, uint64_t limit) {
    bytes.clear();
    FileStream in(fromUtf8(path.string()), FileStream::ModeRead);
    if (!in.isOpen()) {
        if (in.missing())
            return PlayerFileRead::Missing;
        keepUnchanged(path, operation, in.openFailure());
        return PlayerFileRead::Unreadable;
    }
    if (!readAllBytes(in, limit, bytes, operation)) {
        bytes.clear();
        keepUnchanged(path, operation, u"it could not be read whole");
        return PlayerFileRead::Unreadable;
    }
    return PlayerFileRead::Read;
}

void keepUnchanged(const std::filesystem::path& path, const char16_t* operation, std::u16string_view reason) {
    const std::u16string name = fromUtf8(path.string());
    logFormat(u"%s - can not read '%s' (%s); it is left unchanged in this run", operation, name.c_str(),
              std::u16string(reason).c_str());
    bool first = false;
    {
        std::lock_guard lock(kept().mutex);
        first = kept().files.insert(key(path)).second;
    }
    // The box is shown after the lock is released, so other threads can still query the marks
    // while it waits for the player.
    if (first)
        messageBox(title(u"UnreadablePlayerFile") + u"\n\n" + name, u"Warning", MessageIcon::Warning);
}

bool isKeptUnchanged(const std::filesystem::path& path) {
    std::lock_guard lock(kept().mutex);
    // The empty test spares the path work in the usual run, where nothing is marked.
    return !kept().files.empty() && kept().files.count(key(path)) != 0;
}

void moveKeptFiles(const std::filesystem::path& fromFolder, const std::filesystem::path& toFolder) {
    const std::filesystem::path from = key(fromFolder);
    const std::filesystem::path to = key(toFolder);
    std::lock_guard lock(kept().mutex);
    // Elements of a set cannot be changed in place, as their order depends on them, so a new set
    // is built and swapped in.
    std::set<std::filesystem::path> moved;
    for (const std::filesystem::path& f : kept().files)
        moved.insert(inFolder(f, from) ? to / f.lexically_relative(from) : f);
    kept().files = std::move(moved);
}

void releaseKeptFiles(const std::filesystem::path& folder) {
    const std::filesystem::path from = key(folder);
    std::lock_guard lock(kept().mutex);
    std::erase_if(kept().files, [&](const std::filesystem::path& f) { return inFolder(f, from); });
}

void clearKeptFiles() {
    std::lock_guard lock(kept().mutex);
    kept().files.clear();
}

} // namespace lv
