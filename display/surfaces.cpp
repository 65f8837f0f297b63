/*
 * Keeps a scrolling picture together with one redraw mark per tile, so that a frame can repair and
 * copy just the tiles that changed. ScrollContents shifts the kept picture and marks the uncovered
 * strip, the fill and background functions repaint marked tiles, and the copy functions bring the
 * picture to the back buffer, whole or in runs of marked tiles. All of these read the same marks,
 * so ClearDirty belongs after the last of them. DirtyColumns offers the marks as bit masks,
 * rebuilt when columnsStale_ says they changed.
 */
#include "display/surfaces.h"

#include "assets/images.h"

#include <algorithm>
#include <cassert>
#include <cstring>

cSurfaces gSurfaces;

// The tile size must not be 0, since it divides here. Tile counts are rounded down: a width of 650
// with 20-pixel tiles gives 32 tiles and leaves 10 pixels that no tile covers. The reciprocal for
// 20 is 2^32 / 20, cut to 214748364, plus 1.
cSurface::cSurface(const cSurfaceParameters& p)
    : own_(std::make_unique<platform::Surface8>(p.width, p.height)),
      target_(own_.get()),
      width_(p.width),
      height_(p.height),
      sideMargin_(p.sideMargin),
      worldHeight_(p.worldHeight),
      colourKeyed_(p.colourKeyed),
      screenX_(p.screenX),
      screenY_(p.screenY),
      tileSize_(p.tileSize),
      tilesAcross_(p.width / p.tileSize),
      tilesDown_(p.height / p.tileSize),
      tileReciprocal_((uint64_t{1} << 32) / static_cast<uint64_t>(p.tileSize) + 1),
      redraw_(static_cast<size_t>(tilesAcross_) * tilesDown_),
      dirtyColumns_(static_cast<size_t>(tilesDown_)) {
    // A row's marks are one 64-bit word: 1280 pixels of 20-pixel tiles, twice
    // what any surface of the screen is wide.
    assert(tilesAcross_ <= 64);
    ResetSurface();
}

// Making both scroll values equal keeps the next ScrollContents from moving the picture unless
// scroll_ is changed in between. The pixels themselves are left alone.
void cSurface::ResetSurface() {
    scroll_ = 0;
    previousScroll_ = 0;
    ClearDirty();
}

void cSurface::ClearDirty() {
    std::fill(redraw_.begin(), redraw_.end(), 0);
    // Whatever writes redraw_ must also set this, or DirtyColumns would hand out old masks.
    columnsStale_ = true;
}
void cSurface::MarkAllDirty() {
    std::fill(redraw_.begin(), redraw_.end(), 1);
    columnsStale_ = true;
}

bool cSurface::AnyDirty() const {
    return std::any_of(redraw_.begin(), redraw_.end(), [](uint8_t b) { return b != 0; });
}

// Takes world coordinates, so top is the larger y. The tile block includes its last row and
// column, hence the + 1 in the length.
void cSurface::MarkDirty(int left, int top, int right, int bottom) {
    int c0, r0, c1, r1;
    if (!TileBlock(left, top, right, bottom, c0, r0, c1, r1)) return;
    columnsStale_ = true;
    for (int row = r0; row <= r1; ++row)
        std::memset(&redraw_[static_cast<size_t>(row) * tilesAcross_ + c0], 1, static_cast<size_t>(c1 - c0 + 1));
}

// Marks the tiles under a screen rectangle. False means that part of the rectangle lies in a strip
// without tiles, so the marks alone do not cover it; a rectangle that misses the surface needs no
// marks and gives true.
bool cSurface::MarkDirtyOnScreen(platform::PixelRect screen) {
    const int left = std::max(screen.left - screenX_, 0), right = std::min(screen.right - screenX_, width_);
    const int top = std::max(screen.top - screenY_, 0), bottom = std::min(screen.bottom - screenY_, height_);
    if (left >= right || top >= bottom) return true;
    // The right and bottom edges are exclusive, hence the - 1. A surface at screen x 40 sees the
    // columns 50 to 81 as 10 to 41, which is tiles 0 to 40 / 20 = 2.
    const int c0 = left / tileSize_, c1 = (right - 1) / tileSize_;
    const int r0 = top / tileSize_, r1 = (bottom - 1) / tileSize_;
    columnsStale_ = true;
    for (int row = r0; row <= std::min(r1, tilesDown_ - 1); ++row)
        for (int column = c0; column <= std::min(c1, tilesAcross_ - 1); ++column)
            redraw_[static_cast<size_t>(row) * tilesAcross_ + column] = 1;
    // A surface whose size is not a whole number of tiles has a partial
    // strip that no tile covers.
    return c1 < tilesAcross_ && r1 < tilesDown_;
}

