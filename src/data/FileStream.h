#pragma once
#include "data/Stream.h"

#include <filesystem>

namespace lv {

// A file opened by name. Names are game-folder paths with backslashes ("system\levels")
// or absolute paths. Writing never truncates the only copy: ModeWrite creates a fresh
// temporary file beside the target ("<name>.tmp.<random>", never one that already
// stands there) and renames it over the old one on close, so a crash or a full disk
// mid-save leaves the previous file intact, and a link planted in the folder is
// replaced, never written through. Reading and appending take regular files only and
// never wait on a FIFO. A file that could not be read in this run (see PlayerFile.h)
// is not opened for writing.
class FileStream final : public Stream {
public:
    enum Mode { ModeWrite = 0, ModeRead = 1, ModeAppend = 2 };

    FileStream(std::u16string name, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // ModeRead: the file was not opened because nothing stands at its name.
    bool missing() const { return missing_; }
    // Why the open failed, in words, for the log.
    const std::u16string& openFailure() const { return failure_; }
    // The exact size in bytes (getSize is 32-bit, as the formats are).
    uint64_t fileSize() const;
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
    bool missing_ = false;
    std::u16string failure_;
};

// Reads the rest of an open stream, refusing one larger than `limit` bytes (before any
// memory is taken for it). False, logged under `operation` with the name and both
// sizes, when it is larger or a read fails.
bool readAllBytes(FileStream& file, uint64_t limit, std::string& bytes, const char16_t* operation);

// The most any text file of the game's own may hold; the largest is a few hundred KB.
inline constexpr uint64_t kTextFileLimit = 16u << 20;

// Reads a whole UTF-16LE text file: skips the first two bytes (the byte-order mark,
// not examined) and decodes whole code units. False when the file cannot be opened or
// is larger than kTextFileLimit (logged).
bool readUtf16File(const std::u16string& name, std::u16string& text);

} // namespace lv
