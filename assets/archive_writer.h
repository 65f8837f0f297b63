#pragma once
// Writing archive records. A record is put together in memory and appended
// to the end of its archive with one open, write and close, so an archive
// that a build leaves half way holds whole records up to that point.
//
//     cRecordWriter record("HERO");
//     record.PutU32(width);
//     record.PutU32(height);
//     record.PutBytes(pixels, size_t{width} * height);
//     AppendRecord("Bitmaps.dat", record);

#include <cstddef>
#include <cstdint>
#include <vector>

class cRecordWriter {
public:
    // Starts the record with its name length and name (no terminating zero).
    explicit cRecordWriter(const char* name);

    void PutU16(uint16_t value);
    void PutU32(uint32_t value);
    void PutBytes(const void* bytes, size_t count);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Opens path for appending (created when missing), writes the record at its
// end and closes it. Fatal error "Unable to open %s" when that fails.
void AppendRecord(const char* path, const cRecordWriter& record);
