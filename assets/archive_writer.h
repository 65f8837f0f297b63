#pragma once
// Writing archive records. A record is put together in memory and then
// written whole, either appended to the end of an archive with one open,
// write and close, or added to an archive being built.
//
//     cArchiveBuild build("Bitmaps.dat");
//     cRecordWriter record("HERO");
//     record.PutU32(width);
//     record.PutU32(height);
//     record.PutBytes(pixels, size_t{width} * height);
//     build.Add(record);
//     build.Finish();  // only now does Bitmaps.dat change

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "services/status.h"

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
// end and closes it. The failure "Unable to open %s" when that fails.
cStatus AppendRecord(const char* path, const cRecordWriter& record);

// An archive built beside the place it goes: the records are written into
// "<path>.building", which takes the place of path only once it is
// complete. A build that stops half way (a bad source file, a full disk)
// therefore never leaves an archive that a later start would take for a
// whole one; the next build writes the same temporary file afresh.
// Failures, each after removing the temporary file: "Unable to write %s:
// the folder %s cannot be written" when the folder refuses new files,
// "Unable to write %s: %s" with the system's reason otherwise. After one,
// every further step gives it again and writes nothing.
//
//     cArchiveBuild build("Bitmaps.dat");
//     if (!build.Status()) return build.Status();  // the temporary file cannot be made
//     ...
//     if (cStatus added = build.Add(record); !added) return added;
//     return build.Finish();
class cArchiveBuild {
public:
    explicit cArchiveBuild(const char* path);
    // A build that was not finished leaves path as it was.
    ~cArchiveBuild();
    cArchiveBuild(const cArchiveBuild&) = delete;
    cArchiveBuild& operator=(const cArchiveBuild&) = delete;

    // The failure of the build so far; success while it goes well.
    const cStatus& Status() const { return failure_; }
    cStatus Add(const cRecordWriter& record);
    // Puts the complete archive in place of path.
    cStatus Finish();

private:
    const cStatus& Fail(int error);
    void Discard();

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    cStatus failure_;
};
