#pragma once
// An edit handle: the small marker at the position of a thing the editor
// may touch, which the mouse hits, selects, drags, deletes and asks for a
// context menu. The handle stands for its object (or for one waypoint of
// it) and acts on it; the object refers back to its main handle, the first
// one made for it. A handle owns its children: the waypoint handles of a
// moving structure.
//
// Handles live on their object's surface, in its world coordinates. They
// come and go as the view scrolls; every pointer to one (the object's,
// the dragged handle, the context handle) is cleared when it is deleted.

#include "core/positionable.h"

class cContextMenu;
class cGameObject;

class cEditable : public cPositionable {
public:
    // At the object's position and on its surface, at the front of list.
    cEditable(cList** list, cGameObject* object, int selected);
    // Deletes the children; the object forgets the handle when it is its
    // main handle; it stops being the dragged or the context handle.
    ~cEditable() override;

    // The 5 x 5 square, filled when selected.
    virtual void DrawHandle();
    // Whether the thing it stands for may move by (dx, dy).
    virtual bool CanMoveTargetBy(int dx, int dy);
    virtual void MoveTargetBy(int dx, int dy);
    // Deletes the handle, then what it stands for. The handle is gone
    // afterwards: callers touch nothing of it.
    virtual void DeleteWithTarget();
    // Appends the handle's context commands.
    virtual void FillContextMenu(cContextMenu& menu);
    // Runs context command k (the item id less kFirstContextCommand). May
    // delete the handle.
    virtual void ContextCommand(int k);

    // Its y as the play field's scroll position sees it.
    int PlayFieldY() const;

    cList* children = nullptr;  // owned
    cGameObject* object = nullptr;
    int selected = 0;

protected:
    // At (x, y) on the object's surface: a waypoint's handle.
    cEditable(cList** list, cGameObject* object, int x, int y, int selected);
    void DrawSquare() const;
};
