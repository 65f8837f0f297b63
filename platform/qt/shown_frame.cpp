/*
 * Finds what a new frame changed against the copy held from the last one, and gives it as a list
 * of rectangles. Take walks the frame in bands, narrows the changed columns of each piece with the
 * two byte searches, and brings the held copy up to date row by row. AddBandAreas then turns the
 * pieces of a finished band into areas, which are either appended to changes_ or grown onto an
 * area of the band above.
 */
#include "platform/qt/shown_frame.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

uint64_t Load8(const uint8_t* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Where two runs of count bytes first and last differ (-1: nowhere), eight
// bytes compared at a time.
int FirstDifference(const uint8_t* a, const uint8_t* b, int count) {
    int i = 0;
    // The XOR is nonzero just in the bytes that differ, and in little-endian order the lowest of
    // them comes first in memory. With the lowest set bit at 19, 19 / 8 = 2 gives byte i + 2. The
    // plain loop takes what is left over, or the whole run on other machines.
    if constexpr (std::endian::native == std::endian::little)
        for (; i + 8 <= count; i += 8)
            if (const uint64_t x = Load8(a + i) ^ Load8(b + i)) return i + std::countr_zero(x) / 8;
    for (; i < count; ++i)
        if (a[i] != b[i]) return i;
    return -1;
}

int LastDifference(const uint8_t* a, const uint8_t* b, int count) {
    int i = count;
    // Here i is one past the bytes still to compare, so a word whose top byte differs has no
    // leading zero byte and gives i - 1.
    if constexpr (std::endian::native == std::endian::little)
        for (; i >= 8; i -= 8)
            if (const uint64_t x = Load8(a + i - 8) ^ Load8(b + i - 8)) return i - 1 - std::countl_zero(x) / 8;
    for (--i; i >= 0; --i)
        if (a[i] != b[i]) return i;
    return -1;
}

}  // namespace

std::span<const QRect> ShownFrame::Take(const Surface8& frame) {
    const int width = frame.Width(), height = frame.Height();
    changes_.clear();
    if (!held_ || frame_.Width() != width || frame_.Height() != height) {
        // After Forget with the size unchanged, the storage stays and only the pixels are copied
        // again.
        if (frame_.Width() != width || frame_.Height() != height) {
            frame_ = Surface8(width, height);
            const size_t pieces = static_cast<size_t>((width + kPieceColumns - 1) / kPieceColumns);
            pieces_.assign(pieces, {});
            // Each band gives at most one area for every other piece.
            const size_t bands = static_cast<size_t>((height + kBandRows - 1) / kBandRows);
            changes_.reserve(bands * (pieces / 2 + 1) + 1);
            above_.reserve(pieces / 2 + 1);
            here_.reserve(pieces / 2 + 1);
        }
        for (int y = 0; y < height; ++y) std::memcpy(frame_.Row(y), frame.Row(y), static_cast<size_t>(width));
        held_ = true;
        if (width > 0 && height > 0) changes_.push_back(QRect(0, 0, width, height));
        return changes_;
    }
    const size_t rowBytes = static_cast<size_t>(width);
    const int pieceCount = static_cast<int>(pieces_.size());
    above_.clear();
    for (int band = 0; band < height; band += kBandRows) {
        for (Piece& piece : pieces_) piece = {};
        bool changed = false;
        for (int y = band; y < std::min(band + kBandRows, height); ++y) {
            uint8_t* held = frame_.Row(y);
            const uint8_t* next = frame.Row(y);
            if (std::memcmp(held, next, rowBytes) == 0) continue;
            changed = true;
            for (int p = 0; p < pieceCount; ++p) {
                const int left = p * kPieceColumns, count = std::min(kPieceColumns, width - left);
                const int first = FirstDifference(held + left, next + left, count);
                if (first < 0) continue;
                Piece& piece = pieces_[p];
                // Rows come from top to bottom, so the first changed one fixes top and the latest
                // one sets bottom, while left and right only widen.
                if (piece.top < 0) {
                    piece.top = y;
                    piece.left = left + first;
                    piece.right = left + LastDifference(held + left, next + left, count);
                } else {
                    piece.left = std::min(piece.left, left + first);
                    piece.right = std::max(piece.right, left + LastDifference(held + left, next + left, count));
                }
                piece.bottom = y;
            }
            // Only after the pieces are measured, since this wipes out the difference they are
            // measured from.
            std::memcpy(held, next, rowBytes);
        }
        // Emptied for an unchanged band too, so that the next band finds nothing above it to join.
        here_.clear();
        if (changed) AddBandAreas();
        std::swap(above_, here_);
    }
    return changes_;
}

void ShownFrame::AddBandAreas() {
    const int pieceCount = static_cast<int>(pieces_.size());
    for (int p = 0; p < pieceCount;) {
        if (pieces_[p].top < 0) {
            ++p;
            continue;
        }
        // Changed pieces join across one unchanged piece: painting a gap
        // that narrow costs less than painting two areas.
        QRect area(QPoint(pieces_[p].left, pieces_[p].top), QPoint(pieces_[p].right, pieces_[p].bottom));
        int q = p + 1;
        for (; q < pieceCount; ++q) {
            if (pieces_[q].top < 0) {
                // With pieces 0 and 2 changed, piece 1 is stepped over and both make one area;
                // with 0 and 3 changed, the area ends at piece 0.
                if (q + 1 < pieceCount && pieces_[q + 1].top >= 0) continue;
                break;
            }
            area |= QRect(QPoint(pieces_[q].left, pieces_[q].top), QPoint(pieces_[q].right, pieces_[q].bottom));
        }
        p = q;
        // An area that goes on from one of the band above, just as wide,
        // joins it: a scrolled picture is one area.
        bool joined = false;
        // QRect's bottom is inclusive, so an area ending in row 15 touches one starting in row 16.
        // The joined index goes into here_, which lets the same area grow again in the next band.
        for (const size_t index : above_) {
            QRect& before = changes_[index];
            if (before.bottom() + 1 == area.top() && before.left() == area.left() && before.right() == area.right()) {
                before.setBottom(area.bottom());
                here_.push_back(index);
                joined = true;
                break;
            }
        }
        if (!joined) {
            here_.push_back(changes_.size());
            changes_.push_back(area);
        }
    }
}

}  // namespace platform
