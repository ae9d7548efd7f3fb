/*
 * Turns little-endian bytes from memory or a stream into numbers, with every typed read going
 * through bytes(), which checks left() before taking anything.
 */
#include "data/ByteReader.h"

#include "data/Stream.h"

#include <algorithm>
#include <cstring>

namespace lv {

ByteReader::ByteReader(Stream& stream) : stream_(&stream), pos_(stream.tell()) {}

// In memory pos_ is the cursor that bytes() moves; over a stream it is the fixed starting
// position, and the stream keeps the cursor.
size_t ByteReader::pos() const {
    return stream_ ? size_t(stream_->tell()) - pos_ : pos_;
}

size_t ByteReader::left() const {
    if (!stream_)
        return bytes_.size() - pos_;
    const uint32_t size = stream_->getSize();
    // The minimum gives 0 rather than a huge wrapped number when the position is past the end.
    return size - std::min(size, stream_->tell());
}

bool ByteReader::bytes(void* out, size_t n) {
    if (left() < n)
        return false;
    if (stream_)
        return stream_->read(out, uint32_t(n)) == n;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool ByteReader::u8(uint8_t& v) {
    return bytes(&v, 1);
}

bool ByteReader::u16(uint16_t& v) {
    unsigned char b[2];
    if (!bytes(b, 2))
        return false;
    v = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool ByteReader::u32(uint32_t& v) {
    unsigned char b[4];
    if (!bytes(b, 4))
        return false;
    // The bytes 78 56 34 12 give 0x12345678.
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool ByteReader::i32(int32_t& v) {
    uint32_t u;
    if (!u32(u))
        return false;
    v = int32_t(u);
    return true;
}

bool ByteReader::f32(float& v) {
    uint32_t bits;
    if (!u32(bits))
        return false;
    std::memcpy(&v, &bits, 4);
    return true;
}

} // namespace lv
