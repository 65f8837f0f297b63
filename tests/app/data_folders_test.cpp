#include "app/data_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/game_test.h"

namespace fs = std::filesystem;

namespace {

class DataFoldersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // had_ keeps an unset variable apart from one set to an empty string, so that TearDown can
        // restore either state.
        if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old, had_ = true;
    }
    void TearDown() override {
        if (had_) setenv("XDG_DATA_HOME", previous_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        GameTest::TearDown();
    }
    std::string previous_;
    bool had_ = false;
};

}  // namespace

TEST_F(DataFoldersTest, AnInstalledProgramFindsItsDataBesideItself) {
    const fs::path prefix = TempDir() / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "krombit-quorvane");
    const std::string program = (prefix / "bin" / "krombit").string();
    const std::string relative = "../share/krombit-quorvane";
    // Without the definition file it is no data folder: the build's is used.
    EXPECT_EQ(FindDataFolder("", program, relative, "/build/data"), "/build/data");
    // A single newline is enough content: the same call now gives the installed folder. The
    // relative path starts from the program's folder, and the expected result has "bin/.." already
    // folded away.
    std::ofstream(prefix / "share" / "krombit-quorvane" / "WATER.KQS") << "\n";
    EXPECT_EQ(FindDataFolder("", program, relative, "/build/data"), (prefix / "share" / "krombit-quorvane").string());
    // --data wins.
    EXPECT_EQ(FindDataFolder("/mine", program, relative, "/build/data"), "/mine");
    // With no program path there is nothing to resolve the relative one against.
    EXPECT_EQ(FindDataFolder("", "", relative, "/build/data"), "/build/data");
}

TEST_F(DataFoldersTest, AReadOnlyDataFolderWritesIntoTheUsersDataFolder) {
    const fs::path writable = TempDir() / "data";
    fs::create_directory(writable);
    EXPECT_EQ(FindOutputFolder(writable.string()), "");

    // Root may write anywhere: a folder that does not exist stands in for
    // one that cannot be written.
    const fs::path readOnly = TempDir() / "system";
    fs::create_directory(readOnly);
    chmod(readOnly.c_str(), 0555);
    const std::string locked = access(readOnly.c_str(), W_OK) == 0 ? (TempDir() / "absent").string() : readOnly.string();
    setenv("XDG_DATA_HOME", (TempDir() / "home-data").c_str(), 1);
    const std::string output = FindOutputFolder(locked);
    EXPECT_EQ(output, (TempDir() / "home-data" / "krombit-quorvane").string() + "/");
    EXPECT_TRUE(fs::is_directory(output));
    // The replays beside it, in a folder of their own that the first game
    // makes.
    EXPECT_EQ(FindReplayFolder(), output + "replays/");
    chmod(readOnly.c_str(), 0755);
}
