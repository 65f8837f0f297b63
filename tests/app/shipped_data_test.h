#pragma once
// A test that works in its own copy of the generated data folder: the
// shipped levels, definitions, pictures and sounds.

#include <filesystem>

#include "tests/support/game_test.h"

class ShippedDataTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::copy(KQ_DATA_DIR, TempDir(), std::filesystem::copy_options::recursive);
        std::filesystem::current_path(TempDir());
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        GameTest::TearDown();
    }

private:
    std::filesystem::path previous_;
};
