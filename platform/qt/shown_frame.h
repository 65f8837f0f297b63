#pragma once
// The frame a window shows, kept so that the window can paint any part of
// it again, and what each new frame changed in it: only that is converted
// and painted, so a still picture costs nothing and a walking character
// only its own few rows.

#include <QRect>

#include <span>
#include <vector>

#include "platform/surface8.h"

namespace platform {

class ShownFrame {
public:
    // A frame is compared in bands of rows, and each band in pieces of
    // columns; the changed pieces of a band make its changed areas.
    static constexpr int kBandRows = 16;
    static constexpr int kPieceColumns = 32;

    // Takes the frame over and returns the areas (in frame coordinates) in
    // which it differs from the last one: none for the same picture, the
    // whole frame for the first one or one of another size. Valid until
    // the next call. Allocates only when the frame's size changes.
    std::span<const QRect> Take(const Surface8& frame);
    // The next frame counts as changed everywhere.
    void Forget() { held_ = false; }

    bool HasFrame() const { return held_; }
    const Surface8& Frame() const { return frame_; }

private:
    // The changed pixels of one piece of the band being compared, from
    // left to right and top to bottom (inclusive); top < 0: none.
    struct Piece {
        int left = 0, right = 0, top = -1, bottom = -1;
    };
    void AddBandAreas();

    Surface8 frame_;
    bool held_ = false;
    std::vector<QRect> changes_;
    std::vector<Piece> pieces_;
    // The areas of the band above and of this one, by their place in changes_.
    std::vector<size_t> above_, here_;
};

}  // namespace platform
