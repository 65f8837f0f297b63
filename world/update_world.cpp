/*
 * Runs one step over the object lists. UpdateList calls each object's Update, whose result decides
 * between keeping the object, with its old and new boxes marked for redraw when needed, and
 * deleting it. The structure list comes before the hazard list, so a structure broken by a hazard
 * ends in the next step.
 */
#include "world/update_world.h"

#include "display/surfaces.h"
#include "objects/animatable.h"
#include "services/play_state.h"
#include "world/bubble.h"
#include "world/scores.h"

namespace {

bool BoxChanged(const cDisplayable& o, int left, int top, int right, int bottom) {
    return o.left != left || o.top != top || o.right != right || o.bottom != bottom;
}

}  // namespace

void UpdateList(cList* first) {
    for (cList* node = first; node;) {
        auto* o = static_cast<cAnimatable*>(node);
        PrefetchNextInList(node);  // an update may still move it
        const int left = o->left, top = o->top, right = o->right, bottom = o->bottom;
        const int keep = o->Update();
        // This must also come before the delete below, which frees the node.
        cList* next = node->Next();  // an update may move the object within its list
        cSurface* surface = o->surface;
        if (keep) {
            if (o->redraw || BoxChanged(*o, left, top, right, bottom)) {
                o->redraw = 0;
                if (surface) {
                    surface->MarkDirty(left, top, right, bottom);
                    surface->MarkDirty(o->left, o->top, o->right, o->bottom);
                }
            }
        } else {
            if (surface && BoxChanged(*o, left, top, right, bottom)) surface->MarkDirty(left, top, right, bottom);
            delete o;
        }
        node = next;
    }
}

void UpdateWorld() {
    FreeBubbleTick();
    // The heads are copied before the first list runs, so a weapon put at the front of the hazard
    // list during this step gets its first update in the next one.
    for (cList* list : {gLists.background1, gLists.background2, gLists.scenery1, gLists.scenery2, gLists.scenery3,
                        gLists.structure, gLists.stairs, gLists.bubble, gLists.bonus, gLists.hazard,
                        gLists.quorvane, gLists.parts, gLists.effect, gLists.player})
        UpdateList(list);
    UpdateScorePanels();
}
