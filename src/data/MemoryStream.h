#pragma once
// A stream over bytes in memory: files are built here and then handed to a FileStream
// in one write, and tools look at what a writer produced.
#include "data/Stream.h"

#include <string>

namespace lv {

class MemoryStream final : public Stream {
public:
    explicit MemoryStream(std::string bytes = {}, std::u16string name = u"memory");

    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t bytes) override;
    // Overwrites at the position and grows the buffer as needed.
    uint32_t write(const void* buffer, uint32_t bytes) override;
    uint32_t getSize() override { return uint32_t(bytes_.size()); }
    uint32_t seek(int32_t distance, int origin) override;
    uint32_t tell() override { return pos_; }

    const std::string& bytes() const { return bytes_; }

private:
    std::u16string name_;
    std::string bytes_;
    uint32_t pos_ = 0;
};

} // namespace lv
