/*
 * Ties an editor handle to its game object and draws its marker. The constructor puts the handle
 * on the object's surface and in the caller's list, and the destructor clears the pointers that
 * the object and gHandles may hold to it. The virtual methods here are defaults that allow a move
 * but do nothing for it and offer no menu commands.
 */
#include "editor/model/editable.h"

#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "world/game_object.h"

cEditable::cEditable(cList** list, cGameObject* target, int selectedFlag)
    : cEditable(list, target, target->x, target->y, selectedFlag) {}

cEditable::cEditable(cList** list, cGameObject* target, int hx, int hy, int selectedFlag)
    : object(target), selected(selectedFlag) {
    SetPosition(hx, hy);
    surface = target->surface;
    InsertFirst(list);
    if (!target->editorHandle) target->editorHandle = this;
}

cEditable::~cEditable() {
    cList::DeleteAll(children);
    // Another handle of the same object may be its main one, and that link must stay.
    if (object && object->editorHandle == this) object->editorHandle = nullptr;
    if (gHandles.dragged == this) gHandles.dragged = nullptr;
    if (gHandles.context == this) gHandles.context = nullptr;
}

void cEditable::DrawHandle() { DrawSquare(); }

bool cEditable::CanMoveTargetBy(int, int) { return true; }

void cEditable::MoveTargetBy(int, int) {}

void cEditable::DeleteWithTarget() {
    // Kept in a local because the member dies with the handle, which goes first: its destructor
    // still reads the object.
    cGameObject* target = object;
    delete this;
    delete target;
}

void cEditable::FillContextMenu(cContextMenu&) {}

void cEditable::ContextCommand(int) {}

int cEditable::PlayFieldY() const {
    const int field = gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0;
    const int own = surface ? surface->ScrollPosition() : 0;
    // With y 100, the play field at 500 and the own surface at 200 this gives 400; on the play
    // field itself it is y.
    return y + field - own;
}

void cEditable::DrawSquare() const {
    if (!surface) return;
    const int scroll = surface->ScrollPosition();
    // A selected object is outlined too, one pixel outside its picture,
    // so that what a drag will move is plain to see.
    if (selected && object && object->editorHandle == this && object->image && object->left < object->right)
        Rectangle(scroll, object->left - 1, object->top + 1, object->right + 1, object->bottom - 1, gDisplay.yellow);
    if (selected)
        FillRectangle(scroll, x - 2, y - 2, x + 2, y + 2, gDisplay.green);
    else
        Rectangle(scroll, x - 2, y - 2, x + 2, y + 2, gDisplay.green);
}
