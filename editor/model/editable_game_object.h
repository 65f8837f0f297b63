#pragma once
// The handle of a game object: dragging it moves the object, as far as the
// object's own placement rules let it (a picture stays inside the side
// margins of its surface).

#include "editor/model/editable.h"

class cEditableGameObject : public cEditable {
public:
    cEditableGameObject(cList** list, cGameObject* object, int selected);

    // Tries the move on the object and puts it back: true when the object
    // would stand exactly where the move takes it.
    bool CanMoveTargetBy(int dx, int dy) override;
    // Moves the object, files it among its type's lists by where it now is
    // relative to the view, and follows it.
    void MoveTargetBy(int dx, int dy) override;
};
