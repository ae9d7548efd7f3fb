/*
 * Splits numbers into little-endian bytes and passes them all through bytes(), which appends to a
 * string or writes to a stream and remembers a failed write.
 */
#include "data/ByteWriter.h"

#include "data/Stream.h"

#include <cstring>

namespace lv {

ByteWriter& ByteWriter::bytes(const void* data, size_t n) {
    // Returning *this either way lets calls chain, so a caller can check ok() once at the end.
    if (!ok_)
        return *this;
    if (out_)
        out_->append(static_cast<const char*>(data), n);
    else
        ok_ = stream_->write(data, uint32_t(n)) == n;
    return *this;
}

ByteWriter& ByteWriter::u8(uint8_t v) {
    return bytes(&v, 1);
}

ByteWriter& ByteWriter::u16(uint16_t v) {
    const unsigned char b[2] = {uint8_t(v & 0xFF), uint8_t(v >> 8)};
    return bytes(b, 2);
}

ByteWriter& ByteWriter::u32(uint32_t v) {
    const unsigned char b[4] = {uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF), uint8_t((v >> 16) & 0xFF),
                                uint8_t(v >> 24)};
    return bytes(b, 4);
}

ByteWriter& ByteWriter::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

} // namespace lv
