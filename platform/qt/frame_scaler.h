#pragma once
// Where a frame lies on a screen or in a window, and the conversion of its
// palette indices into the 32-bit pixels shown there, enlarged as the
// layout says.

#include <QRect>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface8.h"

namespace platform {

// How a frame is enlarged to the place it is shown in.
enum class Scaling {
    // One frame pixel per window pixel (the editor's view), centred.
    OneToOne,
    // The largest whole factor that fits, centred on black: sharp pixels.
    WholeFactor,
    // The whole-factor picture smoothed up to the largest size that fits
    // with the frame's aspect kept, centred on black.
    Fill,
};

// Where a frame lies on a screen: its top-left corner at (x, y), shown
// width x height pixels large. factor is the largest whole factor that
// fits; the picture is exactly factor times the frame unless it was
// smoothed beyond that to fill the screen.
struct FrameLayout {
    int factor = 1;
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const FrameLayout&) const = default;
};

// The largest whole factor at which the frame fits the screen (at least 1,
// so a screen smaller than the frame shows its middle), centred; leftovers
// of an odd difference go to the right and bottom.
FrameLayout FitWholeFactor(int screenWidth, int screenHeight, int frameWidth, int frameHeight);

// The largest size that fits the screen with the frame's aspect kept, never
// smaller than the frame, centred; factor as FitWholeFactor gives it.
FrameLayout FitFilling(int screenWidth, int screenHeight, int frameWidth, int frameHeight);

// The layout of a scaling on a screen of the given size in device pixels.
// pixelRatio is the device pixels per window pixel: one-to-one keeps one
// frame pixel per window pixel, so the frame covers that many device pixels.
FrameLayout FitFrame(Scaling scaling, int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                     double pixelRatio = 1.0);

// Converts frames through a colour lookup into the pixels of a screen,
// enlarged as one layout says. Each screen pixel takes the frame's colours
// in proportion to the part of it that it covers: at a whole factor every
// pixel is a frame pixel's own colour, and beyond it only the pixels that
// straddle an edge between two frame pixels are mixed. That is the same
// picture as smoothing the whole-factor one, without ever storing it.
class FrameScaler {
public:
    // Makes the tables for frames of frameWidth x frameHeight shown as
    // layout says; nothing is made again while they stay the same.
    void Prepare(const FrameLayout& layout, int frameWidth, int frameHeight);
    // Whether the widest vectors of the processor may be used, where it has
    // them (the default); the pictures are the same either way.
    void UseWideVectors(bool use) { wideAllowed_ = use; }
    bool IsPreparedFor(const FrameLayout& layout, int frameWidth, int frameHeight) const {
        return asked_ == layout && frameWidth_ == frameWidth && frameHeight_ == frameHeight && !rows_.empty();
    }
    const FrameLayout& Layout() const { return layout_; }
    // The screen pixels the picture covers.
    QRect PictureArea() const { return {layout_.x, layout_.y, layout_.width, layout_.height}; }

    // The screen pixels whose colour depends on any of the frame's pixels
    // in frameArea (frame coordinates), clipped to the picture.
    QRect ScreenArea(const QRect& frameArea) const;

    // Writes the pixels of the screen area (screen coordinates) that lie in
    // the picture into an image whose rows are stride pixels long, the
    // screen's pixel (0, 0) lying at origin in it; the area must lie inside
    // the image. The frame must have the prepared size. Allocates nothing.
    void Convert(const Surface8& frame, const std::array<uint32_t, 256>& lookup, const QRect& area,
                 uint32_t* image, ptrdiff_t stride, QPoint origin = {});

private:
    // The screen pixels along one axis that begin inside one frame pixel:
    // count of them from first on (in picture coordinates); all but the last
    // are the frame pixel's own colour, and the last takes weight/256 of the
    // next frame pixel's colour.
    struct Span {
        int first = 0;
        int count = 0;
        int weight = 0;
    };
    static void MakeSpans(std::vector<Span>& spans, std::vector<int>& owners, int frameSize, int pictureSize);
    // The tables of the wide vectors, when the processor and the layout
    // allow them.
    void PrepareWide();
    // The screen pixels of one frame row from picture column left to right
    // (exclusive), into a scratch row indexed by picture column.
    void ScaleRow(const uint8_t* source, const std::array<uint32_t, 256>& lookup, int left, int right,
                  uint32_t* out);
    // The same for a picture that is not a whole factor of the frame, with
    // 512-bit vectors: the frame row's colours, then every column's mixed
    // pixel, then the picture row sixteen pixels at a time, each one its
    // column's colour or mixed pixel, picked by a table.
    void ScaleRowWide(const uint8_t* source, const std::array<uint32_t, 256>& lookup, int left, int right,
                      uint32_t* out);

    // Room after a scratch row for the stores past its end: sixteen pixels.
    static constexpr int kScratchRoom = 16;

    FrameLayout asked_, layout_;  // as given to Prepare, and as used
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<Span> columns_, rows_;           // by frame column and row
    std::vector<int> columnOwner_, rowOwner_;    // the frame column and row each picture pixel begins in
    int widestSpan_ = 0;                         // the most pixels one frame column gives
    bool wholeFactor_ = false;                   // no pixel mixes two frame columns
    std::vector<uint32_t> upper_, lower_;        // scratch rows, a picture row wide
    // For the mixed pixels, by frame column: its colour in the row being
    // scaled, where its mixed pixel lies, and the weights of its own and
    // the next column's colour, four times over (once per channel).
    std::vector<uint32_t> colours_;
    std::vector<int> mixedAt_;
    std::vector<uint16_t> keepWeights_, takeWeights_;
    // For the wide vectors: each column's mixed pixel, and for each sixteen
    // picture pixels the first column they show and, pixel by pixel, the
    // column after it (0 to 15), plus 16 for its mixed pixel.
    std::vector<uint32_t> mixes_;
    std::vector<int> chunkBase_;
    std::vector<uint32_t> chunkPicks_;
    // The colours of every two neighbouring frame pixels at once, by their
    // two bytes, for the lookup they were made from.
    std::vector<uint64_t> pairs_;
    std::array<uint32_t, 256> pairsFor_{};
    bool wideAllowed_ = true;
    bool wide_ = false;  // the wide vectors in use for this layout
};

}  // namespace platform
