/*
 * Checks that QtSettings writes values to an INI file in the user's config folder and reads them
 * back unchanged. The suite points the environment and QSettings at a temporary folder, and before
 * each test the file is removed and the global settings are reset. Most tests write through one
 * store inside a block, let it end, and then look at the file through a second store, a plain
 * QSettings or a text stream, so the values must have passed through the disk. The last test goes
 * through LoadSettings and SaveSettings, which reach the store by way of gMachine.settings.
 */
#include "platform/qt/qt_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFile>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "services/settings.h"

namespace {

namespace fs = std::filesystem;

// The user's config folder, moved into a fresh folder for this program.
// QSettings keeps the folder it found first, so it is set for it directly
// as well as through the environment.
class QtSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "kq-config-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        configHome = pattern;
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(configHome.string()));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(configHome, ignored);
    }
    void SetUp() override {
        std::error_code ignored;
        // Without this, values from an earlier test would still be in the file, and the test that
        // compares the whole text would fail. A file that is not there is no error here.
        fs::remove(IniFile(), ignored);
        ResetSettings();
    }
    void TearDown() override {
        // A test may have left gMachine.settings pointing at a store on its own stack, which is
        // gone by now.
        platform::gMachine = platform::Machine{};
        ResetSettings();
    }
    static fs::path IniFile() { return configHome / "Tandrel Software" / "Krombit Quorvane.ini"; }

    static inline fs::path configHome;
};

// A settings file that cannot be written says why in the system's words.
TEST_F(QtSettingsTest, AFolderThatCannotHoldTheFileIsSaidWithItsReason) {
    const fs::path folder = IniFile().parent_path();
    fs::remove_all(folder);
    // The temporary stream closes at the end of the statement. A plain file now has the folder's
    // name, so a path through it fails with the system's "Not a directory".
    std::ofstream(folder) << "a file where the folder should be";
    {
        platform::QtSettings store;
        store.WriteInt("View", "Grid", 1);
        EXPECT_EQ(store.Flush(), "Not a directory");
    }
    fs::remove(folder);
    // With the obstacle gone, a new store writes the same value, and Flush returns an empty text,
    // which stands for success.
    platform::QtSettings store;
    store.WriteInt("View", "Grid", 1);
    EXPECT_EQ(store.Flush(), "");
}

TEST_F(QtSettingsTest, ValuesGoToTheUsersIniFile) {
    {
        platform::QtSettings store;
        EXPECT_EQ(store.FileName().toStdString(), IniFile().string());
        store.WriteInt("Controls", "Key 1 Fire", 157);
        store.WriteString("Players", "Pl1 Name", "Tavik");
        store.Flush();
    }
    // Reading with QSettings rather than QtSettings shows that the file is ordinary INI, not
    // merely something the store itself understands.
    QSettings plain(QString::fromStdString(IniFile().string()), QSettings::IniFormat);
    EXPECT_EQ(plain.value("Controls/Key 1 Fire").toInt(), 157);
    EXPECT_EQ(plain.value("Players/Pl1 Name").toString(), "Tavik");
}

TEST_F(QtSettingsTest, EveryKindOfValueComesBack) {
    // The bytes include zeros at the start and in the middle, values above 0x7F, and characters
    // that mean something in INI text, so cutting at a zero or splitting at a comma would show.
    const std::vector<uint8_t> bytes{0, 1, 0x7F, 0x80, 0xFF, 0, '\n', ',', '"'};
    {
        platform::QtSettings store;
        store.WriteInt("Settings", "Gamma", 108);
        store.WriteInt("Controls", "Joy 1 Mine", -1);
        store.WriteString("Controls", "Joy 1", "Pad, \"Deluxe\" = 2 \xC3\xA9");
        store.WriteString("Players", "Pl2 Name", "");
        store.WriteBinary("Blocks", "Identity", bytes);
        store.Flush();
    }
    platform::QtSettings store;
    EXPECT_EQ(store.ReadInt("Settings", "Gamma"), 108);
    EXPECT_EQ(store.ReadInt("Controls", "Joy 1 Mine"), -1);
    EXPECT_EQ(store.ReadString("Controls", "Joy 1"), "Pad, \"Deluxe\" = 2 \xC3\xA9");
    // An empty text that was stored comes back as an empty text, while a name that was never
    // written gives nullopt.
    EXPECT_EQ(store.ReadString("Players", "Pl2 Name"), "");
    EXPECT_EQ(store.ReadBinary("Blocks", "Identity"), bytes);
    EXPECT_EQ(store.ReadInt("Settings", "Missing"), std::nullopt);
    EXPECT_EQ(store.ReadString("Settings", "Missing"), std::nullopt);
    EXPECT_EQ(store.ReadInt("Controls", "Joy 1"), std::nullopt) << "a text is not a number";
}

// A person editing the file by hand meets the names the settings give.
TEST_F(QtSettingsTest, NamesAreWrittenAsTheSettingsSpellThem) {
    {
        platform::QtSettings store;
        store.WriteString("Players", "Pl1 Name", "Tavik");
        store.WriteInt("Edit", "Snap to Grid", 0);
        store.WriteString("Controls", "Joy 1", "Pad, \"Deluxe\"");
        store.Flush();
    }
    std::ifstream in(IniFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The groups were written as Players, Edit, Controls but are expected in alphabetical order.
    // The text with a comma and quotes is quoted and its inner quotes escaped, while Tavik stands
    // bare.
    EXPECT_EQ(text,
              "[Controls]\nJoy 1=\"Pad, \\\"Deluxe\\\"\"\n\n"
              "[Edit]\nSnap to Grid=0\n\n"
              "[Players]\nPl1 Name=Tavik\n");
}

// The file as earlier versions wrote it, through Qt's own INI writer.
TEST_F(QtSettingsTest, AFileWithEscapedNamesIsStillRead) {
    const std::vector<uint8_t> bytes{0, 1, 0x7F, 0x80, 0xFF, ',', '"'};
    {
        QSettings old(QString::fromStdString(IniFile().string()), QSettings::IniFormat);
        old.setValue("Players/Pl1 Name", "Wren");
        old.setValue("Players/Pl2 Selected", 1);
        old.setValue("Controls/Joy 1", QString::fromUtf8(" Pad, \"Deluxe\" = 2 \xC3\xA9\t"));
        old.setValue("Controls/Key 1 Fire", 42);
        old.setValue("Blocks/Identity", QByteArray(reinterpret_cast<const char*>(bytes.data()), 7));
        old.setValue("Players/Pl3 Name", "@home");
    }
    std::ifstream in(IniFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This makes sure the file really has the escaped form, a space as %20. Otherwise the reads
    // below would prove nothing about it.
    ASSERT_NE(text.find("Pl1%20Name=Wren"), std::string::npos) << text;

    platform::QtSettings store;
    EXPECT_EQ(store.ReadString("Players", "Pl1 Name"), "Wren");
    EXPECT_EQ(store.ReadInt("Players", "Pl2 Selected"), 1);
    EXPECT_EQ(store.ReadString("Controls", "Joy 1"), " Pad, \"Deluxe\" = 2 \xC3\xA9\t");
    EXPECT_EQ(store.ReadInt("Controls", "Key 1 Fire"), 42);
    EXPECT_EQ(store.ReadBinary("Blocks", "Identity"), bytes);
    EXPECT_EQ(store.ReadString("Players", "Pl3 Name"), "@home");
}

TEST_F(QtSettingsTest, TheGameSettingsSurviveARestart) {
    const fs::path runtime = configHome / "runtime";
    fs::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    {
        platform::QtSettings store;
        platform::gMachine.settings = &store;
        ASSERT_EQ(LoadSettings().Message(), "");
        gSettings.noParallax = true;
        gSettings.gamma = 0.58;
        gSettings.playerNames[4] = "Wren";
        gSettings.playerSelected[4] = true;
        gSettings.keySets[1].fire = 42;
        gSettings.joystickSlots[2] = {"Arcade Stick", 50, 51, -1};
        SaveSettings();
    }
    const cSettings saved = gSettings;
    // Clearing the globals first means that the values checked below can only come from the file.
    ResetSettings();
    platform::QtSettings store;
    // The first store ended with its block, so the global pointer must be set to the new one
    // before loading.
    platform::gMachine.settings = &store;
    ASSERT_EQ(LoadSettings().Message(), "");
    EXPECT_TRUE(gSettings.noParallax);
    EXPECT_DOUBLE_EQ(gSettings.gamma, 0.58);
    EXPECT_EQ(gSettings.playerNames, saved.playerNames);
    EXPECT_EQ(gSettings.playerSelected, saved.playerSelected);
    EXPECT_EQ(gSettings.keySets[1].fire, 42);
    EXPECT_EQ(gSettings.joystickSlots[2].name, "Arcade Stick");
    EXPECT_EQ(gSettings.joystickSlots[2].mine, -1);
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
