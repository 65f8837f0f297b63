#pragma once
// The handle of a turret: it shows the turret's sweep and opens its
// properties.

#include "editor/model/editable_game_object.h"

class cTurret;

class cEditableTurret : public cEditableGameObject {
public:
    cEditableTurret(cList** list, cTurret* turret, int selected);

    // A green line 100 pixels long toward the start of the sweep and a red
    // one toward its end, then the square.
    void DrawHandle() override;
    // Properties.
    void FillContextMenu(cContextMenu& menu) override;
    void ContextCommand(int k) override;

    cTurret* Turret() const;
};
