#include "platform/surface8.h"

#include <algorithm>
#include <cstring>

namespace platform {

Surface8::Surface8(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_) {}

void Surface8::Fill(uint8_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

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

void Surface8::CopyKeyed(const Surface8& src, PixelRect from, int x, int y, uint8_t key) {
    if (!ClipCopy(src, *this, from, x, y)) return;
    const int width = from.Width();
    for (int row = 0; row < from.Height(); ++row) {
        const uint8_t* s = src.Row(from.top + row) + from.left;
        uint8_t* d = Row(y + row) + x;
        for (int i = 0; i < width; ++i)
            if (s[i] != key) d[i] = s[i];
    }
}

}  // namespace platform