bool cSurface::ScrollContents() {
    const int d = scroll_ - previousScroll_;
    // Updated at once, so a second call without a new scroll moves nothing and returns false.
    previousScroll_ = scroll_;
    const int h = height_;
    // After a move of a full height or more no row of the old picture is still in view.
    if (d >= h || d <= -h) {
        MarkAllDirty();
    } else if (d > 0) {
        // The view moved up: the picture moves down by d rows, in one move of
        // the rows with their padding, which nothing shows.
        const size_t pitch = static_cast<size_t>(target_->Pitch());
        // Source and destination rows overlap, so memmove is needed. With height 480 and a scroll
        // from 100 to 110, rows 0 to 469 move to 10 to 479, and the world rows 589 down to 580 are
        // marked.
        std::memmove(target_->Row(d), target_->Row(0), pitch * static_cast<size_t>(h - d));
        MarkDirty(0, scroll_ + h - 1, width_ - 1, scroll_ + h - d);
    } else if (d < 0) {
        const int up = -d;
        const size_t pitch = static_cast<size_t>(target_->Pitch());
        std::memmove(target_->Row(0), target_->Row(up), pitch * static_cast<size_t>(h - up));
        MarkDirty(0, scroll_ - d, width_ - 1, scroll_);
    }
    // d = 0: the kept picture is already right.
    return d != 0;
}

void cSurface::CopyToBackBuffer(platform::Surface8& backBuffer, uint8_t transparent) const {
    const platform::PixelRect whole{0, 0, width_, height_};
    if (colourKeyed_)
        backBuffer.CopyKeyed(*target_, whole, screenX_, screenY_, transparent);
    else
        backBuffer.Copy(*target_, whole, screenX_, screenY_);
}

bool cSurface::CoversTheSamePlaceAs(const cSurface& other) const {
    return screenX_ == other.screenX_ && screenY_ == other.screenY_ && width_ == other.width_ &&
           height_ == other.height_ && tileSize_ == other.tileSize_;
}

void cSurface::CopyOverToBackBuffer(platform::Surface8& backBuffer, const cSurface& under, uint8_t transparent) const {
    // One combined pass replaces two copies only when the lower picture is opaque and both cover
    // the same pixels. Otherwise the lower surface must be copied first, or it would cover this
    // one.
    if (!colourKeyed_ || under.colourKeyed_ || !CoversTheSamePlaceAs(under)) {
        under.CopyToBackBuffer(backBuffer, transparent);
        CopyToBackBuffer(backBuffer, transparent);
        return;
    }
    backBuffer.CopyKeyedOver(*under.target_, *target_, {0, 0, width_, height_}, screenX_, screenY_, transparent);
}

void cSurface::FillScreenArea(platform::Surface8& backBuffer, uint8_t colour) const {
    backBuffer.Fill(colour, {screenX_, screenY_, screenX_ + width_, screenY_ + height_});
}

