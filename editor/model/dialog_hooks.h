#pragma once
// The property dialogs that a handle's context menu opens. They are
// windows, which this library does not know: the editor's windows install
// them. While one is absent its Properties command does nothing.

#include <functional>

class cMovingStructure;
class cTurret;

struct cDialogHooks {
    // "Properties of Moving Structure": edits the structure's speed.
    std::function<void(cMovingStructure&)> movingStructureProperties;
    // "Properties of Turret": edits the turret's sweep, speed, delay, armour.
    std::function<void(cTurret&)> turretProperties;
};
extern cDialogHooks gDialogHooks;

void ResetDialogHooks();
