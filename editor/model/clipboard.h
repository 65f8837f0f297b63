#pragma once
// The editor's clipboard: a cut file (a level file that holds the selected
// objects and the scroll positions they were copied at) in the temporary
// folder, gSettings.clipboardFile. A paste puts the objects back where they
// were on the screen: shifted by how far their layer has scrolled since
// the copy.

// The selected objects into the clipboard file. A file that cannot be
// written is the warning "Unable to save level %s" and the answer false.
bool CopySelection();
// Clears the selection and adds the clipboard's objects, selected; every
// surface is drawn again. A file that cannot be read is the fatal error
// "Unable to load level %s".
void PasteClipboard();
// Whether the clipboard file can be opened for reading.
bool CanPaste();
