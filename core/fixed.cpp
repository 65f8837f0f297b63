#include "core/fixed.h"

#include <array>
#include <cmath>
#include <cstdint>

cFixed cFixed::FromReal(double x) {
    const double scaled = x >= 0 ? x * 256.0 + 0.5 : x * 256.0 - 0.5;
    // A number from a definition or level file may be far outside the range;
    // it saturates instead of turning into an arbitrary value.
    if (!(scaled == scaled)) return cFixed();
    if (scaled >= 2147483647.0) return FromRaw(INT32_MAX);
    if (scaled <= -2147483648.0) return FromRaw(INT32_MIN);
    return FromRaw(static_cast<int32_t>(scaled));
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// Entry i is the integer nearest to 256 cos(2 pi i / 512). Built once from
// that rule; std::lround rounds the exact halves away from zero.
std::array<int32_t, 512> BuildCosineTable() {
    std::array<int32_t, 512> table{};
    for (int i = 0; i < 512; ++i) table[i] = static_cast<int32_t>(std::lround(256.0 * std::cos(2.0 * kPi * i / 512)));
    return table;
}

const std::array<int32_t, 512> kTable = BuildCosineTable();

// The table step is 128 raw angle units, rounded half up.
int TableIndex(int32_t rawAngle, int offset) {
    const int64_t step = (int64_t(rawAngle) + 64) >> 7;  // floor division by 128
    return static_cast<int>(((step + offset) % 512 + 512) % 512);
}

}  // namespace

const std::array<int32_t, 512>& CosineTable() { return kTable; }

cFixed Cos(cFixed angle) { return cFixed::FromRaw(kTable[TableIndex(angle.Raw(), 0)]); }
cFixed Sin(cFixed angle) { return cFixed::FromRaw(kTable[TableIndex(angle.Raw(), -128)]); }

cFixed Angle(cFixed y, cFixed x) {
    return cFixed::FromReal(std::atan2(y.ToReal(), x.ToReal()) * 128.0 / kPi);
}
