/*
 * Resets nothing of its own: the call goes straight to the display's reset.
 */
#include "objects/objects_reset.h"

#include "display/display_reset.h"

void ResetObjectsFloor() {
    ResetDisplayFloor();
}
