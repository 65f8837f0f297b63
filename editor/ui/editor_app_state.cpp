/*
 * Holds the shared program state; a reset assigns fresh defaults, "demo" and 0.
 */
#include "editor/ui/editor_app_state.h"

cEditorAppState gEditorApp;

void ResetEditorAppState() { gEditorApp = cEditorAppState{}; }
