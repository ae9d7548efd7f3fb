#pragma once
// Opening files without trusting what stands at their names. The data folder belongs to
// the player, but a link, a FIFO or a device planted there must neither redirect the
// game's writes to another file nor stop the game in open() waiting for a writer.
#include <cerrno>
#include <filesystem>
#include <string>

namespace lv {

// Creates a new file beside `target` under a fresh name ("<target>.tmp.<random>") with
// O_CREAT | O_EXCL | O_NOFOLLOW, mode 0644: whatever already stands at a name (a link,
// a file, a FIFO) is never opened, another name is tried instead. The descriptor, or -1
// with errno set; the name chosen goes to `temp`.
int createTempBeside(const std::filesystem::path& target, std::filesystem::path& temp);

// Removes the temporary files of `target` that a save cut short (the process died)
// left behind: regular files named as createTempBeside names them. Anything else of a
// similar name stays.
void removeStaleTemps(const std::filesystem::path& target);

// The outcome of opening a file for reading.
struct ReadOpen {
    int fd = -1;
    int error = 0;           // errno of the failed open; 0 when it opened or was refused
    bool notRegular = false; // something stands there, but not a regular file
    bool missing() const { return fd < 0 && !notRegular && error == ENOENT; }
    // The reason in words, for the log.
    std::u16string reason() const;
};

// Opens `path` for reading without blocking (a FIFO without a writer answers at once)
// and keeps it only when it is a regular file. The descriptor is blocking again after.
ReadOpen openRegularForReading(const std::filesystem::path& path);

// Opens `path` for appending (created 0644 when missing) without following a link and
// without blocking; only a regular file is kept. -1 otherwise.
int openRegularForAppend(const std::filesystem::path& path);

} // namespace lv
