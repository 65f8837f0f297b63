#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// An 8-bit surface in ordinary memory: the only kind this display has.
// Locking is taking the address; there is nothing to lose or restore.
//
// Every row starts on a 64-byte boundary (a cache line, and a whole number
// of vector registers), so the pitch is the width rounded up to 64; the
// bytes past the width are padding that nothing shows.
class Surface8 {
public:
    static constexpr int kRowAlignment = 64;

    Surface8() = default;
    // Filled with 0.
    Surface8(int width, int height);
    Surface8(const Surface8& other);
    Surface8& operator=(const Surface8& other);
    Surface8(Surface8&& other) noexcept;
    Surface8& operator=(Surface8&& other) noexcept;
    ~Surface8() = default;

    // A new size, filled with 0; the memory is kept when it is large enough.
    void Resize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }
    uint8_t* Pixels() { return pixels_.get(); }
    const uint8_t* Pixels() const { return pixels_.get(); }
    uint8_t* Row(int y) { return pixels_.get() + static_cast<size_t>(y) * pitch_; }
    const uint8_t* Row(int y) const { return pixels_.get() + static_cast<size_t>(y) * pitch_; }

    void Fill(uint8_t value);
    void Fill(uint8_t value, PixelRect rect);  // clipped to the surface

    // Copies src's rectangle to (x, y), clipped on both sides. With a colour
    // key, source pixels of that value are left out.
    void Copy(const Surface8& src, PixelRect from, int x, int y);
    void CopyKeyed(const Surface8& src, PixelRect from, int x, int y, uint8_t key);
    // What copying under's rectangle and then src's keyed over it gives, in
    // one pass: under and src are read at the same rectangle and must be of
    // one size.
    void CopyKeyedOver(const Surface8& under, const Surface8& src, PixelRect from, int x, int y, uint8_t key);

private:
    struct AlignedDelete {
        void operator()(uint8_t* pixels) const;
    };
    // Room for the size, reusing the memory held when it is large enough;
    // the pixels are left as they are.
    void Reserve(int width, int height);

    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    size_t capacity_ = 0;
    std::unique_ptr<uint8_t[], AlignedDelete> pixels_;
};

// The keyed copy of one row: every source byte other than key is written
// over the destination. The rows must not overlap.
void CopyKeyedRow(uint8_t* destination, const uint8_t* source, int count, uint8_t key);

}  // namespace platform
