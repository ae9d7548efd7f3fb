#pragma once
// A stream over bytes in memory: blocks that other services read and write through a
// Stream are moved into and out of files that hold them among other fields.
#include "data/Stream.h"

#include <string>

namespace lv {

class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t bytes) override;
    uint32_t write(const void* buffer, uint32_t bytes) override;
    uint32_t getSize() override { return uint32_t(bytes_.size()); }
    uint32_t seek(int32_t distance, int origin) override;
    uint32_t tell() override { return uint32_t(pos_); }

    const std::string& bytes() const { return bytes_; }

private:
    std::u16string name_ = u"memory";
    std::string bytes_;
    size_t pos_ = 0;
};

} // namespace lv
