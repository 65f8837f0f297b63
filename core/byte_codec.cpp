/*
 * Packs integers, raw bytes and text into a byte stream and unpacks them again, with fixed-width
 * numbers stored low byte first. Wider calls are built from narrower ones, so fields have to be
 * read in the order and widths they were written. A read that runs short or breaks a limit ends in
 * Fail.
 */
#include "core/byte_codec.h"

void cByteWriter::U16(uint16_t value) {
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
}

void cByteWriter::U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
}

void cByteWriter::U64(uint64_t value) {
    U32(static_cast<uint32_t>(value));
    U32(static_cast<uint32_t>(value >> 32));
}

// Seven bits go out per byte, lowest group first, with the top bit set while more follow: 300
// becomes 0xAC 0x02, and zero still takes one byte.
void cByteWriter::Varint(uint64_t value) {
    while (value >= 0x80) {
        U8(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    U8(static_cast<uint8_t>(value));
}

void cByteWriter::Bytes(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), bytes, bytes + length);
}

void cByteWriter::Text(std::string_view text) {
    Varint(text.size());
    Bytes(text.data(), text.size());
}

bool cByteReader::U8(uint8_t& value) {
    if (data_ == end_) return Fail();
    value = *data_++;
    return true;
}

bool cByteReader::U16(uint16_t& value) {
    uint8_t low = 0, high = 0;
    if (!U8(low) || !U8(high)) return false;
    value = static_cast<uint16_t>(low | high << 8);
    return true;
}

bool cByteReader::U32(uint32_t& value) {
    uint16_t low = 0, high = 0;
    if (!U16(low) || !U16(high)) return false;
    value = low | uint32_t{high} << 16;
    return true;
}

bool cByteReader::U64(uint64_t& value) {
    uint32_t low = 0, high = 0;
    if (!U32(low) || !U32(high)) return false;
    value = low | uint64_t{high} << 32;
    return true;
}

bool cByteReader::Varint(uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        uint8_t byte = 0;
        if (!U8(byte)) return false;
        // The tenth byte holds only the 64th bit.
        if (shift == 63 && byte > 1) return Fail();
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) return true;
    }
    return Fail();
}

bool cByteReader::Signed(int64_t& value) {
    uint64_t raw = 0;
    if (!Varint(raw)) return false;
    // Undoes zigzag coding, where the low bit carries the sign: raw 2 gives 1, and raw 3 gives 1 ^
    // -1 = -2.
    value = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    return true;
}

bool cByteReader::Count(uint64_t most, uint64_t& value) {
    if (!Varint(value)) return false;
    return value <= most || Fail();
}

bool cByteReader::Bytes(size_t length, const uint8_t*& bytes) {
    // Checked before the pointer moves, so a huge length cannot carry it past the end.
    if (length > Left()) return Fail();
    bytes = data_;
    data_ += length;
    return true;
}

bool cByteReader::Text(size_t most, std::string_view& text) {
    uint64_t length = 0;
    const uint8_t* bytes = nullptr;
    if (!Count(most, length) || !Bytes(static_cast<size_t>(length), bytes)) return false;
    // The view points into the reader's own input and copies nothing, so it must not outlive that
    // buffer.
    text = std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return true;
}
