#pragma once
// The game's own data, loaded once for a benchmark: the generated pictures
// and WATER.KQS copied to a fresh folder (the archives are built there on
// the first load), a display in memory, sound off, the assets loaded and a
// level started.

#include <unistd.h>

#include <filesystem>

#include "core/random.h"
#include "display/display_device.h"
#include "platform/headless/headless.h"
#include "play/play_mode.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/sound.h"

struct cShippedGame {
    platform::HeadlessMachine machine;
    std::filesystem::path folder;

    cShippedGame() {
        machine.messages.echoToStderr = true;
        machine.Install();
        ResetSettings();
        ResetSound();
        gSound.soundOff = 1;
        kq::ResetRandom();
        char pattern[] = "/tmp/kqbench-XXXXXX";
        folder = mkdtemp(pattern);
        for (const char* item : {"WATER.KQS", "KROMBIT.PAL", "Bmp", "Wav", "demo.kql", "easy.kql", "tower.kql"})
            std::filesystem::copy(std::filesystem::path(KQ_DATA_DIR) / item, folder / item,
                                  std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder);
        EndOnFailure(OpenWindowDisplay());
        EndOnFailure(LoadGameAssets());
        StartLevel();
    }
    ~cShippedGame() {
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        std::filesystem::current_path("/");
        std::filesystem::remove_all(folder);
        platform::gMachine = platform::Machine{};
    }
};
