#pragma once
// An object that shows one frame of its type, with an optional colour map,
// rotation and scale. Its bounding box follows position, frame and scale;
// it keeps itself inside the side margins of its surface and draws itself
// into the tiles its surface asks for.

#include <cstdint>

#include "core/fixed.h"
#include "core/positionable.h"
#include "platform/surface8.h"

class cBMP;
class cImage;
class cProperties;

class cDisplayable : public cXPositionable {
public:
    // type may be none (texts, icons, controllers). Position (0, 0).
    explicit cDisplayable(cProperties* type);
    // Marks the box for redraw when an image is shown, and leaves its list
    // while it is still a displayable, which the index of the list needs.
    ~cDisplayable() override;
    // Both: the position as cPositionable sets it, then UpdateBox, then
    // KeepInside. The position changes only through them and KeepInside,
    // which tell the index of the object's list (if it keeps one).
    void SetFixedPosition(cFixed fx, cFixed fy) override;
    void SetPosition(int x, int y) override;

    void UpdateBox();
    void KeepInside();
    // The circles and lines in use, which the index of the object's list
    // keeps.
    void SetCircleShapes(cList* circles);
    void SetLineShapes(cList* lines);
    void SetImage(const cImage* frame);
    void SetColourMap(const uint8_t* map);
    // Stored negated.
    void SetAngle(cFixed angle);
    void SetScale(cFixed scale);
    // Draws the part inside the world rectangle (top >= bottom), which lies
    // inside the box, onto the object's surface.
    void Draw(int clipLeft, int clipTop, int clipRight, int clipBottom);
    // Applies the frame's gravity map to the display's back buffer, centred
    // on the object's position; returns the part of the back buffer it may
    // have changed (empty when none).
    platform::PixelRect DrawDistortion();

    cProperties* type;
    cList* lineShapes = nullptr;    // cLine in use; changed through SetLineShapes
    cList* circleShapes = nullptr;  // cCircle in use; changed through SetCircleShapes
    const cImage* image = nullptr;
    int32_t frameDueTick;
    // The number the circle index of its list gave it, or -1.
    int32_t circleIndexSlot = -1;
    cBMP* bitmap = nullptr;
    const uint8_t* colourMap = nullptr;
    int32_t clamped = 0;
    int32_t redraw = 1;
    cFixed angle;
    cFixed scale = 1;

private:
    // What the index of the object's list keeps of it changed.
    void TellIndex();
};

// Asks for the memory of the object after this one in its list (its links
// and its box), which a pass over the list reads next: in a big level the
// objects near the view lie far apart, and the wait overlaps the work on
// this one.
inline void PrefetchNextInList(const cList* node) {
    if (const cList* next = node->Next()) {
        __builtin_prefetch(next);
        __builtin_prefetch(&static_cast<const cDisplayable*>(next)->bottom);
    }
}
