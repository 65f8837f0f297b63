/*
 * Draws grey rows and columns over the visible part of the play field, in level coordinates, so
 * the lines keep their place in the level while the view scrolls.
 */
#include "editor/model/grid.h"

#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "services/settings.h"

namespace {

constexpr int kRowStep = kGridRowStep;
constexpr int kFirstColumn = 20;
constexpr int kColumnStep = kGridColumnStep;

}  // namespace

void DrawGrid() {
    cSurface* info = gSurfaces.info;
    const cSurface* field = gSurfaces.playField;
    if (!gSettings.grid || !info || !field) return;
    BeginPrimitives({&info->Target(), info->TargetX(), info->TargetY(), info->Width(), info->Height()});
    const int s = field->ScrollPosition(), width = field->Width(), height = field->Height();
    // Starts at the multiple of the step at or below the scroll position: with a scroll of 100 the
    // rows are 90, 120, 150 and so on.
    for (int y = s - s % kRowStep; y < s + height; y += kRowStep) HLine(s, 0, y, width - 1, gDisplay.grey);
    for (int x = kFirstColumn; x < width; x += kColumnStep) VLine(s, x, s, s + height - 1, gDisplay.grey);
    EndPrimitives();
}
