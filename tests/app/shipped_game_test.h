#pragma once
// A test that plays the game's own generated data: the data folder copied
// to a folder of the test's own, which becomes the working folder, and text
// drawn by the block rasteriser.

#include <filesystem>

#include "display/fonts.h"
#include "platform/headless/block_text_raster.h"
#include "tests/support/game_test.h"

class ShippedGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::copy(KQ_DATA_DIR, TempDir() / "data", std::filesystem::copy_options::recursive);
        std::filesystem::current_path(TempDir() / "data");
        gFonts.raster = &letters_;
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        GameTest::TearDown();
    }

private:
    platform::BlockTextRaster letters_;
    std::filesystem::path previous_;
};
