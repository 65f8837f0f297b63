/*
 * Holds the installed dialog callbacks; a reset leaves both of them empty.
 */
#include "editor/model/dialog_hooks.h"

cDialogHooks gDialogHooks;

void ResetDialogHooks() { gDialogHooks = cDialogHooks{}; }
