/*
 * Resets the definitions first, then the sound floor, in one call.
 */
#include "defs/defs_reset.h"

#include "defs/properties.h"
#include "sound/sound_reset.h"

void ResetDefsFloor() {
    ResetDefinitions();
    ResetSoundFloor();
}
