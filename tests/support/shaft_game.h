#pragma once
// A game in an empty shaft on the fixture data folder, for tests that run
// the play loop with players: they enter in bubbles rising out of the
// water. Start writes the folder, works in it and loads the level; End
// puts everything back, the working folder too.

#include <filesystem>
#include <fstream>

#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "platform/headless/block_text_raster.h"
#include "play/play_mode.h"
#include "services/play_state.h"
#include "tests/support/fixture_data.h"
#include "tests/support/game_test.h"
#include "world/bubble.h"

class cShaftGame {
public:
    static constexpr const char* kLevel = "shaft.kql";

    void Start(const std::filesystem::path& folder) {
        previous_ = std::filesystem::current_path();
        WriteFixtureDataFolder(folder);
        AddFixturePlayers(folder);
        std::ofstream(folder / kLevel) << "TYPE=KROMBIT LEVEL;VERSION=3;\n";
        std::filesystem::current_path(folder);
        gFonts.raster = &letters_;
        CreateFonts();
        StartInput();
        gPlay.windowed = 0;
        EXPECT_TRUE(Succeeded(OpenFullScreenDisplay()));
        EXPECT_TRUE(Succeeded(LoadGameAssets()));
        StartLevel();
        EXPECT_TRUE(Succeeded(LoadLevelFile(kLevel, 0)));
        ResetBubbleSpawner();
        started_ = true;
    }
    void End() {
        if (!started_) return;
        started_ = false;
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        EndInput();
        DeleteFonts();
        gPlayMode = cPlayMode{};
        std::filesystem::current_path(previous_);
    }

private:
    platform::BlockTextRaster letters_;
    std::filesystem::path previous_;
    bool started_ = false;
};
