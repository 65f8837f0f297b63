#pragma once
// Puts the editor into the game: installs the hooks through which objects
// get their edit handles, the handles follow the view, a cut file holds the
// selected objects, and the grid and the handles are drawn on the info
// surface. Until it is installed the game knows no editor.

void InstallEditorModel();
// Deletes every handle and takes the hooks out again, the property
// dialogs' too; the rubber band and the dragged and context handles are
// forgotten.
void UninstallEditorModel();
