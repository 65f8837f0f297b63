#pragma once
// Small binary formats: numbers written little-endian or as variable-length
// integers (seven bits a byte, the high bit set while more follow), signed
// ones zigzagged first so that small magnitudes stay short. The reader is
// strict: it never reads past its end, and a number that does not fit, or
// a read beyond the end, fails and leaves it failed.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Appends to a byte vector. Whoever must not allocate reserves the room
// first; within its capacity the vector does not grow.
class cByteWriter {
public:
    explicit cByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t value) { out_.push_back(value); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void U64(uint64_t value);
    void Varint(uint64_t value);
    void Signed(int64_t value) { Varint(Zigzag(value)); }
    void Bytes(const void* data, size_t length);
    // A length as a varint, then the bytes.
    void Text(std::string_view text);
    size_t Size() const { return out_.size(); }

    static uint64_t Zigzag(int64_t value) {
        return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
    }

private:
    std::vector<uint8_t>& out_;
};

// The most bytes a varint of 64 bits takes.
inline constexpr size_t kMostVarintBytes = 10;

class cByteReader {
public:
    cByteReader(const uint8_t* data, size_t length) : data_(data), end_(data + length) {}

    bool U8(uint8_t& value);
    bool U16(uint16_t& value);
    bool U32(uint32_t& value);
    bool U64(uint64_t& value);
    // Fails for more than ten bytes or a value beyond 64 bits.
    bool Varint(uint64_t& value);
    bool Signed(int64_t& value);
    // A varint no larger than most.
    bool Count(uint64_t most, uint64_t& value);
    // Points at the next length bytes and moves past them.
    bool Bytes(size_t length, const uint8_t*& bytes);
    // A varint length of at most most bytes, then the bytes.
    bool Text(size_t most, std::string_view& text);

    size_t Left() const { return static_cast<size_t>(end_ - data_); }
    bool AtEnd() const { return data_ == end_; }
    bool Failed() const { return failed_; }
    const uint8_t* Here() const { return data_; }

private:
    bool Fail() {
        failed_ = true;
        data_ = end_;
        return false;
    }

    const uint8_t* data_;
    const uint8_t* end_;
    bool failed_ = false;
};
