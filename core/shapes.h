#pragma once
// The small marker shapes of object type definitions: offsets from an
// object's hot spot, x to the right and y downward like image rows, so a
// shape point (sx, sy) lies at world (x + sx, y - sy).

#include <string>
#include <utility>

#include "core/list.h"
#include "core/positionable.h"

// A named point: SPOT entries, link offsets.
class cSpot : public cPositionable {
public:
    // Not in any list (a member of another object).
    cSpot() = default;
    // Appended to the list whose head is given.
    cSpot(cList** head, int x, int y, std::string name = {});
    // A copy of another spot, appended to the list whose head is given.
    cSpot(cList** head, const cSpot& other);

    std::string name;  // the label current when the entry was read
};

// RADIUS r (centre 0, 0) and CIRCLE x,y,r.
class cCircle : public cPositionable {
public:
    // Not in any list.
    cCircle(int x, int y, int radius);
    cCircle(cList** head, int x, int y, int radius, std::string name = {});
    cCircle(cList** head, const cCircle& other);

    int radius = 0;
    std::string name;
};

// BOX x1,y1,x2,y2: left, top, right, bottom hold x1, y1, x2, y2 in that
// order; the definition requires x1 <= x2 and y1 <= y2, so in shape
// coordinates (y downward) top is the upper edge.
class cBox : public cXPositionable {
public:
    // Not in any list (a member of another object), all corners 0.
    cBox() = default;
    cBox(cList** head, int x1, int y1, int x2, int y2, std::string name = {});

    void SetCorners(int x1, int y1, int x2, int y2);

    std::string name;
};

// LINE x1,y1,x2,y2: the segment from (left, top) to (right, bottom).
class cLine : public cXPositionable {
public:
    cLine(cList** head, int x1, int y1, int x2, int y2, std::string name = {});

    std::string name;
};
