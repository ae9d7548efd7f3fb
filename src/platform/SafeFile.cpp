/*
 * Creates, clears away and opens files so that a link, FIFO or device at the name cannot mislead
 * the caller. Names from createTempBeside are the target's name, ".tmp." and 12 hex digits, and
 * removeStaleTemps matches that same shape, so the two must change together. The openers check the
 * type on the descriptor they already hold, and the caller closes the descriptor it receives.
 */
#include "platform/SafeFile.h"

#include "platform/Text.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace lv {
namespace {

uint64_t freshNumber() {
    uint64_t v = 0;
    // Without GRND_NONBLOCK this could wait early in boot until the kernel's pool is ready.
    if (::getrandom(&v, sizeof v, GRND_NONBLOCK) == ssize_t(sizeof v))
        return v;
    // Without the kernel's source, names still differ by process, call and time.
    static std::atomic<uint64_t> counter{0};
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t(::getpid()) << 40) ^ (counter.fetch_add(1) << 20) ^ uint64_t(ts.tv_nsec) ^
           (uint64_t(ts.tv_sec) << 30);
}

} // namespace

int createTempBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
    static const char digits[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 32; ++attempt) {
        uint64_t v = freshNumber();
        std::string suffix = ".tmp.";
        // Twelve digits of four bits each use the low 48 bits of the number.
        for (int k = 0; k < 12; ++k, v >>= 4)
            suffix += digits[v & 15];
        temp = target;
        temp += suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; an error such as a missing folder would repeat,
        // so it goes back with errno intact.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeStaleTemps(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop through ec rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos)
            continue;
        struct stat st {};
        // lstat looks at the entry itself, so a link with a matching name is left in place.
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(entry.path().c_str());
    }
}

std::u16string ReadOpen::reason() const {
    if (notRegular)
        return u"not a regular file";
    return fromUtf8(std::strerror(error));
}

ReadOpen openRegularForReading(const std::filesystem::path& path) {
    ReadOpen out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.error = errno;
        ::close(fd);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.notRegular = true;
        ::close(fd);
        return out;
    }
    // O_NONBLOCK was needed only for the open; later reads should behave as on an ordinary
    // descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    out.fd = fd;
    return out;
}

int openRegularForAppend(const std::filesystem::path& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close(), which could change errno itself.
        errno = EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace lv
