#pragma once
// Reading archive records out of a file that is already in memory. Every
// read is bounded by the bytes that are left, so a corrupt length field can
// never make a reader allocate or copy more than the file still holds: a read
// that runs out takes what is there and marks the reader as cut off. The
// archive loop then ends at the next record's name length, which finds fewer
// than four bytes.
//
// All archives share the record start (name length, name); the body that
// follows belongs to each archive:
//
//     cArchiveReader reader(bytes, length);
//     std::string name;
//     while (reader.BeginRecord(&name)) {
//         uint32_t width = 0, height = 0;
//         reader.ReadU32(&width);
//         reader.ReadU32(&height);
//         const uint8_t* pixels = nullptr;
//         size_t got = reader.Take(size_t{width} * height, &pixels);
//         ...  // got may be less than asked when the record is cut off
//     }

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Names are held in 256-byte buffers with a terminating zero everywhere
// else in the game, so a longer name is cut to this many bytes.
constexpr size_t kMaxArchiveName = 255;

class cArchiveReader {
public:
    cArchiveReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t Position() const { return position_; }
    size_t Left() const { return size_ - position_; }
    bool AtEnd() const { return position_ == size_; }
    // True once any read found fewer bytes than it asked for.
    bool Cut() const { return cut_; }

    // A 32-bit little-endian field. When fewer than four bytes are left it
    // takes those (the missing high bytes count as zero) and returns false.
    bool ReadU32(uint32_t* value) {
        const size_t got = Left() < 4 ? Left() : 4;
        uint32_t result = 0;
        for (size_t i = 0; i < got; ++i) result |= uint32_t{data_[position_ + i]} << (8 * i);
        position_ += got;
        *value = result;
        if (got < 4) cut_ = true;
        return got == 4;
    }
    bool ReadI32(int32_t* value) {
        uint32_t raw = 0;
        const bool whole = ReadU32(&raw);
        *value = static_cast<int32_t>(raw);
        return whole;
    }
    // A 16-bit little-endian field, the same way.
    bool ReadU16(uint16_t* value) {
        const size_t got = Left() < 2 ? Left() : 2;
        uint16_t result = 0;
        for (size_t i = 0; i < got; ++i) result = static_cast<uint16_t>(result | data_[position_ + i] << (8 * i));
        position_ += got;
        *value = result;
        if (got < 2) cut_ = true;
        return got == 2;
    }

    // Up to count bytes in place: *bytes points into the file buffer, and
    // the result is how many bytes there are (fewer than count when the
    // file ends first).
    size_t Take(size_t count, const uint8_t** bytes) {
        const size_t got = count < Left() ? count : Left();
        *bytes = data_ + position_;
        position_ += got;
        if (got < count) cut_ = true;
        return got;
    }
    // Copies up to count bytes to out; returns how many.
    size_t Read(void* out, size_t count) {
        const uint8_t* bytes = nullptr;
        const size_t got = Take(count, &bytes);
        if (got) std::memcpy(out, bytes, got);
        return got;
    }
    size_t Skip(size_t count) {
        const uint8_t* ignored = nullptr;
        return Take(count, &ignored);
    }

    // Starts the next record: reads the name length and the name. Returns
    // false, reading nothing further, when fewer than four bytes are left for
    // the name length: that is the end of the archive. A name cut off by the
    // end of the file keeps what is there; a name longer than
    // kMaxArchiveName keeps its first kMaxArchiveName bytes, the rest is
    // passed over.
    bool BeginRecord(std::string* name) {
        if (Left() < 4) {
            position_ = size_;
            return false;
        }
        uint32_t length = 0;
        ReadU32(&length);
        const uint8_t* bytes = nullptr;
        const size_t got = Take(length, &bytes);
        const size_t kept = got < kMaxArchiveName ? got : kMaxArchiveName;
        name->assign(reinterpret_cast<const char*>(bytes), kept);
        return true;
    }

    // The name at the start of a record, for the checks that an archive is
    // whole: false when its length is over kMaxArchiveName or the name is
    // cut off by the end of the bytes.
    bool ReadWholeName(std::string* name) {
        uint32_t length = 0;
        if (!ReadU32(&length) || length > kMaxArchiveName) return false;
        const uint8_t* bytes = nullptr;
        if (Take(length, &bytes) != length) return false;
        name->assign(reinterpret_cast<const char*>(bytes), length);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool cut_ = false;
};
