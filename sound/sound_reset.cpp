/*
 * Resets sound, including its sound-off flag, then music, then the assets floor.
 */
#include "sound/sound_reset.h"

#include "assets/assets_reset.h"
#include "sound/music.h"
#include "sound/sound.h"

void ResetSoundFloor() {
    ResetSound();
    ResetMusic();
    ResetAssetsFloor();
}
