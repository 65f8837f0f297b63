#pragma once
// Bytes of a packet, written and read strictly: little-endian integers,
// unsigned LEB128 numbers in their shortest form only, and every read
// checked against what is left. A reader never reads past its span and
// never allocates.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::net {

class ByteWriter {
public:
    // Writes in place of what out held; its capacity stays.
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) { out_.clear(); }

    void U8(uint8_t value) { out_.push_back(value); }
    void U16(uint16_t value) {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
    }
    void U64(uint64_t value) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
    }
    void Number(uint64_t value) {
        while (value >= 0x80) {
            U8(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        U8(static_cast<uint8_t>(value));
    }
    void Bytes(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    // A length byte, then the bytes.
    void ShortText(std::string_view text) {
        U8(static_cast<uint8_t>(text.size()));
        out_.insert(out_.end(), text.begin(), text.end());
    }

private:
    std::vector<uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Left() const { return bytes_.size() - at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

    bool U8(uint8_t& value) {
        if (Left() < 1) return false;
        value = bytes_[at_++];
        return true;
    }
    bool U16(uint16_t& value) {
        if (Left() < 2) return false;
        value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        uint64_t wide = 0;
        if (!Fixed(4, wide)) return false;
        value = static_cast<uint32_t>(wide);
        return true;
    }
    bool U64(uint64_t& value) { return Fixed(8, value); }
    // A number of at most max, in its shortest form.
    bool Number(uint64_t& value, uint64_t max) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t byte = 0;
            if (!U8(byte)) return false;
            const uint64_t part = byte & 0x7F;
            if (shift == 63 && part > 1) return false;
            value |= part << shift;
            if (!(byte & 0x80)) return (part != 0 || shift == 0) && value <= max;
        }
        return false;
    }
    bool Bytes(size_t count, std::span<const uint8_t>& bytes) {
        if (Left() < count) return false;
        bytes = bytes_.subspan(at_, count);
        at_ += count;
        return true;
    }
    // A length byte of at most max, then that many bytes.
    bool ShortText(size_t max, std::string_view& text) {
        uint8_t length = 0;
        std::span<const uint8_t> bytes;
        if (!U8(length) || length > max || !Bytes(length, bytes)) return false;
        text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }

private:
    bool Fixed(int count, uint64_t& value) {
        if (Left() < static_cast<size_t>(count)) return false;
        value = 0;
        for (int i = 0; i < count; ++i) value |= uint64_t{bytes_[at_ + static_cast<size_t>(i)]} << (8 * i);
        at_ += static_cast<size_t>(count);
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace platform::net
