#include "sound/music.h"

#include <string>

#include "platform/platform.h"

cMusicState gMusic;

namespace {

// A machine without a music device behaves like one that cannot open the
// file: music goes off for the run.
platform::Music* Device() { return platform::gMachine.music; }

}  // namespace

void ResetMusic() { gMusic = cMusicState{}; }

void CloseAllMusic() {
    if (gMusic.musicOff) return;
    if (platform::Music* music = Device()) music->CloseAll();
    gMusic.open = false;
}

void CloseMusic() {
    if (gMusic.musicOff) return;
    if (platform::Music* music = Device()) music->Close();
    gMusic.open = false;
}

void PlayMusic(const char* name, bool repeat) {
    if (gMusic.musicOff) return;
    CloseMusic();
    const std::string path = std::string(name) + ".MID";
    platform::Music* music = Device();
    if (!music || !music->Open(path.c_str())) {
        gMusic.musicOff = 1;
        return;
    }
    gMusic.open = true;
    gMusic.repeat = repeat;
    music->PlayFromStart();
}

void ReplayMusic() {
    if (gMusic.musicOff || !gMusic.open || !gMusic.repeat) return;
    if (platform::Music* music = Device()) music->PlayFromStart();
}
