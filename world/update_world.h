#pragma once
// One step of the world: every list of objects updated in its fixed order,
// then the score panels.

#include "core/list.h"

// Updates every object of the list in list order. An object whose update
// says it is done is deleted; one that moved or asked for it is marked for
// redraw on its surface, where it was and where it is.
void UpdateList(cList* first);
void UpdateWorld();
