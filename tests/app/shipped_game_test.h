#pragma once
// A test that plays the game's own generated data: a copy of the data
// folder to work in (ShippedDataTest), and text drawn by the block
// rasteriser.

#include "display/fonts.h"
#include "platform/headless/block_text_raster.h"
#include "tests/app/shipped_data_test.h"

class ShippedGameTest : public ShippedDataTest {
protected:
    void SetUp() override {
        ShippedDataTest::SetUp();
        gFonts.raster = &letters_;
    }

private:
    platform::BlockTextRaster letters_;
};
