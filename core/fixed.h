#pragma once
// The game's number: a signed 32-bit value holding the real value times 256.
// Positions and speeds are accumulated frame by frame, so every operation
// rounds exactly as written here; rounding differences would show.

#include <array>
#include <cstdint>

class cFixed {
public:
    constexpr cFixed() = default;
    constexpr cFixed(int n) : raw_(static_cast<int32_t>(static_cast<uint32_t>(n) << 8)) {}
    // A real number must say how it rounds: use FromReal.
    cFixed(double) = delete;
    // Rounds half away from zero; values beyond the range saturate.
    static cFixed FromReal(double x);
    static constexpr cFixed FromRaw(int32_t raw) {
        cFixed f;
        f.raw_ = raw;
        return f;
    }

    constexpr int32_t Raw() const { return raw_; }
    // Rounds half up: 2.5 gives 3, -2.5 gives -2.
    constexpr int ToInt() const { return (raw_ >> 8) + ((raw_ >> 7) & 1); }
    constexpr double ToReal() const { return raw_ / 256.0; }

    friend constexpr cFixed operator+(cFixed a, cFixed b) { return FromRaw(Wrap(int64_t(a.raw_) + b.raw_)); }
    friend constexpr cFixed operator-(cFixed a, cFixed b) { return FromRaw(Wrap(int64_t(a.raw_) - b.raw_)); }
    constexpr cFixed operator-() const { return FromRaw(Wrap(-int64_t(raw_))); }
    constexpr cFixed& operator+=(cFixed b) { return *this = *this + b; }
    constexpr cFixed& operator-=(cFixed b) { return *this = *this - b; }
    constexpr cFixed operator>>(int n) const { return FromRaw(raw_ >> n); }

    // The 64-bit product shifted right by 8 (toward minus infinity), low 32 bits.
    friend constexpr cFixed operator*(cFixed a, cFixed b) {
        return FromRaw(Wrap((int64_t(a.raw_) * b.raw_) >> 8));
    }
    friend constexpr cFixed operator*(cFixed a, int n) { return FromRaw(Wrap(int64_t(a.raw_) * n)); }
    // Both quotients truncate toward zero. A zero divisor gives zero rather
    // than ending the program.
    friend constexpr cFixed operator/(cFixed a, cFixed b) {
        return b.raw_ == 0 ? cFixed() : FromRaw(Wrap((int64_t(a.raw_) * 256) / b.raw_));
    }
    friend constexpr cFixed operator/(cFixed a, int n) {
        return n == 0 ? cFixed() : FromRaw(Wrap(int64_t(a.raw_) / n));
    }

    friend constexpr bool operator==(cFixed a, cFixed b) { return a.raw_ == b.raw_; }
    friend constexpr bool operator!=(cFixed a, cFixed b) { return a.raw_ != b.raw_; }
    friend constexpr bool operator<(cFixed a, cFixed b) { return a.raw_ < b.raw_; }
    friend constexpr bool operator>(cFixed a, cFixed b) { return a.raw_ > b.raw_; }
    friend constexpr bool operator<=(cFixed a, cFixed b) { return a.raw_ <= b.raw_; }
    friend constexpr bool operator>=(cFixed a, cFixed b) { return a.raw_ >= b.raw_; }

private:
    // Keeps the low 32 bits, as the machine's integer arithmetic does.
    static constexpr int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

    int32_t raw_ = 0;
};

inline constexpr cFixed Abs(cFixed a) { return a < cFixed() ? -a : a; }

// Angles: 256.0 per full turn, counterclockwise from +x (64.0 is up).
// Entry i is the integer nearest to 256 cos(2 pi i / 512).
const std::array<int32_t, 512>& CosineTable();
cFixed Cos(cFixed angle);
cFixed Sin(cFixed angle);
// The angle of the vector (x, y); -128.0 to +128.0.
cFixed Angle(cFixed y, cFixed x);
