/*
 * Builds marker shapes and, when given a list head, appends them to that list. Spots and circles
 * store their place through SetPosition, which fills the fixed-point pair too; boxes and lines
 * fill only the corners and leave x and y at 0.
 */
#include "core/shapes.h"

cSpot::cSpot(cList** head, int sx, int sy, std::string label) : name(std::move(label)) {
    SetPosition(sx, sy);
    InsertLast(head);
}

cSpot::cSpot(cList** head, const cSpot& other) : name(other.name) {
    SetPosition(other.x, other.y);
    InsertLast(head);
}

cCircle::cCircle(int cx, int cy, int r) : radius(r) { SetPosition(cx, cy); }

cCircle::cCircle(cList** head, int cx, int cy, int r, std::string label) : radius(r), name(std::move(label)) {
    SetPosition(cx, cy);
    InsertLast(head);
}

cCircle::cCircle(cList** head, const cCircle& other) : radius(other.radius), name(other.name) {
    SetPosition(other.x, other.y);
    InsertLast(head);
}

cBox::cBox(cList** head, int x1, int y1, int x2, int y2, std::string label) : name(std::move(label)) {
    SetCorners(x1, y1, x2, y2);
    InsertLast(head);
}

// Stores the corners unchecked; Corners in defs/properties.cpp tests their order first.
void cBox::SetCorners(int x1, int y1, int x2, int y2) {
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
}

cLine::cLine(cList** head, int x1, int y1, int x2, int y2, std::string label) : name(std::move(label)) {
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
    InsertLast(head);
}
