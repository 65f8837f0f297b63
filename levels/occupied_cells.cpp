/*
 * Turns added rectangles into bits of two bitmaps, for touched and for wholly filled cells. Add
 * clips and rounds to cells, Mark spreads the bits over every run length, and Clear zeroes only
 * the range of rows Mark has recorded. A rectangle without pixels stops the answers until the next
 * Clear.
 */
#include "levels/occupied_cells.h"

cOccupiedCells::cOccupiedCells() : touched_(size_t{kLevels} * kRows), filled_(size_t{kLevels} * kRows) {}

void cOccupiedCells::Add(int left, int top, int right, int bottom) {
    if (right <= left || top <= bottom) {
        answers_ = false;
        return;
    }
    left = std::max(left, kLeft) - kLeft;
    right = std::min(right, kRight) - kLeft;
    bottom = std::max(bottom, 0);
    top = std::min(top, kRows * kCell);
    if (right <= left || top <= bottom) return;
    Mark(touched_, bottom / kCell, (top - 1) / kCell, Columns(left / kCell, (right - 1) / kCell));
    // Whole cells only: from the first cell edge at or after the left and
    // bottom to the last at or before the right and top.
    const int firstColumn = (left + kCell - 1) / kCell, lastColumn = right / kCell - 1;
    // With bottom 4 and top 20, rows 0 to 2 are touched but only row 1 is filled.
    const int firstRow = (bottom + kCell - 1) / kCell, lastRow = top / kCell - 1;
    if (firstColumn <= lastColumn && firstRow <= lastRow)
        Mark(filled_, firstRow, lastRow, Columns(firstColumn, lastColumn));
}

void cOccupiedCells::Mark(std::vector<uint64_t>& rows, int low, int high, uint64_t columns) {
    for (int level = 0; level < kLevels; ++level) {
        uint64_t* block = &rows[static_cast<size_t>(level) * kRows];
        // Runs of 4 that hold row 10 start at rows 7 to 10.
        for (int row = std::max(low - (1 << level) + 1, 0); row <= high; ++row) block[row] |= columns;
    }
    // The longest runs start up to 15 rows below low, and Clear must reach those too.
    lowest_ = std::min(lowest_, std::max(low - (1 << (kLevels - 1)) + 1, 0));
    highest_ = std::max(highest_, high);
}

void cOccupiedCells::Clear() {
    for (int level = 0; level < kLevels && lowest_ <= highest_; ++level)
        for (std::vector<uint64_t>* rows : {&touched_, &filled_}) {
            uint64_t* block = &(*rows)[static_cast<size_t>(level) * kRows];
            std::fill(block + lowest_, block + highest_ + 1, uint64_t{0});
        }
    lowest_ = kRows;
    highest_ = -1;
    answers_ = true;
}
