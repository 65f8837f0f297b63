/*
 * Moves a game object through its handle: a trial move shows whether the object accepts a
 * position, and the real move takes the handle along.
 */
#include "editor/model/editable_game_object.h"

#include "display/surfaces.h"
#include "world/game_object.h"

namespace {

void MarkBox(cGameObject& o) {
    if (o.image && o.surface) o.surface->MarkDirty(o.left, o.top, o.right, o.bottom);
}

}  // namespace

cEditableGameObject::cEditableGameObject(cList** list, cGameObject* target, int selectedFlag)
    : cEditable(list, target, selectedFlag) {}

bool cEditableGameObject::CanMoveTargetBy(int dx, int dy) {
    const int wantX = object->x + dx, wantY = object->y + dy;
    object->SetPosition(wantX, wantY);
    const bool there = object->x == wantX && object->y == wantY;
    // Goes back to the handle's own position, so handle and object must agree before the trial.
    object->SetPosition(x, y);
    return there;
}

void cEditableGameObject::MoveTargetBy(int dx, int dy) {
    // Marked before and after the move, so that both the place left and the place reached are
    // redrawn.
    MarkBox(*object);
    object->SetPosition(object->x + dx, object->y + dy);
    object->Rehome();
    MarkBox(*object);
    SetPosition(object->x, object->y);
}
