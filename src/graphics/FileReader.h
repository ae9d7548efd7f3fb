#pragma once
// Reads whole content files on a thread of its own into one of two buffers, so that
// the next file is read while the previous one is decoded. The owner and the thread
// meet only at requestFile (path handed over) and waitFile (result taken back).
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lv {

class FileReader {
public:
    static constexpr size_t kStartupCapacity = 0x300000; // start-up and restore
    static constexpr size_t kSingleCapacity = 0x10000;   // one texture load

    explicit FileReader(size_t capacity);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Content path ("gfx\interface\cursor.png") or absolute path.
    void requestFile(const std::u16string& path);
    // Waits without limit for the requested file. False (and one log line) when it
    // could not be read, was empty or did not fit the buffer.
    bool waitFile();

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    const std::u16string& path() const { return path_; }

private:
    void run();
    size_t readInto(uint8_t* buffer, const std::u16string& path) const;

    const size_t capacity_;
    std::unique_ptr<uint8_t[]> buffers_[2];
    int current_ = 0;
    std::u16string path_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;

    // Guarded by mutex_: the manual-reset "events" and what crosses between threads.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool request_ = false;
    bool done_ = false;
    bool quit_ = false;
    std::u16string requestedPath_;
    int requestedBuffer_ = 0;
    size_t bytesRead_ = 0;

    std::thread thread_;
};

} // namespace lv
