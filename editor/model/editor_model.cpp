#include "editor/model/editor_model.h"

#include "play/editor_hooks.h"

void InstallEditorModel() {}

void UninstallEditorModel() { ResetEditorHooks(); }
