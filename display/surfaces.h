#pragma once
// The play-field surfaces. The 640 x 480 screen is composed every frame from
// surfaces that each keep their picture and repaint only the 20 x 20 tiles
// marked as changed; when a surface scrolls it shifts its kept picture and
// marks only the strip that came into view.
//
// World y grows upward, surface rows downward. The scroll position S is the
// world y shown on the bottom row: world y appears on row H - 1 - (y - S).
// The play field's scroll position is also the water level.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/list.h"
#include "platform/surface8.h"

class cBMP;

struct cSurfaceParameters {
    int screenX, screenY, width, height, worldHeight, sideMargin, colourKeyed, direct, tileSize;
};

class cSurface {
public:
    explicit cSurface(const cSurfaceParameters& parameters);
    virtual ~cSurface() = default;
    cSurface(const cSurface&) = delete;
    cSurface& operator=(const cSurface&) = delete;

    // Repaints the marked tiles: background first, then the lists in order.
    virtual void Draw() = 0;

    void ResetSurface();
    void ClearDirty();
    void MarkAllDirty();
    // Marks the tiles under a world rectangle (top >= bottom).
    void MarkDirty(int left, int top, int right, int bottom);
    // Marks the tiles under a rectangle of the screen (the back buffer);
    // false when part of it lies where no tile covers the surface.
    bool MarkDirtyOnScreen(platform::PixelRect screen);
    // True when the kept picture moved: every pixel of it shows elsewhere.
    bool ScrollContents();
    // Colour-keyed surfaces leave out their transparent pixels.
    void CopyToBackBuffer(platform::Surface8& backBuffer, uint8_t transparent) const;
    void FillScreenArea(platform::Surface8& backBuffer, uint8_t colour) const;
    // What copying under and then this surface gives, in one pass when this
    // one is keyed over an unkeyed one in the same place (the play field
    // over the background).
    void CopyOverToBackBuffer(platform::Surface8& backBuffer, const cSurface& under, uint8_t transparent) const;
    // The same for the marked tiles alone, for a frame in which no surface
    // scrolled: the rest of the back buffer still shows the last frame.
    void CopyDirtyTilesToBackBuffer(platform::Surface8& backBuffer, uint8_t transparent) const;
    void FillDirtyScreenTiles(platform::Surface8& backBuffer, uint8_t colour) const;
    // The same for the marked tiles, which both surfaces must share.
    void CopyDirtyTilesOverToBackBuffer(platform::Surface8& backBuffer, const cSurface& under,
                                        uint8_t transparent) const;
    // Marks every tile that other marks; both must share size and tiles (the
    // background under the play field), so that a tile composed again from
    // one is composed from both.
    void MarkDirtyTilesOf(const cSurface& other);
    void ClearToColour(uint8_t colour);
    void FillDirtyTiles(uint8_t colour);
    // The picture repeats vertically and scrolls with the surface.
    void DrawTiledBackground(const platform::Surface8& picture);

    // The picture that repeats behind everything drawn here, if any.
    const cBMP* picture = nullptr;

    platform::Surface8& Target() { return *target_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int SideMargin() const { return sideMargin_; }
    int ScrollPosition() const { return scroll_; }
    void SetScrollPosition(int position) { scroll_ = position; }
    int WorldHeight() const { return worldHeight_; }
    int ScreenX() const { return screenX_; }
    int ScreenY() const { return screenY_; }
    int TargetX() const { return targetX_; }
    int TargetY() const { return targetY_; }
    bool IsColourKeyed() const { return colourKeyed_ != 0; }
    int TilesAcross() const { return tilesAcross_; }
    int TilesDown() const { return tilesDown_; }
    bool IsTileDirty(int column, int row) const { return redraw_[static_cast<size_t>(row) * tilesAcross_ + column] != 0; }
    int TileSize() const { return tileSize_; }
    bool AnyDirty() const;

protected:
    // Tile rows and columns covered by a world rectangle; false when none.
    bool TileBlock(int left, int top, int right, int bottom, int& c0, int& r0, int& c1, int& r1) const;
    // The marked tiles of each tile row as bits, column c at bit c, made
    // again from the marks when they changed since: an object on none of
    // them is passed over with a few bit tests.
    const uint64_t* DirtyColumns();

private:
    // The tile of a pixel of the surface: a multiplication by the tile
    // size's reciprocal, which for pixels below 2^32 / tile size (far more
    // than any surface has) is the division without its cost.
    int TileOf(uint32_t pixel) const { return static_cast<int>((pixel * tileReciprocal_) >> 32); }
    bool CoversTheSamePlaceAs(const cSurface& other) const;
    // Calls put(rect) for each run of marked tiles of a tile row, as a
    // rectangle of the surface's picture.
    template <typename Put>
    void ForEachDirtyRun(Put put) const;

    // Every surface draws into a picture of its own: this display has no
    // blitting hardware, so none draws straight into the back buffer.
    std::unique_ptr<platform::Surface8> own_;
    platform::Surface8* target_ = nullptr;
    int width_, height_, sideMargin_;
    int scroll_ = 0;
    int worldHeight_;
    int colourKeyed_;
    int screenX_, screenY_;
    int targetX_ = 0, targetY_ = 0;
    int previousScroll_ = 0;
    int tileSize_;
    int tilesAcross_, tilesDown_;
    uint64_t tileReciprocal_;
    std::vector<uint8_t> redraw_;
    std::vector<uint64_t> dirtyColumns_;
    bool columnsStale_ = true;
};

// Inline: the drawing pass asks it of every object near the view.
inline bool cSurface::TileBlock(int left, int top, int right, int bottom, int& c0, int& r0, int& c1, int& r1) const {
    // Wide arithmetic: a level may place objects far outside the world.
    int64_t topRow = int64_t(height_) - top + scroll_ - 1;
    int64_t bottomRow = int64_t(height_) - bottom + scroll_ - 1;
    int64_t l = std::max<int64_t>(left, 0);
    int64_t r = std::min<int64_t>(right, width_ - 1);
    topRow = std::max<int64_t>(topRow, 0);
    bottomRow = std::min<int64_t>(bottomRow, height_ - 1);
    if (r < l || bottomRow < topRow) return false;
    // Pixels of the surface from here on: small and not negative.
    c0 = TileOf(static_cast<uint32_t>(l));
    c1 = TileOf(static_cast<uint32_t>(r));
    r0 = TileOf(static_cast<uint32_t>(topRow));
    r1 = TileOf(static_cast<uint32_t>(bottomRow));
    // A surface whose size is not a whole number of tiles has a partial
    // strip that no tile covers.
    c1 = std::min(c1, tilesAcross_ - 1);
    r1 = std::min(r1, tilesDown_ - 1);
    return c0 <= c1 && r0 <= r1;
}

struct cSurfaces {
    cSurface* left = nullptr;
    cSurface* right = nullptr;
    cSurface* playField = nullptr;
    cSurface* background = nullptr;  // the play field itself with "No Parallax"
    cSurface* info = nullptr;
};
extern cSurfaces gSurfaces;
