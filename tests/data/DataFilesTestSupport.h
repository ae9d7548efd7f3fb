#pragma once
// Small fixtures for the data-file tests: a private game folder per test and an
// in-memory stream.
#include "data/Stream.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lv::test {

// A fresh folder that is also the game folder while it lives; tests run in parallel
// processes, so each needs its own.
class TempGameFolder {
public:
    TempGameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lvdata-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path_ = mkdtemp(buf.data());
        setGameFolder(path_);
    }
    ~TempGameFolder() {
        setGameFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    // Writes raw bytes to a path relative to this folder, creating its parent folders.
    std::filesystem::path writeBytes(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Writes UTF-16LE text after the byte-order mark.
    std::filesystem::path writeText(const std::string& relative, std::u16string_view text) const {
        return writeBytes(relative, std::string("\xFF\xFE", 2) + encodeUtf16LE(text));
    }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stream over bytes in memory; `claimedSize` lets a test report more bytes than it holds.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::string bytes = {}, uint32_t claimedSize = 0)
        : bytes_(std::move(bytes)), claimed_(claimedSize ? claimedSize : uint32_t(bytes_.size())) {}
    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t bytes) override {
        uint32_t n = pos_ < bytes_.size() ? std::min<uint32_t>(bytes, uint32_t(bytes_.size()) - pos_) : 0;
        if (n)
            bytes_.copy(static_cast<char*>(buffer), n, pos_);
        pos_ += n;
        return n;
    }
    uint32_t write(const void* buffer, uint32_t bytes) override {
        bytes_.replace(pos_, std::min<size_t>(bytes, bytes_.size() - pos_), static_cast<const char*>(buffer),
                       bytes);
        pos_ += bytes;
        claimed_ = uint32_t(bytes_.size());
        return bytes;
    }
    uint32_t getSize() override { return claimed_; }
    uint32_t seek(int32_t distance, int origin) override {
        int64_t base = origin == 1 ? pos_ : origin == 2 ? int64_t(bytes_.size()) : 0;
        pos_ = uint32_t(std::max<int64_t>(0, base + distance));
        return pos_;
    }
    uint32_t tell() override { return pos_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::u16string name_ = u"memory";
    std::string bytes_;
    uint32_t claimed_;
    uint32_t pos_ = 0;
};

// Log lines as UTF-8, so that a failing comparison prints readably.
inline std::vector<std::string> utf8Lines(const std::vector<std::u16string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(toUtf8(l));
    return out;
}

} // namespace lv::test
