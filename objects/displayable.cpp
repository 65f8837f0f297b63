#include "objects/displayable.h"

#include <algorithm>

#include "assets/files.h"
#include "assets/gravity_maps.h"
#include "assets/images.h"
#include "defs/properties.h"
#include "display/blit.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"

namespace {

// s x v as an integer, a half going up. Nearly every picture is shown at
// its own size, where that is v itself as long as v x 256 fits the fixed
// point.
int Scaled(cFixed s, int v) {
    constexpr int kExact = 1 << 22;
    if (s == cFixed(1) && v > -kExact && v < kExact) return v;
    return (s * v).ToInt();
}

// The play field's rectangle of the back buffer, which distortions bend.
constexpr platform::PixelRect kPlayFieldOnScreen{40, 0, 600, 480};

}  // namespace

cDisplayable::cDisplayable(cProperties* definition)
    : type(definition),
      lineShapes(definition ? definition->lines : nullptr),
      circleShapes(definition ? definition->circles : nullptr),
      frameDueTick(ReadTicks()),
      colourMap(definition ? definition->colourMap : nullptr) {}

cDisplayable::~cDisplayable() {
    if (image && surface) surface->MarkDirty(left, top, right, bottom);
    Unlink();
}

void cDisplayable::TellIndex() {
    if (circleIndexSlot < 0) return;
    if (cListIndex* index = cList::IndexOf(Head())) index->Changed(this);
}

// The index keeps whole pixels: a move within the pixel it stood on (an
// object at rest falling a little and landing again) is none to it.
void cDisplayable::SetFixedPosition(cFixed fx, cFixed fy) {
    const int oldX = x, oldY = y;
    cPositionable::SetFixedPosition(fx, fy);
    UpdateBox();
    KeepInside();
    if (x != oldX || y != oldY) TellIndex();
}

void cDisplayable::SetPosition(int newX, int newY) {
    const int oldX = x, oldY = y;
    cPositionable::SetPosition(newX, newY);
    UpdateBox();
    KeepInside();
    if (x != oldX || y != oldY) TellIndex();
}

void cDisplayable::UpdateBox() {
    if (!image) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = x - Scaled(scale, image->originX);
    top = y + Scaled(scale, image->originY);
    right = left + Scaled(scale, bitmap->width) - 1;
    bottom = top - Scaled(scale, bitmap->height) + 1;
}

void cDisplayable::KeepInside() {
    if (!image || !surface) return;
    const int margin = surface->SideMargin();
    const int width = surface->Width();
    if (bitmap->width > width - 2 * margin) return;
    if (left < margin) {
        x += margin - left;
    } else if (right > width - margin) {
        x += (width - margin) - right;
    } else {
        clamped = 0;
        return;
    }
    fixedX = cFixed(x);
    fixedY = cFixed(y);
    UpdateBox();
    clamped = 1;
    TellIndex();
}

void cDisplayable::SetCircleShapes(cList* circles) {
    circleShapes = circles;
    TellIndex();
}

void cDisplayable::SetLineShapes(cList* lines) {
    lineShapes = lines;
    TellIndex();
}

void cDisplayable::SetImage(const cImage* frame) {
    if (frame == image) return;
    image = frame;
    if (frame) {
        bitmap = frame->bitmap;
        frameDueTick = ReadTicks() + frame->delay;
    }
    UpdateBox();
    redraw = 1;
}

void cDisplayable::SetColourMap(const uint8_t* map) {
    if (map == colourMap) return;
    colourMap = map;
    redraw = 1;
}

void cDisplayable::SetAngle(cFixed turn) {
    if (angle == -turn) return;
    angle = -turn;
    redraw = 1;
}

void cDisplayable::SetScale(cFixed factor) {
    if (factor == scale) return;
    scale = factor;
    UpdateBox();
    KeepInside();
    redraw = 1;
}

void cDisplayable::Draw(int clipLeft, int clipTop, int clipRight, int clipBottom) {
    if (!image || !surface) return;
    platform::Surface8& target = surface->Target();
    const int scroll = surface->ScrollPosition();
    const int height = surface->Height();
    const int offsetX = surface->TargetX();
    const int offsetY = surface->TargetY();

    // The part of the (scaled) frame inside the clip rectangle, in pixels
    // from the frame's top-left corner; rows grow downward, world y upward.
    platform::PixelRect source;
    source.left = left < clipLeft ? clipLeft - left : 0;
    source.right = clipRight < right ? clipRight - left + 1 : Scaled(scale, bitmap->width);
    source.top = top > clipTop ? top - clipTop : 0;
    source.bottom = clipBottom > bottom ? top - clipBottom + 1 : Scaled(scale, bitmap->height);

    platform::PixelRect destination;
    destination.left = std::max(left, clipLeft) + offsetX;
    destination.right = destination.left - source.left + source.right;
    destination.top = scroll + offsetY + height - std::min(top, clipTop) - 1;
    destination.bottom = destination.top - source.top + source.bottom;

    const uint8_t* map = image->colourMap ? image->colourMap : colourMap;
    const bool mapped = map && gPlay.windowed == 0;

    if (angle == cFixed() && scale == cFixed(1)) {
        if (mapped) {
            MapCopy(target, destination, bitmap->surface, source, map);
        } else {
            const platform::Surface8& from = GetBlitSource(*bitmap, surface);
            target.CopyKeyed(from, source, destination.left, destination.top, bitmap->colourKey);
        }
        return;
    }
    // Turned or scaled pictures are drawn by the program's own loop, which
    // exists for 8-bit pixels; other depths draw nothing.
    if (gDisplay.bitsPerPixel != 8) return;
    const int centreX = (left + right) / 2 + offsetX;
    const int centreY = offsetY + scroll + height - (top + bottom) / 2 - 1;
    if (mapped)
        RotateScaleMapped(target, destination, bitmap->surface, centreX, centreY, angle, scale, map);
    else
        RotateScale(target, destination, bitmap->surface, centreX, centreY, angle, scale, bitmap->colourKey);
}

platform::PixelRect cDisplayable::DrawDistortion() {
    if (!image || !image->gravityMap || !surface || !gDisplay.backBuffer) return {};
    const cData& map = *image->gravityMap;
    if (map.Size() < 4) return {};
    const uint8_t* bytes = map.Data();
    const int mapWidth = bytes[0] | bytes[1] << 8;
    const int mapHeight = bytes[2] | bytes[3] << 8;
    const int scroll = surface->ScrollPosition();
    const int height = surface->Height();
    return ApplyGravityMap(*gDisplay.backBuffer, kPlayFieldOnScreen, x - mapWidth / 2,
                           scroll + height - mapHeight / 2 - y, bytes, static_cast<size_t>(map.Size()), gDisplay.black);
}
