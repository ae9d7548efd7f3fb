#pragma once
// Scratch memory for decoding: reset, not freed, between images, so a bulk load makes
// no per-image heap traffic. An allocation that does not fit fails and is recorded.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace lv {

class ImageArena {
public:
    static constexpr size_t kBulkCapacity = 36000000;  // start-up loads, restoring after a loss
    static constexpr size_t kSingleCapacity = 0x40000; // one texture

    explicit ImageArena(size_t capacity);
    void reset() { used_ = 0; }
    // 16-byte aligned; null when it does not fit.
    void* allocate(size_t n);
    size_t used() const { return used_; }
    size_t capacity() const { return capacity_; }
    size_t shortfall() const { return shortfall_; }

private:
    std::unique_ptr<uint8_t[]> base_;
    size_t used_ = 0;
    size_t capacity_;
    size_t shortfall_ = 0;
};

} // namespace lv
