/*
 * Serves reads, writes and seeks from one byte string with a single shared position, which stays
 * between 0 and the size, so a write never leaves a gap.
 */
#include "data/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace lv {

MemoryStream::MemoryStream(std::string bytes, std::u16string name)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

uint32_t MemoryStream::read(void* buffer, uint32_t bytes) {
    const uint32_t n = pos_ < bytes_.size() ? std::min<uint32_t>(bytes, uint32_t(bytes_.size()) - pos_) : 0;
    if (n)
        std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

uint32_t MemoryStream::write(const void* buffer, uint32_t bytes) {
    // With 4 bytes held and the position at 2, writing 5 grows the buffer to 7.
    if (size_t(pos_) + bytes > bytes_.size())
        bytes_.resize(size_t(pos_) + bytes);
    if (bytes)
        std::memcpy(bytes_.data() + pos_, buffer, bytes);
    pos_ += bytes;
    return bytes;
}

uint32_t MemoryStream::seek(int32_t distance, int origin) {
    // Worked out in 64 bits so that a negative result is clamped, not wrapped: with 10 bytes, -3
    // from the end gives 7 and +3 gives 10.
    const int64_t base = origin == 1 ? int64_t(pos_) : origin == 2 ? int64_t(bytes_.size()) : 0;
    pos_ = uint32_t(std::clamp<int64_t>(base + distance, 0, int64_t(bytes_.size())));
    return pos_;
}

} // namespace lv
