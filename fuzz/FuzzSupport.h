#pragma once
// What every fuzz target needs: the input as a stream in memory, or as a file in a
// folder of the process's own (for readers that only open files by name).
#include "data/Stream.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace lv::fuzz {

// Read-only bytes; writes are refused.
class MemoryStream : public Stream {
public:
    MemoryStream(const uint8_t* data, size_t size) : data_(data), size_(uint32_t(size)) {}
    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t bytes) override {
        const uint32_t n = pos_ < size_ ? std::min(bytes, size_ - pos_) : 0;
        if (n)
            std::memcpy(buffer, data_ + pos_, n);
        pos_ += n;
        return n;
    }
    uint32_t write(const void*, uint32_t) override { return 0; }
    uint32_t getSize() override { return size_; }
    uint32_t seek(int32_t distance, int origin) override {
        const int64_t base = origin == 1 ? pos_ : origin == 2 ? int64_t(size_) : 0;
        const int64_t to = base + distance;
        pos_ = uint32_t(to < 0 ? 0 : to > int64_t(size_) ? size_ : to);
        return pos_;
    }
    uint32_t tell() override { return pos_; }

private:
    std::u16string name_ = u"fuzz input";
    const uint8_t* data_;
    uint32_t size_;
    uint32_t pos_ = 0;
};

// A private folder for the whole run, removed at exit.
inline const std::filesystem::path& scratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "lvfuzz-XXXXXX").string();
            if (char* made = mkdtemp(pattern.data()))
                path = made;
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty())
                std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

// Writes the input to `name` in the scratch folder; the absolute path in the game's form.
inline std::u16string writeInput(const char* name, const uint8_t* data, size_t size) {
    const std::filesystem::path p = scratchFolder() / name;
    if (FILE* f = std::fopen(p.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return fromUtf8(p.string());
}

} // namespace lv::fuzz
