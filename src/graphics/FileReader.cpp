/*
 * Turns a file into bytes in memory with a background thread that sleeps until a request is
 * posted, and two buffers that take turns. A request goes in under the mutex, the thread reads
 * without holding it, and the byte count comes back with a done flag, where zero means failure.
 * Each request needs its own waitFile before the next one, because there is one request slot and
 * one result.
 */
#include "graphics/FileReader.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

FileReader::FileReader(size_t capacity) : capacity_(capacity) {
    buffers_[0] = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    buffers_[1] = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    thread_ = std::thread([this] { run(); });
}

FileReader::~FileReader() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FileReader::requestFile(const std::u16string& path) {
    path_ = path;
    {
        std::lock_guard lock(mutex_);
        requestedPath_ = path;
        // The owner picks the buffer, so the bytes data() points to stay whole while the thread
        // fills the other one.
        requestedBuffer_ = current_;
        request_ = true;
    }
    wake_.notify_all();
}

bool FileReader::waitFile() {
    size_t got;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return done_; });
        done_ = false;
        got = bytesRead_;
    }
    if (got == 0) {
        logFormat(u"%s - error while reading the file", path_.c_str());
        data_ = nullptr;
        size_ = 0;
        return false;
    }
    data_ = buffers_[current_].get();
    size_ = got;
    // Flipped only on success: file A in buffer 0 stays readable while B goes into buffer 1, and C
    // then overwrites A.
    current_ ^= 1;
    return true;
}

void FileReader::run() {
    for (;;) {
        std::u16string path;
        int buffer;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return request_ || quit_; });
            // Quit outranks a waiting request, which is dropped; a read already under way finishes
            // first.
            if (quit_)
                return;
            request_ = false;
            path = requestedPath_;
            buffer = requestedBuffer_;
        }
        size_t got = readInto(buffers_[buffer].get(), path);
        {
            std::lock_guard lock(mutex_);
            bytesRead_ = got;
            done_ = true;
        }
        wake_.notify_all();
    }
}

size_t FileReader::readInto(uint8_t* buffer, const std::u16string& path) const {
    const std::string native = resolveContentPath(path).string();
    // Non-blocking: a FIFO in place of a picture (a cached preview is the player's) must
    // not hold the reader in open() for ever; only a regular file is read.
    int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st {};
    size_t total = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= capacity_) {
        const size_t want = size_t(st.st_size);
        while (total < want) {
            ssize_t n = ::read(fd, buffer + total, want - total);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero here means the file shrank after fstat; a partial file counts as a failure.
            if (n <= 0) {
                total = 0;
                break;
            }
            total += size_t(n);
        }
    }
    ::close(fd);
    return total;
}

} // namespace lv
