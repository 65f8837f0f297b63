#include "platform/surface8.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

constexpr std::align_val_t kAlignment{Surface8::kRowAlignment};

int PitchOf(int width) { return (width + Surface8::kRowAlignment - 1) / Surface8::kRowAlignment * Surface8::kRowAlignment; }

}  // namespace

void Surface8::AlignedDelete::operator()(uint8_t* pixels) const { ::operator delete[](pixels, kAlignment); }

Surface8::Surface8(int width, int height) { Resize(width, height); }

Surface8::Surface8(const Surface8& other) { *this = other; }

Surface8& Surface8::operator=(const Surface8& other) {
    if (this == &other) return *this;
    Reserve(other.width_, other.height_);
    if (other.pixels_) std::memcpy(pixels_.get(), other.pixels_.get(), static_cast<size_t>(pitch_) * height_);
    return *this;
}

Surface8::Surface8(Surface8&& other) noexcept { *this = std::move(other); }

Surface8& Surface8::operator=(Surface8&& other) noexcept {
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pitch_ = std::exchange(other.pitch_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    pixels_ = std::move(other.pixels_);
    return *this;
}

void Surface8::Reserve(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pitch_ = PitchOf(width_);
    const size_t bytes = static_cast<size_t>(pitch_) * height_;
    if (bytes > capacity_) {
        pixels_.reset(static_cast<uint8_t*>(::operator new[](bytes, kAlignment)));
        capacity_ = bytes;
    }
}

void Surface8::Resize(int width, int height) {
    Reserve(width, height);
    Fill(0);
}

void Surface8::Fill(uint8_t value) {
    if (pixels_) std::memset(pixels_.get(), value, static_cast<size_t>(pitch_) * height_);
}

void Surface8::Fill(uint8_t value, PixelRect rect) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, width_);
    rect.bottom = std::min(rect.bottom, height_);
    if (rect.left >= rect.right) return;
    for (int y = rect.top; y < rect.bottom; ++y)
        std::memset(Row(y) + rect.left, value, static_cast<size_t>(rect.right - rect.left));
}

namespace {

// Cuts the copy of `from` to (x, y) down to what lies inside both surfaces.
bool ClipCopy(const Surface8& src, const Surface8& dst, PixelRect& from, int& x, int& y) {
    from.left = std::max(from.left, 0);
    from.top = std::max(from.top, 0);
    from.right = std::min(from.right, src.Width());
    from.bottom = std::min(from.bottom, src.Height());
    if (x < 0) { from.left -= x; x = 0; }
    if (y < 0) { from.top -= y; y = 0; }
    from.right = std::min(from.right, from.left + dst.Width() - x);
    from.bottom = std::min(from.bottom, from.top + dst.Height() - y);
    return from.left < from.right && from.top < from.bottom;
}

}  // namespace

void Surface8::Copy(const Surface8& src, PixelRect from, int x, int y) {
    if (!ClipCopy(src, *this, from, x, y)) return;
    const size_t width = static_cast<size_t>(from.Width());
    for (int row = 0; row < from.Height(); ++row)
        std::memmove(Row(y + row) + x, src.Row(from.top + row) + from.left, width);
}

namespace {

// Pixels by the vector register, in the compiler's own vector types, so
// that the same code is plain SSE2 or AVX2 and builds for any machine.
typedef uint8_t Pixels8 __attribute__((vector_size(8)));
typedef uint8_t Pixels16 __attribute__((vector_size(16)));
typedef uint8_t Pixels32 __attribute__((vector_size(32)));

// A select, not a branch: the pixel under shows where the source holds the
// key.
template <typename Pixels>
[[gnu::always_inline]] inline void Keyed(Pixels& out, const uint8_t* under, const uint8_t* source, uint8_t key) {
    Pixels pixels, below;
    std::memcpy(&pixels, source, sizeof(Pixels));
    std::memcpy(&below, under, sizeof(Pixels));
    const auto keep = reinterpret_cast<Pixels>(pixels == (Pixels{} + key));
    out = (below & keep) | (pixels & ~keep);
}

// A row of at least one register of pixels. A keyed copy done twice gives
// what it gave once, so the last step overlaps the one before it instead
// of leaving a tail of single pixels. That step reads the row before the
// others write it, so that no read waits for a write it overlaps, and so
// that under may be the destination itself.
template <typename Pixels>
[[gnu::always_inline]] inline void KeyedRow(uint8_t* destination, const uint8_t* under, const uint8_t* source,
                                            int count, uint8_t key) {
    constexpr int kStep = sizeof(Pixels);
    Pixels last, out;
    Keyed(last, under + count - kStep, source + count - kStep, key);
    for (int i = 0; i + kStep < count; i += kStep) {
        Keyed(out, under + i, source + i, key);
        std::memcpy(destination + i, &out, sizeof(Pixels));
    }
    std::memcpy(destination + count - kStep, &last, sizeof(Pixels));
}

// The rows of a keyed copy: each destination pixel is the source pixel, or
// the pixel under it where the source holds the key. Rows of the width of
// the play field take the wide registers where the machine has them; the
// machine is asked once per copy, not once per row.
__attribute__((target_clones("avx2", "default")))
void KeyedRows(uint8_t* destination, int destinationPitch, const uint8_t* under, int underPitch,
               const uint8_t* source, int sourcePitch, int count, int rows, uint8_t key) {
    for (int row = 0; row < rows;
         ++row, destination += destinationPitch, under += underPitch, source += sourcePitch) {
        if (count >= 32) {
            KeyedRow<Pixels32>(destination, under, source, count, key);
        } else if (count >= 16) {
            KeyedRow<Pixels16>(destination, under, source, count, key);
        } else if (count >= 8) {
            KeyedRow<Pixels8>(destination, under, source, count, key);
        } else {
            for (int i = 0; i < count; ++i) {
                const uint8_t pixel = source[i];
                destination[i] = pixel == key ? under[i] : pixel;
            }
        }
    }
}

}  // namespace

void CopyKeyedRow(uint8_t* destination, const uint8_t* source, int count, uint8_t key) {
    KeyedRows(destination, 0, destination, 0, source, 0, count, 1, key);
}

void Surface8::CopyKeyed(const Surface8& src, PixelRect from, int x, int y, uint8_t key) {
    if (!ClipCopy(src, *this, from, x, y)) return;
    const int width = from.Width();
    if (&src == this) {
        // Rows of one surface may overlap: one pixel at a time, in order.
        for (int row = 0; row < from.Height(); ++row) {
            const uint8_t* s = src.Row(from.top + row) + from.left;
            uint8_t* d = Row(y + row) + x;
            for (int i = 0; i < width; ++i)
                if (s[i] != key) d[i] = s[i];
        }
        return;
    }
    uint8_t* const to = Row(y) + x;
    KeyedRows(to, pitch_, to, pitch_, src.Row(from.top) + from.left, src.pitch_, width, from.Height(), key);
}

void Surface8::CopyKeyedOver(const Surface8& under, const Surface8& src, PixelRect from, int x, int y, uint8_t key) {
    if (&under == this || &src == this || under.width_ != src.width_ || under.height_ != src.height_) {
        Copy(under, from, x, y);
        CopyKeyed(src, from, x, y, key);
        return;
    }
    if (!ClipCopy(src, *this, from, x, y)) return;
    const size_t left = static_cast<size_t>(from.left);
    KeyedRows(Row(y) + x, pitch_, under.Row(from.top) + left, under.pitch_, src.Row(from.top) + left, src.pitch_,
              from.Width(), from.Height(), key);
}

}  // namespace platform
