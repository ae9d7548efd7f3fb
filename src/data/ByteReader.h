#pragma once
// Little-endian values out of a file image in memory or out of a stream. It knows how
// much is left, so no count from a file can make it read or reserve past the end. A
// read that does not fit returns false and leaves the value as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lv {

class Stream;

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    // Reads on from the stream's position.
    explicit ByteReader(Stream& stream);

    // Bytes taken since construction.
    size_t pos() const;
    size_t left() const;
    // Whether `count` entries of `entryBytes` each are still there.
    bool fits(uint64_t count, uint64_t entryBytes) const { return count * entryBytes <= left(); }

    bool bytes(void* out, size_t n);
    bool u8(uint8_t& v);
    bool u16(uint16_t& v);
    bool u32(uint32_t& v);
    bool i32(int32_t& v);
    bool f32(float& v);

private:
    std::string_view bytes_;
    Stream* stream_ = nullptr;
    size_t pos_ = 0;
};

} // namespace lv
