#pragma once
// The level view's geometry and scrolling. The view shows the 640 x 480
// picture at 1:1: the play field in x 40..599 between the side panels. A
// client area narrower than the picture scrolls it sideways by sx; the
// play field's scroll position S (the world y of the bottom row, 0..19520)
// is the view's vertical position, which the vertical scroll bar shows as
// 19521 - S (the top of the bar is the top of the level).

#include "editor/model/view_host.h"

class cSurface;

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;
inline constexpr int kSidePanelWidth = 40;
inline constexpr int kScrollBarOrigin = 19521;
inline constexpr int kLevelHeight = 20000;

// A point in world coordinates of one layer (y upward).
struct cLevelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const cLevelPoint&, const cLevelPoint&) = default;
};

// What the status bar says when Home or End does nothing.
inline constexpr const char* kHomeEndRefusal =
    "Home and End do not scroll away from a selection: click an empty spot to clear it first";

enum class eScrollKey { Up, Down, PageUp, PageDown, Left, Right, Home, End };

class cLevelView {
public:
    explicit cLevelView(cViewHost& host);

    // A client point on a layer: x clamped to the play field's columns,
    // y to the picture's rows.
    cLevelPoint ToLevel(cWindowPoint p, const cSurface* surface) const;
    // A layer's point in the client area, clamped to the picture.
    cWindowPoint FromLevel(cLevelPoint p, const cSurface* surface) const;

    // Shows the level with its bottom row at y (clamped to 0..19520) and
    // the picture shifted left by x (as far as the client width needs):
    // the handles follow, the picture and the scroll bars are shown again
    // and the pointer is reported at the new position.
    void ScrollTo(int x, int y);
    // Up and Down 20, Page Up and Page Down 100, Left and Right 20 pixels;
    // Home the bottom, End the top of the level, both only while nothing
    // is selected and no rubber band is out.
    void ScrollKey(eScrollKey key);
    // A step of the vertical scroll bar, with the position the bar had
    // before the step: the play field follows the bar one step behind and
    // settles at the end-of-scroll step.
    void ScrollBarStep(int verticalPosition);
    // The horizontal scroll bar moved to x.
    void SetHorizontalScroll(int x);
    // The client area's size; sx stays within what it needs.
    void SetClientSize(int width, int height);
    // The first showing: the bottom of the level.
    void InitialUpdate();

    int HorizontalScroll() const { return sx_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // S.
    int ScrollPosition() const;
    cViewHost& Host() const { return host_; }

private:
    int MaxHorizontalScroll() const;

    cViewHost& host_;
    int sx_ = 0;
    int clientWidth_ = kPictureWidth;
    int clientHeight_ = kPictureHeight;
};
