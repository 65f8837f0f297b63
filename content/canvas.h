#pragma once
// An 8-bit picture in palette indices, transparent (index 254) where nothing
// is drawn. Row 0 is the top row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/palette.h"

struct Canvas {
    Canvas() = default;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, kClear) {}

    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t Get(int x, int y) const { return In(x, y) ? px[static_cast<size_t>(y) * w + x] : kClear; }
    void Set(int x, int y, uint8_t c) {
        if (In(x, y)) px[static_cast<size_t>(y) * w + x] = c;
    }
    bool Opaque(int x, int y) const { return Get(x, y) != kClear; }

    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;
};
