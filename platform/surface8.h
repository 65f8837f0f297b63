#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// An 8-bit surface in ordinary memory: the only kind this display has.
// Locking is taking the address; there is nothing to lose or restore.
class Surface8 {
public:
    Surface8() = default;
    Surface8(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return width_; }
    uint8_t* Pixels() { return pixels_.data(); }
    const uint8_t* Pixels() const { return pixels_.data(); }
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    void Fill(uint8_t value);
    void Fill(uint8_t value, PixelRect rect);  // clipped to the surface

    // Copies src's rectangle to (x, y), clipped on both sides. With a colour
    // key, source pixels of that value are left out.
    void Copy(const Surface8& src, PixelRect from, int x, int y);
    void CopyKeyed(const Surface8& src, PixelRect from, int x, int y, uint8_t key);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform
