/*
 * Exercises loading and saving of gSettings and the search for a private folder for the temporary
 * files. LoadSettings fills gSettings from the test machine's settings store, replaces what it
 * cannot use and sets the paths of the autosave and clipboard files; SaveSettings writes the
 * values back and deletes those two files. The store is in memory, but folders, modes and
 * environment variables are the real ones of the process. The fixture therefore points the XDG
 * variables below TempDir(), and a guard restores them after each test.
 */
#include "services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/temp_folder.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;

// Points the folder variables at this test's own folder and puts them back
// afterwards.
class EnvironmentGuard {
public:
    // Only records the current values; the caller sets new ones. They are copied because a later
    // setenv may invalidate what getenv returned, and nullopt keeps an unset variable apart from
    // an empty one.
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    // The names are kept as bare pointers, so they must outlive the guard, as string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Looks at the entry itself and not through a link, and drops the file type bits: a directory with
// st_mode 040700 gives 0700. If lstat fails, the test fails and the zeroed info gives 0.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class SettingsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        runtime = TempDir() / "runtime";
        cache = TempDir() / "cache";
        // Only the runtime folder is made. The cache stays a mere path, so tests that fall back to
        // it also see its missing parent being created.
        fs::create_directory(runtime);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    void TearDown() override {
        GameTest::TearDown();
    }

    // As a member it saves the variables before SetUp changes them and restores them after
    // TearDown. HOME is included because some tests set it themselves.
    EnvironmentGuard guard{{"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}};
    fs::path runtime, cache;
};

TEST_F(SettingsTest, FirstStartTakesTheDefaults) {
    ASSERT_TRUE(Succeeded(LoadSettings()));
    const cSettings& s = gSettings;
    EXPECT_FALSE(s.snapToGrid);
    EXPECT_TRUE(s.backgroundArea);
    EXPECT_TRUE(s.gameArea);
    EXPECT_FALSE(s.grid);
    EXPECT_FALSE(s.debugInfo);
    EXPECT_FALSE(s.noBlitHardware);
    EXPECT_FALSE(s.noParallax);
    EXPECT_FALSE(s.lowDetailLevel);
    EXPECT_FALSE(s.namesVisible);
    EXPECT_FALSE(s.noArmor);
    EXPECT_EQ(s.gamma, 1.0);
    EXPECT_FALSE(s.integerScaling);
    const char* names[] = {"Tavik", "Sorla", "Gundo", "Mirel", "Bexa", "Oltan", "Fenno", "Carum"};
    for (int i = 0; i < kParticipants; ++i) {
        EXPECT_EQ(s.playerNames[i], names[i]);
        EXPECT_EQ(s.playerSelected[i], i < 2) << "participant " << i + 1;
    }
    // One row per key set, in the order left, right, up, down, fire.
    const int keys[3][5] = {{203, 205, 200, 208, 157}, {44, 46, 31, 45, 29}, {36, 38, 23, 37, 57}};
    for (int set = 0; set < kKeySets; ++set) {
        const cKeySet& k = s.keySets[set];
        EXPECT_EQ((std::array{k.left, k.right, k.up, k.down, k.fire}),
                  (std::array{keys[set][0], keys[set][1], keys[set][2], keys[set][3], keys[set][4]}))
            << "set " << set + 1;
    }
    EXPECT_FALSE(s.mouseReverse);
    for (const cJoystickSlot& joy : s.joystickSlots) {
        EXPECT_EQ(joy.name, "");
        EXPECT_EQ((std::array{joy.fire, joy.jetpack, joy.mine}), (std::array{48, 49, 50}));
        EXPECT_TRUE(joy.rumble);
    }
    EXPECT_EQ(s.autosaveFile, runtime.string() + "/krombit-quorvane/autosave.kql");
    EXPECT_EQ(s.clipboardFile, runtime.string() + "/krombit-quorvane/clipboard.kql");
    EXPECT_TRUE(machine.messages.entries.empty());
}

TEST_F(SettingsTest, StoresEveryValueUnderItsNameAndReadsItBack) {
    ASSERT_TRUE(Succeeded(LoadSettings()));
    gSettings.snapToGrid = true;
    gSettings.backgroundArea = false;
    gSettings.gameArea = false;
    gSettings.grid = true;
    gSettings.debugInfo = true;
    gSettings.zoom = 3;
    gSettings.noBlitHardware = true;
    gSettings.noParallax = true;
    gSettings.lowDetailLevel = true;
    gSettings.namesVisible = true;
    gSettings.noArmor = true;
    gSettings.risingWater = true;
    gSettings.gamma = 1.5 - 0.42;  // as the gamma dialog computes it
    gSettings.integerScaling = true;
    gSettings.playerNames[7] = "Quill";
    gSettings.playerSelected = {false, true, false, true, false, false, false, true};
    gSettings.keySets[2] = {1, 2, 3, 4, 5};
    gSettings.mouseReverse = true;
    // Fire 60, jetpack -1, mine 79 and no rumble: -1 and 79 are the two ends of what a button
    // setting accepts.
    gSettings.joystickSlots[3] = {"Blue Pad", 60, -1, 79, false};
    SaveSettings();
    EXPECT_EQ(machine.settings.flushes, 1);

    // The sections and names are the stored format: a renamed one would no longer find values
    // saved earlier. Numbers in names count from 1, so keySets[2] is "Key 3" and joystickSlots[3]
    // is "Joy 4". Values left at their defaults are written too, such as 203 for "Key 1 Left".
    struct Stored {
        const char* section;
        const char* name;
        int value;
    } ints[] = {
        {"Edit", "Snap to Grid", 1},        {"View", "Background Area", 0},      {"View", "Game Area", 0},
        {"View", "Grid", 1},                {"View", "Debug Info", 1},           {"Settings", "No Blit Hardware", 1},
        {"Settings", "No Parallax", 1},     {"Settings", "Low Detail Level", 1}, {"Settings", "Names Visible", 1},
        {"Settings", "No Armor", 1},        {"Settings", "Gamma", 108},          {"Settings", "Integer Scaling", 1},
        {"Settings", "Rising Water", 1},    {"Players", "Pl1 Selected", 0},
        {"Players", "Pl8 Selected", 1},     {"Controls", "Key 1 Left", 203},     {"Controls", "Key 1 Fire", 157},
        {"Controls", "Key 2 Up", 31},       {"Controls", "Key 3 Left", 1},       {"Controls", "Key 3 Right", 2},
        {"Controls", "Key 3 Up", 3},        {"Controls", "Key 3 Down", 4},       {"Controls", "Key 3 Fire", 5},
        {"Controls", "Mouse Reverse", 1},   {"Controls", "Joy 1 Fire", 48},      {"Controls", "Joy 4 Fire", 60},
        {"Controls", "Joy 4 Jetpack", -1},  {"Controls", "Joy 4 Mine", 79},     {"Controls", "Joy 1 Rumble", 1},
        {"Controls", "Joy 4 Rumble", 0},    {"View", "Zoom", 3},
    };
    for (const Stored& stored : ints)
        EXPECT_EQ(machine.settings.ReadInt(stored.section, stored.name), stored.value)
            << stored.section << " / " << stored.name;
    EXPECT_EQ(machine.settings.ReadString("Players", "Pl1 Name"), "Tavik");
    EXPECT_EQ(machine.settings.ReadString("Players", "Pl8 Name"), "Quill");
    EXPECT_EQ(machine.settings.ReadString("Controls", "Joy 1"), "");
    EXPECT_EQ(machine.settings.ReadString("Controls", "Joy 4"), "Blue Pad");

    const cSettings written = gSettings;
    // Clears gSettings first, so that a value missing from the store cannot pass the checks by
    // still being in memory.
    ResetSettings();
    ASSERT_TRUE(Succeeded(LoadSettings()));
    EXPECT_EQ(gSettings.snapToGrid, written.snapToGrid);
    EXPECT_EQ(gSettings.gameArea, written.gameArea);
    EXPECT_EQ(gSettings.noArmor, written.noArmor);
    EXPECT_TRUE(gSettings.risingWater);
    EXPECT_DOUBLE_EQ(gSettings.gamma, 1.08);
    EXPECT_TRUE(gSettings.integerScaling);
    EXPECT_EQ(gSettings.zoom, 3);
    EXPECT_EQ(gSettings.playerNames, written.playerNames);
    EXPECT_EQ(gSettings.playerSelected, written.playerSelected);
    EXPECT_EQ(gSettings.keySets[2].fire, 5);
    EXPECT_TRUE(gSettings.mouseReverse);
    EXPECT_EQ(gSettings.joystickSlots[3].name, "Blue Pad");
    EXPECT_EQ((std::array{gSettings.joystickSlots[3].fire, gSettings.joystickSlots[3].jetpack,
                          gSettings.joystickSlots[3].mine}),
              (std::array{60, -1, 79}));
    EXPECT_FALSE(gSettings.joystickSlots[3].rumble);
}

// Every gamma the dialog can set survives any number of exits and starts.
TEST_F(SettingsTest, GammaKeepsItsStepAcrossRuns) {
    // Positions 0 to 100 give 1.50 down to 0.50 in steps of 0.01; position 42 gives 1.08, stored
    // as 108. Cutting off the fraction would not do: 1.15 times 100 falls just below 115 in binary
    // and would become 114. Three runs show a drift that a single one might hide.
    for (int position = 0; position <= 100; ++position) {
        ResetSettings();
        gSettings.gamma = 1.5 - position * 0.01;
        for (int run = 0; run < 3; ++run) {
            SaveSettings();
            ASSERT_TRUE(Succeeded(LoadSettings()));
        }
        EXPECT_EQ(machine.settings.ReadInt("Settings", "Gamma"), 150 - position) << "slider at " << position;
    }
}

TEST_F(SettingsTest, UnusableStoredValuesTakeTheirDefaults) {
    // The values lie just outside the ranges: a key code of -1 or 256 against an upper end of 255,
    // a button of 47 or 80 against 48 to 79. For buttons -1 is accepted as well, so -2 is the
    // first one refused below it.
    struct Case {
        const char* section;
        const char* name;
        int stored;
    } cases[] = {
        {"Controls", "Key 1 Up", -1}, {"Controls", "Key 1 Up", 256},   {"Controls", "Joy 1 Fire", 47},
        {"Controls", "Joy 1 Fire", 80}, {"Controls", "Joy 1 Fire", -2},
    };
    for (const Case& c : cases) {
        // A fresh store leaves the bad value as the only one in it, so the other checks show that
        // it does not disturb its neighbours.
        machine.settings = platform::MemorySettings{};
        machine.settings.WriteInt(c.section, c.name, c.stored);
        ASSERT_TRUE(Succeeded(LoadSettings()));
        EXPECT_EQ(gSettings.gamma, 1.0) << c.name << " = " << c.stored;
        EXPECT_EQ(gSettings.keySets[0].up, 200) << c.name << " = " << c.stored;
        EXPECT_EQ(gSettings.joystickSlots[0].fire, 48) << c.name << " = " << c.stored;
    }
    // The edges of the ranges are taken.
    machine.settings.WriteInt("Controls", "Key 1 Up", 255);
    machine.settings.WriteInt("Controls", "Joy 1 Fire", -1);
    ASSERT_TRUE(Succeeded(LoadSettings()));
    EXPECT_EQ(gSettings.keySets[0].up, 255);
    EXPECT_EQ(gSettings.joystickSlots[0].fire, -1);
}

// Any gamma the palette can be corrected with is kept, however far from
// the dialog's; the rest is held at the nearer end of 0.01 to 100. The
// stored number is unsigned, so -5 is a very large one.
TEST_F(SettingsTest, GammaIsKeptWhereThePaletteCanUseItAndHeldAtTheEndsElsewhere) {
    // A stored number counts hundredths: 1001 loads as 10.01 and is saved as 1001 again. 0 is held
    // at 0.01 and saved as 1; 10001 is held at 100.0 and saved as 10000. As an unsigned 32-bit
    // number -5 is 4294967291 and ends there too.
    const struct {
        int stored;
        double gamma;
        int written;
    } cases[] = {
        {0, 0.01, 1},   {1, 0.01, 1},        {50, 0.5, 50},          {1001, 10.01, 1001},
        {4321, 43.21, 4321}, {10000, 100.0, 10000}, {10001, 100.0, 10000}, {-5, 100.0, 10000},
    };
    for (const auto& c : cases) {
        machine.settings = platform::MemorySettings{};
        machine.settings.WriteInt("Settings", "Gamma", c.stored);
        ASSERT_TRUE(Succeeded(LoadSettings()));
        EXPECT_DOUBLE_EQ(gSettings.gamma, c.gamma) << c.stored;
        SaveSettings();
        EXPECT_EQ(machine.settings.ReadInt("Settings", "Gamma"), c.written) << c.stored;
    }
}

TEST_F(SettingsTest, LongStoredNamesAreCutToFit) {
    const std::string longJoystick(300, 'j');
    // A participant name holds 15 bytes, not letters. The 14 bytes of "Fourteen chars" leave room
    // for only one byte of the two-byte letter, so it is dropped; after the 13 of "Thirteen char"
    // it just fits. A hex escape takes all hex digits that follow, so the text after such a letter
    // must not begin with one.
    struct Case {
        std::string stored;
        std::string read;
    } names[] = {
        {"Fifteen chars!!", "Fifteen chars!!"},
        {"Sixteen chars!!!", "Sixteen chars!!"},
        {"A much longer participant name", "A much longer p"},
        // A two-byte letter across the limit goes whole, never half.
        {"Fourteen chars\xC3\xA9xyz", "Fourteen chars"},
        {"Thirteen char\xC3\xA9xyz", "Thirteen char\xC3\xA9"},
    };
    for (const Case& c : names) {
        machine.settings.WriteString("Players", "Pl3 Name", c.stored);
        machine.settings.WriteString("Controls", "Joy 2", longJoystick);
        ASSERT_TRUE(Succeeded(LoadSettings()));
        EXPECT_EQ(gSettings.playerNames[2], c.read);
        EXPECT_EQ(gSettings.joystickSlots[1].name, std::string(259, 'j'));
    }
    // Names set in memory are cut on the way out too.
    gSettings.playerNames[0] = "Someone With A Long Name";
    SaveSettings();
    EXPECT_EQ(machine.settings.ReadString("Players", "Pl1 Name"), "Someone With A ");
}

TEST_F(SettingsTest, NormalExitDeletesTheTemporaryFiles) {
    ASSERT_TRUE(Succeeded(LoadSettings()));
    std::ofstream(gSettings.autosaveFile) << "level";
    std::ofstream(gSettings.clipboardFile) << "cut";
    SaveSettings();
    EXPECT_FALSE(fs::exists(gSettings.autosaveFile));
    EXPECT_FALSE(fs::exists(gSettings.clipboardFile));
    SaveSettings();  // missing files are no error
    EXPECT_EQ(LastStop(), "");
}

// --- the private folder of the temporary files -------------------------------

TEST_F(SettingsTest, TempFolderIsMadePrivateInTheRuntimeFolder) {
    // The umask belongs to the whole process, so it is put back right after the call. With 0
    // nothing is masked out, and the 0700 below is the mode the code asked for itself.
    const mode_t oldMask = umask(0);  // a lax umask must not open it up
    const platform::TempFolder folder = platform::FindTempFolder();
    umask(oldMask);
    EXPECT_EQ(folder.path, runtime.string() + "/krombit-quorvane/");
    EXPECT_EQ(folder.problems, "");
    EXPECT_EQ(ModeOf(runtime / "krombit-quorvane"), 0700u);
    // Found again on the next start.
    EXPECT_EQ(platform::FindTempFolder().path, folder.path);
}

TEST_F(SettingsTest, TempFolderFallsBackToTheCacheWithoutRuntimeFolder) {
    // The order is XDG_RUNTIME_DIR, then XDG_CACHE_HOME, then .cache below HOME; each step takes
    // one more variable away.
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::FindTempFolder().path, cache.string() + "/krombit-quorvane/");
    EXPECT_EQ(ModeOf(cache / "krombit-quorvane"), 0700u);

    unsetenv("XDG_CACHE_HOME");
    const fs::path home = TempDir() / "home";
    fs::create_directory(home);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(platform::FindTempFolder().path, home.string() + "/.cache/krombit-quorvane/");
    EXPECT_EQ(ModeOf(home / ".cache" / "krombit-quorvane"), 0700u);
}

TEST_F(SettingsTest, TempFolderRefusesWhatOthersCouldReach) {
    const fs::path planted = runtime / "krombit-quorvane";
    const fs::path elsewhere = TempDir() / "elsewhere";
    fs::create_directory(elsewhere);
    // The target is private itself, so the link is refused for being a link and not for the mode
    // behind it.
    chmod(elsewhere.c_str(), 0700);

    // plant puts something in the way at the folder's name. The lambdas capture nothing, so that
    // they convert to a function pointer, and get both paths as arguments.
    struct Case {
        const char* what;
        void (*plant)(const fs::path& at, const fs::path& elsewhere);
    } cases[] = {
        {"a link to a private folder",
         [](const fs::path& at, const fs::path& target) { fs::create_directory_symlink(target, at); }},
        {"a folder others may read",
         [](const fs::path& at, const fs::path&) {
             fs::create_directory(at);
             // create_directory is subject to the umask; chmod sets the exact mode.
             chmod(at.c_str(), 0755);
         }},
        {"a folder everybody may write",
         [](const fs::path& at, const fs::path&) {
             fs::create_directory(at);
             chmod(at.c_str(), 0777);
         }},
        {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "x"; }},
    };
    for (const Case& c : cases) {
        // Clears what the last case left. remove_all deletes a link itself and not its target, so
        // elsewhere stays.
        fs::remove_all(planted);
        fs::remove_all(cache);
        c.plant(planted, elsewhere);
        const platform::TempFolder folder = platform::FindTempFolder();
        EXPECT_EQ(folder.path, cache.string() + "/krombit-quorvane/") << c.what;
        // A refused candidate is named in problems even though the search went on and found a
        // usable folder.
        EXPECT_NE(folder.problems.find(planted.string()), std::string::npos) << c.what;
    }
    // Nothing usable at all: the program cannot keep the level across play.
    fs::remove_all(cache);
    // The file from the last case still blocks the runtime folder, and now a file blocks the cache
    // as well. HOME is not tried while XDG_CACHE_HOME is set.
    std::ofstream(cache) << "not a folder";
    const platform::TempFolder none = platform::FindTempFolder();
    EXPECT_EQ(none.path, "");
    EXPECT_EQ(LoadSettings().Message(), "Unable to create a private folder for temporary files\n\n" + none.problems);
    EXPECT_EQ(gSettings.autosaveFile, "");
}

// Each refusal names the folder that could not be made and the system's
// reason: with XDG_RUNTIME_DIR a file and a HOME where no .cache can be
// made, the runtime candidate is not a directory and .cache cannot be made.
TEST_F(SettingsTest, TempFolderRefusalsNameTheirCause) {
    unsetenv("XDG_CACHE_HOME");
    const fs::path runtimeFile = TempDir() / "runtime-file";
    std::ofstream(runtimeFile) << "x";
    setenv("XDG_RUNTIME_DIR", runtimeFile.c_str(), 1);
    const fs::path readOnly = TempDir() / "read-only-home";
    fs::create_directory(readOnly);
    chmod(readOnly.c_str(), 0500);
    const fs::path homeFile = TempDir() / "home-file";
    std::ofstream(homeFile) << "x";
    struct Case {
        fs::path home;
        std::string why;
    } cases[] = {{homeFile, "Not a directory"}, {readOnly, "Permission denied"}};
    for (const Case& c : cases) {
        // Whoever may write anywhere cannot be refused by a mode.
        if (c.home == readOnly && access(readOnly.c_str(), W_OK) == 0) continue;
        setenv("HOME", c.home.c_str(), 1);
        const platform::TempFolder none = platform::FindTempFolder();
        EXPECT_EQ(none.path, "");
        // One line for each candidate, in the order tried. The second names .cache because that
        // parent folder is already the one that fails.
        EXPECT_EQ(none.problems, runtimeFile.string() + "/krombit-quorvane: cannot be created (Not a directory)\n" +
                                     c.home.string() + "/.cache: cannot be created (" + c.why + ")\n");
    }
    chmod(readOnly.c_str(), 0700);
}

TEST_F(SettingsTest, RefusedRuntimeFolderIsReportedAndTheCacheUsed) {
    fs::create_directory(runtime / "krombit-quorvane");
    chmod((runtime / "krombit-quorvane").c_str(), 0750);
    ASSERT_TRUE(Succeeded(LoadSettings()));
    EXPECT_EQ(gSettings.tempFolder, cache.string() + "/krombit-quorvane/");
    // FindTempFolder only returns its problems; LoadSettings turns them into a warning box and
    // still succeeds.
    ASSERT_EQ(machine.messages.entries.size(), 1u);
    EXPECT_EQ(machine.messages.entries[0].kind, platform::MessageLog::Entry::Kind::Warning);
}

}  // namespace
