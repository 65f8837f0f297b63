/*
 * Plays in a throwaway copy of a data folder: the constructor makes the machine, the copy and the
 * fonts, Open() adds input, display and assets, and the destructor ends them in the reverse order.
 */
#include "tests/support/game_folder.h"

#include <stdlib.h>

#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "play/play_mode.h"
#include "services/report.h"
#include "sound/sound.h"
#include "world/game_assets.h"

namespace fs = std::filesystem;

cGameFolder::cGameFolder(const fs::path& dataFolder) {
    machine.messages.echoToStderr = true;
    machine.Install();
    char pattern[] = "/tmp/kqgame-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::copy(dataFolder, folder_, fs::copy_options::recursive);
    fs::current_path(folder_);
    gSound.soundOff = 1;
    gFonts.raster = &letters_;
    CreateFonts();
}

void cGameFolder::Open(eDisplay display) {
    StartInput();
    EndOnFailure(display == eDisplay::FullScreen ? OpenFullScreenDisplay() : OpenWindowDisplay());
    EndOnFailure(LoadGameAssets());
}

cGameFolder::~cGameFolder() {
    EndLevel();
    FreeGameAssets();
    CloseDisplay();
    EndInput();
    DeleteFonts();
    // Steps out of the copy before deleting it, so the process is not left in a removed working
    // folder.
    fs::current_path("/");
    fs::remove_all(folder_);
    platform::gMachine = platform::Machine{};
}
