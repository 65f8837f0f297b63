/*
 * Deletes the handles while their list is still known, then clears the hooks.
 */
#include "services/editor_hooks.h"

cEditorHooks gEditorHooks;

void DeleteAllHandles() { cList::DeleteAll(gEditorHooks.handles); }

void ResetEditorHooks() {
    DeleteAllHandles();
    gEditorHooks = cEditorHooks{};
}
