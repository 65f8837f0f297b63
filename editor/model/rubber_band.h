#pragma once
// The rubber band: a rectangle pulled open from an empty spot of the view
// that, let go, flips the selection of every handle inside it (edges
// included). It is held twice, once in play-field coordinates and once in
// background coordinates (the same screen rectangle with the background's
// scroll position), so that it reaches the handles of both layers.

struct cBandRectangle {
    int fixedX = 0, fixedY = 0;  // where it was pulled from
    int freeX = 0, freeY = 0;    // where the pointer is
};

struct cRubberBand {
    int active = 0;
    cBandRectangle playField;
    cBandRectangle background;
};
extern cRubberBand gRubberBand;
void ResetRubberBand();

// Both take a point in play-field coordinates.
void BeginRubberBand(int x, int y);
void ExtendRubberBand(int x, int y);
// Flips the handles inside and puts the band away.
void EndRubberBand();

// The outlines of the band on the shown layers: white on the play field,
// light blue on the background. Drawn by DrawHandles.
void DrawRubberBand();
