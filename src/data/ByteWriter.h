#pragma once
// Little-endian values onto the end of a byte string or into a stream. After the first
// write a stream refuses, nothing more is written and ok() stays false.
#include <cstddef>
#include <cstdint>
#include <string>

namespace lv {

class Stream;

class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(&out) {}
    explicit ByteWriter(Stream& stream) : stream_(&stream) {}

    bool ok() const { return ok_; }

    ByteWriter& bytes(const void* data, size_t n);
    ByteWriter& u8(uint8_t v);
    ByteWriter& u16(uint16_t v);
    ByteWriter& u32(uint32_t v);
    ByteWriter& i32(int32_t v) { return u32(uint32_t(v)); }
    ByteWriter& f32(float v);

private:
    std::string* out_ = nullptr;
    Stream* stream_ = nullptr;
    bool ok_ = true;
};

} // namespace lv
