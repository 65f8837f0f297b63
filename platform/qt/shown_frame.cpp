#include "platform/qt/shown_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

uint64_t Load8(const uint8_t* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The first and the last column at which two rows differ; they must differ
// somewhere. Eight columns are compared at a time.
void DifferingColumns(const uint8_t* a, const uint8_t* b, int width, int& first, int& last) {
    first = 0;
    while (first + 8 <= width && Load8(a + first) == Load8(b + first)) first += 8;
    while (a[first] == b[first]) ++first;
    last = width - 1;
    while (last - 7 > first && Load8(a + last - 7) == Load8(b + last - 7)) last -= 8;
    while (a[last] == b[last]) --last;
}

}  // namespace

std::span<const QRect> ShownFrame::Take(const Surface8& frame) {
    const int width = frame.Width(), height = frame.Height();
    changes_.clear();
    if (!held_ || frame_.Width() != width || frame_.Height() != height) {
        if (frame_.Width() != width || frame_.Height() != height) {
            frame_ = Surface8(width, height);
            changes_.reserve(static_cast<size_t>((height + kBandRows - 1) / kBandRows) + 1);
        }
        for (int y = 0; y < height; ++y) std::memcpy(frame_.Row(y), frame.Row(y), static_cast<size_t>(width));
        held_ = true;
        if (width > 0 && height > 0) changes_.push_back(QRect(0, 0, width, height));
        return changes_;
    }
    const size_t rowBytes = static_cast<size_t>(width);
    for (int band = 0; band < height; band += kBandRows) {
        int left = width, right = -1, top = -1, bottom = -1;
        for (int y = band; y < std::min(band + kBandRows, height); ++y) {
            uint8_t* held = frame_.Row(y);
            const uint8_t* next = frame.Row(y);
            if (std::memcmp(held, next, rowBytes) == 0) continue;
            int first, last;
            DifferingColumns(held, next, width, first, last);
            left = std::min(left, first);
            right = std::max(right, last);
            if (top < 0) top = y;
            bottom = y;
            std::memcpy(held, next, rowBytes);
        }
        if (top < 0) continue;
        const QRect area(QPoint(left, top), QPoint(right, bottom));
        // A change that goes on from the band above joins it when the two
        // overlap side by side: a scrolled picture is one area.
        if (!changes_.empty()) {
            QRect& above = changes_.back();
            if (above.bottom() + 1 == top && above.left() <= right && left <= above.right()) {
                above |= area;
                continue;
            }
        }
        changes_.push_back(area);
    }
    return changes_;
}

}  // namespace platform
