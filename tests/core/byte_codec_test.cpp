/*
 * Writes numbers and text into a byte vector with cByteWriter and reads them back with cByteReader
 * over the same bytes. Reads must come in the order of the writes, since the bytes carry no type
 * marks. The second half feeds the reader hand-made bytes that are cut short or too large and
 * expects a refusal.
 */
#include "core/byte_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ByteCodec, NumbersComeBackAsWrittenAndSmallOnesStayShort) {
    // A varint byte carries seven bits of the number, so sizes change at powers of 128: 127 fits
    // one byte, 128 needs two, 16384 needs three, and 64 bits take ten.
    const struct {
        uint64_t value;
        size_t bytes;
    } varints[] = {{0, 1}, {127, 1}, {128, 2}, {16383, 2}, {16384, 3}, {UINT32_MAX, 5}, {UINT64_MAX, 10}};
    for (const auto& v : varints) {
        std::vector<uint8_t> out;
        cByteWriter(out).Varint(v.value);
        EXPECT_EQ(out.size(), v.bytes) << v.value;
        cByteReader in(out.data(), out.size());
        uint64_t back = 0;
        ASSERT_TRUE(in.Varint(back));
        EXPECT_EQ(back, v.value);
        EXPECT_TRUE(in.AtEnd());
    }
    for (int64_t value : {int64_t{0}, int64_t{-1}, int64_t{1}, int64_t{-300}, int64_t{300}, INT64_MIN, INT64_MAX}) {
        std::vector<uint8_t> out;
        cByteWriter w(out);
        w.Signed(value);
        w.U16(0xBEEF);
        w.U32(0xDEADBEEF);
        w.U64(0x0123456789ABCDEFull);
        w.Text("name");
        cByteReader in(out.data(), out.size());
        int64_t back = 0;
        uint16_t a = 0;
        uint32_t b = 0;
        uint64_t c = 0;
        std::string_view text;
        ASSERT_TRUE(in.Signed(back) && in.U16(a) && in.U32(b) && in.U64(c) && in.Text(10, text));
        EXPECT_EQ(back, value);
        EXPECT_EQ(a, 0xBEEF);
        EXPECT_EQ(b, 0xDEADBEEFu);
        EXPECT_EQ(c, 0x0123456789ABCDEFull);
        EXPECT_EQ(text, "name");
    }
}

TEST(ByteCodec, TheReaderFailsAtTheEndAndOnNumbersThatDoNotFit) {
    // Nine bytes of seven bits give 63 bits, so a tenth byte has room for one more; 0x02 there
    // would be bit 64.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"a varint that never ends", {0x80, 0x80}},
        {"eleven bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"beyond 64 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}},
    };
    for (const auto& c : cases) {
        cByteReader in(c.bytes.data(), c.bytes.size());
        uint64_t value = 0;
        EXPECT_FALSE(in.Varint(value)) << c.what;
        EXPECT_TRUE(in.Failed()) << c.what;
        uint8_t byte = 0;
        EXPECT_FALSE(in.U8(byte)) << c.what << ": a failed reader stays failed";
    }
    // The leading 5 is the text's length, but only two bytes follow it.
    const std::vector<uint8_t> text = {5, 'a', 'b'};
    cByteReader in(text.data(), text.size());
    std::string_view view;
    EXPECT_FALSE(in.Text(100, view)) << "a length beyond the bytes left";
    cByteReader limited(text.data(), text.size());
    EXPECT_FALSE(limited.Text(4, view)) << "a length beyond the most allowed";
    uint64_t count = 0;
    const std::vector<uint8_t> seven = {7};
    cByteReader counted(seven.data(), seven.size());
    EXPECT_FALSE(counted.Count(6, count));
}

}  // namespace
