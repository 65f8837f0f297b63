/*
 * Walks the object lists and draws outlines between one BeginPrimitives and one EndPrimitives. The
 * lists named by the type table go first and the player list last. For an object with a type, the
 * shapes of that type come first, then the circles and lines it holds itself, then a dot at its
 * position.
 */
#include "play/debug_outlines.h"

#include "core/shapes.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "objects/displayable.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/type_table.h"

namespace {

// A 3 x 3 square centred on a world point.
void Dot(int scroll, int x, int y, uint8_t colour) { FillRectangle(scroll, x - 1, y + 1, x + 1, y - 1, colour); }

// Shape offsets run with y downward from the object's hot spot.
void DrawTypeShapes(const cDisplayable& o, int scroll) {
    const cProperties& type = *o.type;
    const int x = o.x, y = o.y;
    const cBox& b = type.boundingBox;
    // World y grows upward, so a downward offset is subtracted: with the object at y 100, a box
    // top of -10 lands at 110.
    Rectangle(scroll, x + b.left, y - b.top, x + b.right, y - b.bottom, gDisplay.yellow);
    for (cList* n = type.boxes; n; n = n->Next()) {
        auto* box = static_cast<cBox*>(n);
        Rectangle(scroll, x + box->left, y - box->top, x + box->right, y - box->bottom, gDisplay.grey);
    }
    for (cList* n = type.lines; n; n = n->Next()) {
        auto* line = static_cast<cLine*>(n);
        Line(scroll, x + line->left, y - line->top, x + line->right, y - line->bottom, gDisplay.grey);
    }
    for (cList* n = type.circles; n; n = n->Next()) {
        auto* circle = static_cast<cCircle*>(n);
        Circle(scroll, x + circle->x, y - circle->y, circle->radius, gDisplay.grey);
    }
    for (cList* n = type.spots; n; n = n->Next()) {
        auto* spot = static_cast<cSpot*>(n);
        Dot(scroll, x + spot->x, y - spot->y, gDisplay.grey);
    }
}

void DrawObjectOutlines(cList* first) {
    for (cList* node = first; node; node = node->Next()) {
        auto* o = static_cast<cDisplayable*>(node);
        const cSurface* surface = o->surface;
        // The scroll position is read from the object's own surface, so an object without one
        // cannot be placed.
        if (!surface) continue;
        // An area the editor hides shows no outlines either.
        if (gPlay.notPlaying && !gSettings.noParallax) {
            // Reached only while not playing and with parallax on; objects on other surfaces pass
            // both tests.
            if (surface == gSurfaces.background && !gSettings.backgroundArea) continue;
            if (surface == gSurfaces.playField && !gSettings.gameArea) continue;
        }
        const int scroll = surface->ScrollPosition();
        // Without a type, the object's own circles and lines are skipped too and just the red dot
        // is drawn.
        if (o->type) {
            DrawTypeShapes(*o, scroll);
            for (cList* n = o->circleShapes; n; n = n->Next()) {
                auto* circle = static_cast<cCircle*>(n);
                Circle(scroll, o->x + circle->x, o->y - circle->y, circle->radius, gDisplay.white);
            }
            for (cList* n = o->lineShapes; n; n = n->Next()) {
                auto* line = static_cast<cLine*>(n);
                Line(scroll, o->x + line->left, o->y - line->top, o->x + line->right, o->y - line->bottom,
                     gDisplay.white);
            }
        }
        Dot(scroll, o->x, o->y, gDisplay.red);
    }
}

}  // namespace

void DrawDebugOutlines() {
    cSurface* info = gSurfaces.info;
    // Leaving before BeginPrimitives keeps the begin and end calls paired.
    if (!info) return;
    BeginPrimitives({&info->Target(), info->TargetX(), info->TargetY(), info->Width(), info->Height()});
    // The table ends at the row whose typeName is null; rows marked shared are passed over.
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        if (!row->shared) DrawObjectOutlines(*row->activeList);
    DrawObjectOutlines(gLists.player);
    EndPrimitives();
}
