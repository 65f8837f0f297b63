#pragma once
// What the game knows of the level editor. The editor marks the objects it
// may touch with edit handles; the game keeps their list, empties it when
// play starts and when every object goes, and calls back into the editor
// through these hooks. Without an editor every hook is absent, no object
// gets a handle and the list stays empty.

#include "core/list.h"

class cEditable;
class cGameObject;

// The kinds of handle an object asks for: most objects get a plain one;
// moving structures add one per waypoint; turrets show their sweep.
enum class eHandleKind { GameObject, MovingStructure, Turret };

struct cEditorHooks {
    // The top-level edit handles (cEditable); each owns its children.
    cList* handles = nullptr;

    // Makes the object's handle and, for a moving structure, its waypoint
    // handles; answers the main handle.
    cEditable* (*createHandle)(cGameObject& object, eHandleKind kind, int selected) = nullptr;
    // Gives every object near the view a handle (after a load, a scroll, a
    // new object) and drops the handles that left it.
    void (*rebuildHandles)() = nullptr;
    // The object is being deleted while it still has a handle: the handle
    // (and its children) must go with it, or it would point at nothing.
    void (*objectGone)(cGameObject& object) = nullptr;
    // Whether the object's handle is selected: a cut file holds only those.
    bool (*isSelected)(const cGameObject& object) = nullptr;
    // Draw onto the info surface while the frame is composed: the grid
    // before the debug outlines, the handles and the rubber band after them.
    void (*drawGrid)() = nullptr;
    void (*drawHandles)() = nullptr;
};
extern cEditorHooks gEditorHooks;

// Deletes every edit handle (and so their children). The objects stay.
void DeleteAllHandles();

// Forgets the hooks and the handles; tests call it.
void ResetEditorHooks();
