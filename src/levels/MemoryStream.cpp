/*
 * Reads and writes a growing byte buffer at one shared position. read() returns fewer bytes at the
 * end, write() overwrites before it extends, and seek() clamps, so pos_ never passes the end and
 * the subtraction in read() cannot wrap.
 */
#include "levels/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace lv {

uint32_t MemoryStream::read(void* buffer, uint32_t bytes) {
    const size_t n = std::min<size_t>(bytes, bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return uint32_t(n);
}

uint32_t MemoryStream::write(const void* buffer, uint32_t bytes) {
    if (pos_ + bytes > bytes_.size())
        bytes_.resize(pos_ + bytes);
    std::memcpy(bytes_.data() + pos_, buffer, bytes);
    pos_ += bytes;
    return bytes;
}

uint32_t MemoryStream::seek(int32_t distance, int origin) {
    const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(pos_) : int64_t(bytes_.size());
    const int64_t to = base + distance;
    pos_ = size_t(to < 0 ? 0 : to > int64_t(bytes_.size()) ? int64_t(bytes_.size()) : to);
    return uint32_t(pos_);
}

} // namespace lv
