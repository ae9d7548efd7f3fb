#pragma once
#include "data/Stream.h"

#include <filesystem>

namespace lv {

// A file opened by name. Names are game-folder paths with backslashes ("system\levels")
// or absolute paths. Writing never truncates the only copy: ModeWrite writes
// "<name>.tmp" beside the file and renames it over the old one on close, so a crash
// or a full disk mid-save leaves the previous file intact.
class FileStream final : public Stream {
public:
    enum Mode { ModeWrite = 0, ModeRead = 1, ModeAppend = 2 };

    FileStream(std::u16string name, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Finishes the file: for ModeWrite flushes, syncs and renames the temporary file
    // over the target. False when anything failed (the old file is then unchanged).
    bool close();

    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t bytes) override;
    uint32_t write(const void* buffer, uint32_t bytes) override;
    uint32_t getSize() override;
    uint32_t seek(int32_t distance, int origin) override;
    uint32_t tell() override;

    const std::filesystem::path& path() const { return path_; }

private:
    std::u16string name_;
    std::filesystem::path path_;
    std::filesystem::path tempPath_;
    Mode mode_;
    int fd_ = -1;
    bool failed_ = false;
};

// Reads a whole UTF-16LE text file: skips the first two bytes (the byte-order mark,
// not examined) and decodes whole code units. False when the file cannot be opened.
bool readUtf16File(const std::u16string& name, std::u16string& text);

} // namespace lv
