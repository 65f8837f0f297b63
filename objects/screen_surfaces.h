#pragma once
// The surfaces of the screen as the game fills them: each repaints its marked
// tiles and then draws the objects of its lists over them, later lists over
// earlier ones. The tiles, scrolling and copying are the plain surface's.

#include "core/list.h"
#include "display/surfaces.h"

// A surface that draws displayable objects.
class cObjectSurface : public cSurface {
public:
    using cSurface::cSurface;

protected:
    // Draws every object of the list once per run of marked tiles it covers.
    void DrawObjects(cList* first);
};

// The surfaces of the screen, in the order the frame draws them. Each Draw
// repaints its marked tiles, then draws its lists in a fixed order, later
// lists over earlier ones.

// Background: 560 wide, scrolls at 0.7 of the play field's speed.
class cBackSurface : public cObjectSurface {
public:
    cBackSurface();
    void Draw() override;
};

// The play field: the level, drawn over the background with a transparent colour.
class cGameSurface : public cObjectSurface {
public:
    explicit cGameSurface(uint8_t transparent);
    void Draw() override;

private:
    uint8_t transparent_;
};

// Background and play field in one pass, for "No Parallax".
class cNonParallaxSurface : public cObjectSurface {
public:
    cNonParallaxSurface();
    void Draw() override;
};

// The side panels: a picture, their icons and their texts.
class cLeftSurface : public cObjectSurface {
public:
    cLeftSurface();
    void Draw() override;
};

class cRightSurface : public cObjectSurface {
public:
    cRightSurface();
    void Draw() override;
};

// The editor's and the debug overlay; the frame draws on it directly.
class cInfoSurface : public cObjectSurface {
public:
    cInfoSurface();
    void Draw() override {}
};
