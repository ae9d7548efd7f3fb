/*
 * Hands out pieces of one fixed block by moving an offset forward.
 */
#include "graphics/ImageArena.h"

namespace lv {

ImageArena::ImageArena(size_t capacity)
    : base_(std::make_unique_for_overwrite<uint8_t[]>(capacity)), capacity_(capacity) {}

void* ImageArena::allocate(size_t n) {
    // Rounds up to a multiple of 16: used_ 20 starts at 32.
    const size_t start = (used_ + 15) & ~size_t(15);
    if (start + n > capacity_ || start + n < start) {
        shortfall_ += start + n - capacity_;
        return nullptr;
    }
    used_ = start + n;
    return base_.get() + start;
}

} // namespace lv
