/*
 * Formats single entries and sends every byte through Put to gLevelRecord.file. A failed write
 * only raises writeFailed and later writes still go ahead, so a caller can write many entries and
 * test the flag once.
 */
#include "defs/level_record.h"

#include <charconv>
#include <cstring>

#include "core/shapes.h"

cLevelRecord gLevelRecord;

void ResetLevelRecord() { gLevelRecord = cLevelRecord{}; }

namespace {

void Put(const char* text, size_t length) {
    if (!gLevelRecord.file) return;
    if (std::fwrite(text, 1, length, gLevelRecord.file) != length) gLevelRecord.writeFailed = true;
}

void PutEntry(const char* key, const char* value, size_t length) {
    Put(key, std::strlen(key));
    Put("=", 1);
    Put(value, length);
    Put(";", 1);
}

}  // namespace

void WriteText(const char* key, const char* text) { PutEntry(key, text, std::strlen(text)); }

void WriteInt(const char* key, int n) {
    // The longest int, -2147483648, takes 11 characters, so the conversion fits.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    PutEntry(key, digits, static_cast<size_t>(result.ptr - digits));
}

void WriteFixed(const char* key, cFixed value) {
    // "%g" with six significant digits, whatever the process locale says
    // the decimal point is.
    char digits[32];
    // Raw 384 is written as 1.5; the division by 256 is exact in a double.
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value.Raw() / 256.0, std::chars_format::general, 6);
    PutEntry(key, digits, static_cast<size_t>(result.ptr - digits));
}

void WritePoint(const char* key, const cSpot& point) {
    char digits[32];
    char* const end = digits + sizeof digits;
    // Holds back 16 bytes for the comma and y, which need at most 12.
    char* p = std::to_chars(digits, end - 16, point.x).ptr;
    *p++ = ',';
    p = std::to_chars(p, end, point.y).ptr;
    PutEntry(key, digits, static_cast<size_t>(p - digits));
}

void EndRecord() { Put("\n", 1); }