// Joins neighbouring marked tiles of a row into one rectangle to save calls. With 20-pixel tiles,
// the marks 0 1 1 0 1 in row 0 give the columns 20 to 60 and 80 to 100, right edges exclusive.
// Runs do not join across rows.
template <typename Put>
void cSurface::ForEachDirtyRun(Put put) const {
    for (int row = 0; row < tilesDown_; ++row) {
        const uint8_t* marks = &redraw_[static_cast<size_t>(row) * tilesAcross_];
        for (int column = 0; column < tilesAcross_;) {
            if (!marks[column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < tilesAcross_ && marks[column]) ++column;
            put(platform::PixelRect{start * tileSize_, row * tileSize_, column * tileSize_, (row + 1) * tileSize_});
        }
    }
}

void cSurface::CopyDirtyTilesToBackBuffer(platform::Surface8& backBuffer, uint8_t transparent) const {
    ForEachDirtyRun([&](const platform::PixelRect& run) {
        if (colourKeyed_)
            backBuffer.CopyKeyed(*target_, run, screenX_ + run.left, screenY_ + run.top, transparent);
        else
            backBuffer.Copy(*target_, run, screenX_ + run.left, screenY_ + run.top);
    });
}

void cSurface::CopyDirtyTilesOverToBackBuffer(platform::Surface8& backBuffer, const cSurface& under,
                                              uint8_t transparent) const {
    // The combined pass walks the runs of this surface alone, so the marks must also be equal; a
    // tile marked only in the lower surface would be missed.
    if (!colourKeyed_ || under.colourKeyed_ || !CoversTheSamePlaceAs(under) || under.redraw_ != redraw_) {
        under.CopyDirtyTilesToBackBuffer(backBuffer, transparent);
        CopyDirtyTilesToBackBuffer(backBuffer, transparent);
        return;
    }
    ForEachDirtyRun([&](const platform::PixelRect& run) {
        backBuffer.CopyKeyedOver(*under.target_, *target_, run, screenX_ + run.left, screenY_ + run.top, transparent);
    });
}

void cSurface::FillDirtyScreenTiles(platform::Surface8& backBuffer, uint8_t colour) const {
    ForEachDirtyRun([&](const platform::PixelRect& run) {
        backBuffer.Fill(colour, {screenX_ + run.left, screenY_ + run.top, screenX_ + run.right, screenY_ + run.bottom});
    });
}

void cSurface::MarkDirtyTilesOf(const cSurface& other) {
    // Marks are matched by index, which means something only when both grids have the same shape.
    // Merging in both directions gives two surfaces equal marks, as the combined dirty copy
    // requires.
    if (other.redraw_.size() != redraw_.size() || other.tilesAcross_ != tilesAcross_) return;
    for (size_t i = 0; i < redraw_.size(); ++i) redraw_[i] |= other.redraw_[i];
    columnsStale_ = true;
}

void cSurface::ClearToColour(uint8_t colour) { target_->Fill(colour); }

void cSurface::FillDirtyTiles(uint8_t colour) {
    ForEachDirtyRun([&](const platform::PixelRect& run) {
        // Offset by the surface's place in its target, not on the screen, because this draws into
        // the picture itself.
        target_->Fill(colour, {targetX_ + run.left, targetY_ + run.top, targetX_ + run.right, targetY_ + run.bottom});
    });
}

namespace {

int Modulo(int64_t value, int period) {
    // The remainder of a negative value is negative in C++, so -460 with period 50 gives -10 and
    // is lifted to 40.
    const int64_t m = value % period;
    return static_cast<int>(m < 0 ? m + period : m);
}

}  // namespace

// Repeats the picture downward, tied to the scroll position so that it moves with the world.
// Columns are taken straight from the same column of the picture, without repeating. The picture
// must be at least one tile high, since a tile is filled by at most two copies.
void cSurface::DrawTiledBackground(const platform::Surface8& picture) {
    const int period = picture.Height();
    if (period <= 0 || picture.Width() <= 0) return;
    const int64_t shift = int64_t(scroll_) + height_;
    for (int row = 0; row < tilesDown_; ++row) {
        for (int column = 0; column < tilesAcross_; ++column) {
            if (!IsTileDirty(column, row)) continue;
            const int c = column * tileSize_, r = row * tileSize_;
            const int first = Modulo(r - shift, period);
            const int last = Modulo(r + tileSize_ - 1 - shift, period);
            const int x = targetX_ + c, y = targetY_ + r;
            if (first < last) {
                target_->Copy(picture, {c, first, c + tileSize_, last + 1}, x, y);
            } else {
                // The tile crosses the picture's lower edge. With height 480, scroll 0, period 50
                // and 20-pixel tiles, row 20 has first 40 and last 9: picture rows 40 to 49 fill
                // the upper half, and rows 0 to 9 follow 10 rows lower.
                target_->Copy(picture, {c, first, c + tileSize_, period}, x, y);
                if (last < first) target_->Copy(picture, {c, 0, c + tileSize_, last + 1}, x, y + period - first);
            }
        }
    }
}

const uint64_t* cSurface::DirtyColumns() {
    if (columnsStale_) {
        for (int row = 0; row < tilesDown_; ++row) {
            const uint8_t* marks = &redraw_[static_cast<size_t>(row) * tilesAcross_];
            uint64_t bits = 0;
            // Bit n stands for column n, so the marks 1 0 1 give 5. The mark is widened to 64 bits
            // before the shift, as shifting a 32-bit value by 32 or more is undefined.
            for (int column = 0; column < tilesAcross_; ++column) bits |= uint64_t{marks[column] != 0} << column;
            dirtyColumns_[static_cast<size_t>(row)] = bits;
        }
        columnsStale_ = false;
    }
    // Points into the surface's own storage, one word per tile row; a later call may rewrite the
    // words after marks change.
    return dirtyColumns_.data();
}

