#pragma once
// The editor's clipboard: a cut file (a level file that holds the selected
// objects and the scroll positions they were copied at) in the temporary
// folder, gSettings.clipboardFile. A paste puts the objects back where they
// were on the screen: shifted by how far their layer has scrolled since
// the copy.

#include "services/status.h"

// The selected objects into the clipboard file. A file that cannot be
// written is the warning "Unable to save level %s" and the answer false.
bool CopySelection();
// Clears the selection and adds the clipboard's objects, selected; every
// surface is drawn again. A clipboard file that cannot be read is the
// failure of cLevelRecords::ReadFile ("Unable to load level %s", or what is
// wrong inside it), and then the level and its selection stay as they were.
cStatus PasteClipboard();
// Whether the clipboard file can be opened for reading.
bool CanPaste();
