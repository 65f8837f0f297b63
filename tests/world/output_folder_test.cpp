/*
 * Checks that built archives and screenshots go to the output folder and not to the current
 * directory. SetUp makes the data folder current and names a second folder in gOutputFolder, so a
 * file written under a bare name would turn up in the wrong place. The test loads the assets,
 * takes a screenshot, then frees and loads the assets again.
 */
#include "assets/output_folder.h"

#include <filesystem>

#include "assets/files.h"
#include "display/display_device.h"
#include "display/screenshot.h"
#include "services/play_state.h"
#include "tests/support/fixture_data.h"
#include "tests/support/game_test.h"
#include "world/game_assets.h"

namespace fs = std::filesystem;

namespace {

class OutputFolderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = fs::current_path();
        WriteFixtureDataFolder(TempDir() / "data");
        fs::create_directory(TempDir() / "out");
        fs::current_path(TempDir() / "data");
        gOutputFolder.path = (TempDir() / "out").string() + "/";
    }
    void TearDown() override {
        FreeGameAssets();
        CloseDisplay();
        // The current directory belongs to the whole process, so later tests need the old one
        // back.
        fs::current_path(previous_);
        GameTest::TearDown();
    }
    fs::path previous_;
};

constexpr const char* kArchives[] = {"Gravity.dat", "Wave.dat", "CMaps.dat", "Bitmaps.dat"};

}  // namespace

TEST_F(OutputFolderTest, ArchivesAndScreenshotsAreWrittenAndReadThere) {
    gPlay.windowed = 0;
    ASSERT_TRUE(Succeeded(OpenFullScreenDisplay()));
    ASSERT_TRUE(Succeeded(LoadGameAssets()));
    for (const char* archive : kArchives) {
        EXPECT_TRUE(fs::exists(TempDir() / "out" / archive)) << archive;
        EXPECT_FALSE(fs::exists(TempDir() / "data" / archive)) << archive;
    }
    TakeScreenshot();
    EXPECT_TRUE(fs::exists(TempDir() / "out" / "screen001.bmp"));
    EXPECT_FALSE(fs::exists(TempDir() / "data" / "screen001.bmp"));

    // A second start reads what the first one built.
    FreeGameAssets();
    const auto built = fs::last_write_time(TempDir() / "out" / "Bitmaps.dat");
    ASSERT_TRUE(Succeeded(LoadGameAssets()));
    // An unchanged write time shows that the second load read the archive and did not build it
    // again.
    EXPECT_EQ(fs::last_write_time(TempDir() / "out" / "Bitmaps.dat"), built);
    EXPECT_NE(gAssets.background, nullptr);
}
