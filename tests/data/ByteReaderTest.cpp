#include "data/ByteReader.h"
#include "data/ByteWriter.h"
#include "data/MemoryStream.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

// The same values in the same bytes whether written to a string or a stream, little-endian
// whatever the machine.
TEST(ByteReader, ValuesRoundTripLittleEndianThroughStringsAndStreams) {
    std::string bytes;
    ByteWriter(bytes).u8(0xAB).u16(0x1234).u32(0xDEADBEEFu).i32(-2).f32(1.5f);
    const std::string expected("\xAB\x34\x12\xEF\xBE\xAD\xDE\xFE\xFF\xFF\xFF\x00\x00\xC0\x3F", 15);
    EXPECT_EQ(bytes, expected);

    MemoryStream stream;
    EXPECT_TRUE(ByteWriter(stream).u8(0xAB).u16(0x1234).u32(0xDEADBEEFu).i32(-2).f32(1.5f).ok());
    EXPECT_EQ(stream.bytes(), expected);

    stream.seek(0, 0);
    ByteReader fromString(bytes), fromStream(stream);
    for (ByteReader* in : {&fromString, &fromStream}) {
        uint8_t a = 0;
        uint16_t b = 0;
        uint32_t c = 0;
        int32_t d = 0;
        float e = 0;
        EXPECT_TRUE(in->u8(a) && in->u16(b) && in->u32(c) && in->i32(d) && in->f32(e));
        EXPECT_EQ(a, 0xAB);
        EXPECT_EQ(b, 0x1234);
        EXPECT_EQ(c, 0xDEADBEEFu);
        EXPECT_EQ(d, -2);
        EXPECT_EQ(e, 1.5f);
        EXPECT_EQ(in->pos(), 15u);
        EXPECT_EQ(in->left(), 0u);
    }
}

// A value that does not fit is not read and the value keeps what it held; counts are
// checked against what is left, without overflowing.
TEST(ByteReader, ShortInputFailsWithoutTouchingTheValue) {
    const std::string bytes("\x01\x02\x03", 3);
    MemoryStream stream(bytes);
    stream.seek(1, 0);
    ByteReader fromString(std::string_view(bytes).substr(1)), fromStream(stream);
    for (ByteReader* in : {&fromString, &fromStream}) {
        uint32_t v = 7;
        EXPECT_FALSE(in->u32(v));
        EXPECT_EQ(v, 7u);
        EXPECT_EQ(in->left(), 2u);
        EXPECT_TRUE(in->fits(1, 2));
        EXPECT_FALSE(in->fits(2, 2));
        EXPECT_FALSE(in->fits(0xFFFFFFFFu, 24));
        uint16_t w = 0;
        EXPECT_TRUE(in->u16(w));
        EXPECT_EQ(w, 0x0302);
        EXPECT_EQ(in->pos(), 2u);
    }
}

class RefusingStream final : public Stream {
public:
    const std::u16string& getName() const override { return name_; }
    uint32_t read(void*, uint32_t) override { return 0; }
    uint32_t write(const void*, uint32_t bytes) override {
        ++writes;
        return writes == 1 ? bytes : 0;
    }
    uint32_t getSize() override { return 0; }
    uint32_t seek(int32_t, int) override { return 0; }
    uint32_t tell() override { return 0; }
    int writes = 0;

private:
    std::u16string name_ = u"refusing";
};

// After the first write a stream refuses, the writer writes nothing more.
TEST(ByteWriter, StopsAtTheFirstRefusedWrite) {
    RefusingStream stream;
    ByteWriter out(stream);
    EXPECT_TRUE(out.u32(1).ok());
    EXPECT_FALSE(out.u32(2).u32(3).u16(4).ok());
    EXPECT_EQ(stream.writes, 2);
}

} // namespace
} // namespace lv
