#pragma once
// A coarse picture of the pixels a layer's rectangles fill, so that the
// generator's many failing tries are told apart from the free ones with a
// few word reads. The field is cut into cells of 8 x 8 pixels, 64 across
// (one bit each in a row's word); for every row of cells it keeps the cells
// some rectangle touches and the cells some rectangle fills wholly. A
// rectangle that meets a filled cell overlaps; one that meets no touched
// cell overlaps nothing; only one that meets touched cells alone needs a
// look at the rectangles themselves.
//
// So that a tall rectangle costs no more than a flat one, the rows are kept
// once more for runs of 2, 4, 8 and 16 rows of cells from each row on: any
// run of up to 31 rows is then the union of two such runs.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

class cOccupiedCells {
public:
    cOccupiedCells();

    // The pixels of a rectangle, columns left to right - 1 and rows bottom
    // to top - 1; what lies beyond the cells is left out. A rectangle
    // without pixels (right <= left or top <= bottom) can still overlap by
    // the generator's rule, so the picture stops answering for its layer.
    void Add(int left, int top, int right, int bottom);
    void Clear();

    // Whether the cells can tell about rectangles within this one: it has
    // pixels and lies in the cells, and no rectangle without pixels was
    // added.
    bool Answers(int left, int top, int right, int bottom) const {
        // As the cells span powers of two, the offsets of both ends OR-ed
        // together stay under them.
        const unsigned across = (static_cast<unsigned>(left) - kLeft) | (static_cast<unsigned>(right) - 1 - kLeft);
        const unsigned up = static_cast<unsigned>(bottom) | (static_cast<unsigned>(top) - 1);
        return answers_ && left < right && bottom < top && across < kRight - kLeft && up < kRows * kCell;
    }

    enum class eAnswer { Overlaps, Free, Unsure };
    // Questions about rectangles of one width and height (both over 0),
    // for a loop that asks about many places: the run of rows to read is
    // chosen once.
    class cSized {
    public:
        cSized(const cOccupiedCells& cells, int width, int height)
            : width_(static_cast<unsigned>(width)), height_(static_cast<unsigned>(height)) {
            // Any ceil(height / 8) + 1 rows of cells, as many as the
            // rectangle meets at most, lie in two runs of the longest
            // length not over ceil(height / 8).
            const unsigned rows = (height_ + kCell - 1) / kCell;
            const unsigned level = std::min(static_cast<unsigned>(std::bit_width(rows)) - 1, kLevels - 1u);
            run_ = 1u << level;
            touched_ = &cells.touched_[level * kRows];
            filled_ = &cells.filled_[level * kRows];
        }

        // Whether the rectangle of this size with its left and bottom
        // edges here would share a pixel with one added; the cells must
        // answer for it.
        eAnswer Ask(int left, int bottom) const {
            const unsigned low = static_cast<unsigned>(bottom) / kCell;
            const unsigned high = (static_cast<unsigned>(bottom) + height_ - 1) / kCell;
            // The cells of the rows from low to high, by runs.
            const auto cells = [&](const uint64_t* runs) {
                uint64_t bits = runs[low] | runs[high + 1 - run_];
                // Only rectangles taller than the longest runs take more.
                for (unsigned row = low + run_; row + run_ <= high; row += run_) bits |= runs[row];
                return bits;
            };
            const uint64_t columns = Columns((static_cast<unsigned>(left) - kLeft) / kCell,
                                             (static_cast<unsigned>(left) + width_ - 1 - kLeft) / kCell);
            if (cells(filled_) & columns) return eAnswer::Overlaps;
            return cells(touched_) & columns ? eAnswer::Unsure : eAnswer::Free;
        }

    private:
        unsigned width_, height_, run_;
        const uint64_t* touched_;
        const uint64_t* filled_;
    };

    // Whether a rectangle would share a pixel with one added: Unsure when
    // the cells cannot tell.
    eAnswer Ask(int left, int top, int right, int bottom) const {
        if (!Answers(left, top, right, bottom)) return eAnswer::Unsure;
        return cSized(*this, right - left, top - bottom).Ask(left, bottom);
    }

    // The field the generator places its objects in, x 25 to 534, with
    // room to spare: x 24 to 535.
    static constexpr int kCell = 8;
    static constexpr int kLeft = 24;
    static constexpr int kRight = kLeft + 64 * kCell;
    static constexpr int kRows = 4096;  // 32768 pixel rows: more than a layer has
    static_assert(std::has_single_bit(unsigned{kRight - kLeft}) && std::has_single_bit(unsigned{kRows * kCell}));
    static constexpr int kLevels = 5;   // runs of 1 to 16 rows

private:
    // Bits first to last, both counted from 0.
    static uint64_t Columns(unsigned first, unsigned last) {
        return (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first);
    }
    // Puts the columns into every run that holds a row from low to high.
    void Mark(std::vector<uint64_t>& rows, int low, int high, uint64_t columns);

    // The touched and the filled cells, each in kLevels blocks of kRows
    // rows; in block k, row r holds the rows r to r + 2^k - 1.
    std::vector<uint64_t> touched_, filled_;
    bool answers_ = true;
    // The rows marked so far, for a quick Clear.
    int lowest_ = kRows, highest_ = -1;
};
