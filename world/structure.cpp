/*
 * Provides the level's solid pieces and the contact rule that stops movers at them. A structure
 * lives until its top falls below the view. The filter returns 1 when it has put a mover back and
 * 0 when the contact does not block.
 */
#include "world/structure.h"

#include "core/shapes.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/play_state.h"

cStructure::cStructure(int sx, int sy, cProperties* definition, const char* label) : cGameObject(definition) {
    InsertLast(&gLists.structure);
    cList::DeleteAll(frameQueue);
    PlayNamedSequence(label, 1);
    SetPosition(sx, sy);
    // Without this property a structure lets everything through, since the default is 0.
    impenetrable = FindBool(definition ? definition->properties : nullptr, "*INPENETRABLE", 0);
}

cStructure::~cStructure() = default;

int cStructure::Update() {
    const int keep = cGameObject::Update();
    if (!keep) return 0;
    // The view never returns downward during play.
    if (surface && top < surface->ScrollPosition()) return 0;
    return 1;
}

int ImpenetrableFilter(cMovable* mover, cMovable* other, const cCircle&, const cCircle&) {
    auto* m = static_cast<cGameObject*>(mover);
    const auto* structure = static_cast<const cStructure*>(other);
    if (!structure->impenetrable || !m->influencedByImpenetrable) return 0;
    cFixed fx = m->fixedX, fy = m->fixedY;
    // Equal x counts as left: the mover is pushed 5 pixels that way.
    if (m->x == m->previousX && m->y == m->previousY) {
        // It did not move, so it cannot be put back: push it out sideways.
        fx = m->x > structure->x ? fx + cFixed(5) : fx - cFixed(5);
    } else {
        // Each axis is undone only if it changed, so a mover falling straight down keeps its
        // sideways speed.
        if (m->x != m->previousX) {
            fx = cFixed(m->previousX);
            m->speedX = m->Bounced(m->speedX);
        }
        if (!m->fallsThroughImpenetrable) {
            if (m->y != m->previousY) {
                fy = cFixed(m->previousY);
                m->speedY = cFixed();
            }
        } else if (m->y > m->previousY) {
            // Such a mover is stopped only while rising: from 100 to 104 it returns to 100, but
            // from 100 to 96 it goes on falling.
            fy = cFixed(m->previousY);
            m->speedY = cFixed();
        }
    }
    m->SetFixedPosition(fx, fy);
    return 1;
}
