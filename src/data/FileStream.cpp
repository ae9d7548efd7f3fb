#include "data/FileStream.h"

#include "platform/Paths.h"
#include "platform/Text.h"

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
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        // A folder is not a file to read, as on the system the formats come from.
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
        break;
    }
    case ModeWrite:
        path_ = toNativePath(name_);
        tempPath_ = path_;
        tempPath_ += ".tmp";
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        break;
    case ModeAppend:
        path_ = toNativePath(name_);
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            ::lseek(fd_, 0, SEEK_END);
        break;
    }
}

FileStream::~FileStream() {
    close();
}

bool FileStream::close() {
    if (fd_ < 0)
        return false;
    bool ok = !failed_;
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
    }
    return ok;
}

uint32_t FileStream::read(void* buffer, uint32_t bytes) {
    if (fd_ < 0 || mode_ != ModeRead)
        return 0;
    uint32_t done = 0;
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

uint32_t FileStream::seek(int32_t distance, int origin) {
    if (fd_ < 0)
        return 0;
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

bool readUtf16File(const std::u16string& name, std::u16string& text) {
    FileStream file(name, FileStream::ModeRead);
    if (!file.isOpen())
        return false;
    uint32_t size = file.getSize();
    std::vector<char> bytes(size);
    uint32_t got = size ? file.read(bytes.data(), size) : 0;
    // A file shorter than the mark is empty; an odd trailing byte is not a code unit.
    text = got > 2 ? decodeUtf16LE(bytes.data() + 2, got - 2) : std::u16string();
    return true;
}

} // namespace lv
