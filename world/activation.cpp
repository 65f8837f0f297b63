/*
 * For each table row that is not shared and has a surface, rehomes the active objects first, then
 * takes objects off the front of both waiting lists until one is out of reach.
 */
#include "world/activation.h"

#include "display/surfaces.h"
#include "world/game_object.h"
#include "world/type_table.h"

void ActivationPass() {
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row) {
        if (row->shared) continue;
        const cSurface* view = *row->surface;
        if (!view) continue;
        const int s = view->ScrollPosition(), h = view->Height();
        RehomeActiveObjects(*row);
        // The waiting lists are ordered, so only their fronts can have come
        // near the view.
        while (cList* front = *row->aboveViewList) {
            if (static_cast<cGameObject*>(front)->bottom >= s + h) break;
            static_cast<cGameObject*>(front)->Rehome();
            // An object that Rehome leaves at the front must end the loop, which would otherwise
            // test it forever.
            if (*row->aboveViewList == front) break;
        }
        while (cList* front = *row->belowViewList) {
            if (static_cast<cGameObject*>(front)->top < s) break;
            static_cast<cGameObject*>(front)->Rehome();
            if (*row->belowViewList == front) break;
        }
    }
}
