/*
 * Reads, replaces or extends a file through one POSIX descriptor. The constructor opens it as the
 * mode asks; when that fails, fd_ stays at -1, reads, writes and close() then return 0 or false,
 * and failure_ holds the reason. For ModeWrite the bytes go to a temporary file, and close()
 * decides whether it takes the target's place. The two helpers at the end read the rest of a file
 * in one go, under a size limit.
 */
#include "data/FileStream.h"

#include "data/PlayerFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lv {
namespace {

// Content names are relative to the game folder; everything else is given absolute.
bool isContentName(std::u16string_view name) {
    return name.empty() || (name[0] != u'/' && name[0] != u'\\');
}

} // namespace

FileStream::FileStream(std::u16string name, Mode mode) : name_(std::move(name)), mode_(mode) {
    switch (mode) {
    case ModeRead: {
        // Only the game's own content may differ in case from its names; the player's
        // files (absolute paths in the data folder) are opened by their exact names, so
        // that one player's folder never stands in for another's.
        path_ = isContentName(name_) ? resolveContentPath(name_) : toNativePath(name_);
        // A folder, a FIFO or a device is not a file to read, and must not stop the game
        // waiting in open().
        const ReadOpen opened = openRegularForReading(path_);
        fd_ = opened.fd;
        missing_ = opened.missing();
        if (fd_ < 0)
            failure_ = opened.reason();
        break;
    }
    case ModeWrite:
        path_ = toNativePath(name_);
        // Checked before createTempBeside(), so a refused save leaves no temporary file behind.
        if (isKeptUnchanged(path_)) {
            failure_ = u"it could not be read in this run and is left as it is";
            logFormat(u"FileStream() - '%s' is not saved: %s", name_.c_str(), failure_.c_str());
            break;
        }
        fd_ = createTempBeside(path_, tempPath_);
        if (fd_ < 0)
            failure_ = fromUtf8(std::strerror(errno));
        break;
    case ModeAppend:
        path_ = toNativePath(name_);
        if (isKeptUnchanged(path_)) {
            failure_ = u"it could not be read in this run and is left as it is";
            break;
        }
        fd_ = openRegularForAppend(path_);
        if (fd_ < 0)
            failure_ = u"not a regular file that can be written";
        else
            ::lseek(fd_, 0, SEEK_END);
        break;
    }
}

// A writer that was not closed by hand is finished here, renaming included, but the result is
// lost. Call close() to learn whether the save worked.
FileStream::~FileStream() {
    close();
}

// Returns false as well when nothing is open, so a second call reports false even after a good
// first one.
bool FileStream::close() {
    if (fd_ < 0)
        return false;
    bool ok = !failed_;
    // Synced before the rename, so the target's name is not given to data that may not have
    // reached the disk yet.
    if (mode_ == ModeWrite && ok && ::fsync(fd_) != 0)
        ok = false;
    if (::close(fd_) != 0)
        ok = false;
    fd_ = -1;
    if (mode_ == ModeWrite) {
        if (ok && ::rename(tempPath_.c_str(), path_.c_str()) != 0)
            ok = false;
        if (!ok)
            ::unlink(tempPath_.c_str());
        else
            removeStaleTemps(path_);
    }
    return ok;
}

uint32_t FileStream::read(void* buffer, uint32_t bytes) {
    if (fd_ < 0 || mode_ != ModeRead)
        return 0;
    uint32_t done = 0;
    // read() may return fewer bytes than asked for, so one call is not enough to meet the request.
    while (done < bytes) {
        ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, bytes - done);
        if (n <= 0)
            break;
        done += uint32_t(n);
    }
    return done;
}

uint32_t FileStream::write(const void* buffer, uint32_t bytes) {
    if (fd_ < 0 || mode_ == ModeRead)
        return 0;
    uint32_t done = 0;
    while (done < bytes) {
        ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, bytes - done);
        if (n <= 0) {
            // Remembered for close(), which then deletes the temporary file instead of renaming
            // half a save over the target.
            failed_ = true;
            break;
        }
        done += uint32_t(n);
    }
    return done;
}

uint32_t FileStream::getSize() {
    if (fd_ < 0)
        return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return 0;
    return uint32_t(st.st_size);
}

uint64_t FileStream::fileSize() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return 0;
    return uint64_t(st.st_size);
}

uint32_t FileStream::seek(int32_t distance, int origin) {
    if (fd_ < 0)
        return 0;
    // An origin other than 1 or 2 counts from the start, so seek(2, 0) lands just after a two-byte
    // mark.
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(fd_, distance, whence);
    return pos < 0 ? 0 : uint32_t(pos);
}

uint32_t FileStream::tell() {
    if (fd_ < 0)
        return 0;
    off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    return pos < 0 ? 0 : uint32_t(pos);
}

bool readAllBytes(FileStream& file, uint64_t limit, std::string& bytes, const char16_t* operation) {
    bytes.clear();
    const uint64_t size = file.fileSize();
    const uint64_t at = file.tell();
    // The comparison keeps the subtraction from wrapping when the position is past the end. Of 100
    // bytes at position 2, 98 are left.
    const uint64_t left = size > at ? size - at : 0;
    // The limit is held against the whole file, not just the rest.
    if (size > limit) {
        logFormat(u"%s - '%s' is too large: %llu bytes, at most %llu are read", operation,
                  file.getName().c_str(), (unsigned long long)size, (unsigned long long)limit);
        return false;
    }
    bytes.resize(size_t(left));
    const uint32_t got = left ? file.read(bytes.data(), uint32_t(left)) : 0;
    if (got != left) {
        logFormat(u"%s - '%s': %u of %llu bytes could be read", operation, file.getName().c_str(), got,
                  (unsigned long long)left);
        // The part that was read is kept, so a caller can still use it, as readUtf16File() does.
        bytes.resize(got);
        return false;
    }
    return true;
}

bool readUtf16File(const std::u16string& name, std::u16string& text) {
    FileStream file(name, FileStream::ModeRead);
    if (!file.isOpen())
        return false;
    std::string bytes;
    // Fails only when nothing was read: a file over the limit leaves bytes empty, while a partly
    // read one still gives its text.
    if (!readAllBytes(file, kTextFileLimit, bytes, u"readUtf16File()") && bytes.empty())
        return false;
    // A file shorter than the mark is empty; an odd trailing byte is not a code unit.
    text = bytes.size() > 2 ? decodeUtf16LE(bytes.data() + 2, bytes.size() - 2) : std::u16string();
    return true;
}

} // namespace lv
