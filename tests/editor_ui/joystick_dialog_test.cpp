/*
 * Checks the joystick setup dialog against made-up devices: which devices and buttons it lists,
 * what it preselects from a slot, and what it writes back. A test fills the slot and the identity,
 * builds the dialog on them, works its lists and then confirms or cancels, after which the same
 * two variables show the outcome. Buttons are stored as numbers from 48 upwards, so 48 is the
 * first button and 51 the fourth. Two derived fixtures add SDL's virtual pads and a search path
 * with fake calibration tools.
 */
#include "editor/ui/setup_joystick_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/ui/joystick_calibration.h"
#include "services/settings.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/platform_sdl/virtual_pad.h"
#include "tests/support/game_test.h"

namespace {

class JoystickDialogTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetSettings();
        ResetInputDevices();
        slot = cJoystickSlot{};
    }
    // Keeps the order of the list, so the comparisons check the order of the entries as well as
    // their texts.
    static std::vector<std::string> Texts(const QComboBox* list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i).toStdString());
        return texts;
    }
    // Sixteen equal bytes, the identity of a device attached with that number: Attach("Arcade
    // Stick", 2, 6) is later found as Identity(2).
    static std::array<uint8_t, 16> Identity(uint8_t byte) {
        std::array<uint8_t, 16> identity;
        identity.fill(byte);
        return identity;
    }
    // findText gives -1 for a missing text. The assertion then leaves this helper before
    // setCurrentIndex, which would take -1 as clearing the choice. Setting the index from code
    // emits currentIndexChanged but not activated.
    static void Choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }

    // Handed to the dialog, which changes it on OK and leaves it alone on Cancel.
    cJoystickSlot slot;
    // Tells apart devices that share a name; empty while no device has been confirmed.
    std::optional<cJoystickIdentity> identity;
};

TEST_F(JoystickDialogTest, ListsTheDevicesAndTheChosenDevicesButtonsMineAloneWithNone) {
    machine.joysticks.Attach("Gamepad F310", 1, 10);
    machine.joysticks.Attach("Arcade Stick", 2, 4);
    slot.name = "arcade stick";  // found again whatever the letter case
    // 51 - 48 = 3, counted from zero, so this is shown as "Button 4"; 48 is "Button 1".
    slot.fire = 51;
    slot.jetpack = 48;
    slot.mine = kNoButton;
    CSetupJoystick dialog(slot, identity, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Setup Joystick");
    const auto* device = Child<QComboBox>(dialog, "device");
    EXPECT_EQ(Texts(device), (std::vector<std::string>{"<None>", "Gamepad F310", "Arcade Stick"}));
    EXPECT_EQ(device->currentText(), "Arcade Stick");
    const std::vector<std::string> buttons{"Button 1", "Button 2", "Button 3", "Button 4"};
    // The mine may go without a button, so its list alone has "<None>", after the four buttons of
    // the stick.
    std::vector<std::string> mine = buttons;
    mine.push_back("<None>");
    EXPECT_EQ(Texts(Child<QComboBox>(dialog, "fire")), buttons);
    EXPECT_EQ(Texts(Child<QComboBox>(dialog, "jetpack")), buttons);
    EXPECT_EQ(Texts(Child<QComboBox>(dialog, "mine")), mine);
    EXPECT_EQ(Child<QComboBox>(dialog, "fire")->currentText(), "Button 4");
    EXPECT_EQ(Child<QComboBox>(dialog, "jetpack")->currentText(), "Button 1");
    EXPECT_EQ(Child<QComboBox>(dialog, "mine")->currentText(), "<None>");
}

TEST_F(JoystickDialogTest, SwitchingTheDeviceStartsItWithButtonsOneTwoAndThree) {
    machine.joysticks.Attach("Gamepad F310", 1, 10);
    machine.joysticks.Attach("Twin Button", 2, 2);
    slot.name = "Gamepad F310";
    // 55 - 48 = 7 counted from zero, hence "Button 8" when the dialog opens.
    slot.fire = 55;
    slot.jetpack = 56;
    slot.mine = kNoButton;
    CSetupJoystick dialog(slot, identity, nullptr);
    Show(dialog);
    auto* device = Child<QComboBox>(dialog, "device");
    auto* fire = Child<QComboBox>(dialog, "fire");
    auto* jetpack = Child<QComboBox>(dialog, "jetpack");
    auto* mine = Child<QComboBox>(dialog, "mine");
    EXPECT_EQ(fire->currentText(), "Button 8");

    // A pad of two buttons has no third for the mine.
    Choose(device, "Twin Button");
    EXPECT_EQ(fire->currentText(), "Button 1");
    EXPECT_EQ(jetpack->currentText(), "Button 2");
    EXPECT_EQ(mine->currentText(), "<None>");

    // Coming back to the slot's own device does not bring back its buttons 8 and 9: a switch
    // starts with the first three again.
    Choose(device, "Gamepad F310");
    EXPECT_EQ(fire->currentText(), "Button 1");
    EXPECT_EQ(jetpack->currentText(), "Button 2");
    EXPECT_EQ(mine->currentText(), "Button 3");

    // "<None>" leaves nothing to choose.
    Choose(device, "<None>");
    EXPECT_EQ(fire->count(), 0);
    EXPECT_EQ(mine->count(), 0);
    EXPECT_FALSE(fire->isEnabled());
}

TEST_F(JoystickDialogTest, NoneConfirmedForgetsTheDeviceButKeepsTheButtons) {
    machine.joysticks.Attach("Gamepad F310", 1, 10);
    slot.name = "Gamepad F310";
    slot.fire = 52;
    slot.jetpack = 53;
    slot.mine = kNoButton;
    identity = Identity(1);
    CSetupJoystick dialog(slot, identity, nullptr);
    Show(dialog);
    Choose(Child<QComboBox>(dialog, "device"), "<None>");
    // The button lists are empty by now, so OK must not read the buttons from them; the slot keeps
    // 52, 53 and no mine button, while the name and the identity are cleared.
    ClickOk(dialog);
    EXPECT_EQ(slot.name, "");
    EXPECT_FALSE(identity.has_value());
    EXPECT_EQ(slot.fire, 52);
    EXPECT_EQ(slot.jetpack, 53);
    EXPECT_EQ(slot.mine, kNoButton);
}

TEST_F(JoystickDialogTest, ADeviceConfirmedIsStoredWithItsButtonsAndCancelKeepsEverything) {
    machine.joysticks.Attach("Gamepad F310", 1, 10);
    machine.joysticks.Attach("Arcade Stick", 2, 6);
    {
        CSetupJoystick dialog(slot, identity, nullptr);
        EXPECT_EQ(Child<QComboBox>(dialog, "device")->currentText(), "<None>");  // the slot never had one
        Show(dialog);
        Choose(Child<QComboBox>(dialog, "device"), "Arcade Stick");
        ClickCancel(dialog);
        EXPECT_EQ(slot.name, "");
        EXPECT_FALSE(identity.has_value());
    }
    CSetupJoystick dialog(slot, identity, nullptr);
    Show(dialog);
    Choose(Child<QComboBox>(dialog, "device"), "Arcade Stick");
    // The jetpack is left alone and so keeps button 2, stored as 48 + 1 = 49. Button 6 for fire
    // becomes 48 + 5 = 53.
    Choose(Child<QComboBox>(dialog, "fire"), "Button 6");
    Choose(Child<QComboBox>(dialog, "mine"), "<None>");
    ClickOk(dialog);
    EXPECT_EQ(slot.name, "Arcade Stick");
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(*identity, Identity(2));
    EXPECT_EQ(slot.fire, 53);
    EXPECT_EQ(slot.jetpack, 49);
    EXPECT_EQ(slot.mine, kNoButton);
}

TEST_F(JoystickDialogTest, AButtonTheDeviceLacksIsKeptRatherThanLost) {
    machine.joysticks.Attach("Arcade Stick", 2, 4);
    slot.name = "Arcade Stick";
    slot.fire = 70;  // button 23, which this stick has not
    CSetupJoystick dialog(slot, identity, nullptr);
    // Index -1 is a combo box without a choice. On OK that must mean "leave the stored number", or
    // 70 would be lost just by opening and confirming the dialog.
    EXPECT_EQ(Child<QComboBox>(dialog, "fire")->currentIndex(), -1);
    Show(dialog);
    ClickOk(dialog);
    EXPECT_EQ(slot.fire, 70);
    EXPECT_EQ(slot.jetpack, 49);
}

TEST_F(JoystickDialogTest, OfTwoEqualPadsTheOneTheSlotUsesIsShown) {
    machine.joysticks.Attach("Gamepad F310", 1, 10);
    machine.joysticks.Attach("Gamepad F310", 2, 10);
    slot.name = "Gamepad F310";
    identity = Identity(2);
    CSetupJoystick dialog(slot, identity, nullptr);
    // "<None>" is at 0 and the pads are at 1 and 2. A search by name alone would stop at 1; the
    // identity leads to the second pad.
    EXPECT_EQ(Child<QComboBox>(dialog, "device")->currentIndex(), 2);
    Show(dialog);
    ClickOk(dialog);
    EXPECT_EQ(*identity, Identity(2));
}

TEST_F(JoystickDialogTest, ShowsItsTextAndLabels) {
    CSetupJoystick dialog(slot, identity, nullptr);
    bool found = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        found = found || label->text() ==
                             "Move the character around by moving the joystick. Place a mine by pressing Fire while "
                             "pulling the joystick towards you to and to the left or right or if you have a joystick "
                             "with more than two buttons select a button for it.";
    EXPECT_TRUE(found);
    // The ampersand marks the shortcut letter of the button and is no part of the visible text.
    EXPECT_EQ(Child<QPushButton>(dialog, "calibrate")->text().remove('&'), "Calibrate Joystick");
}

TEST_F(JoystickDialogTest, TheRumbleBoxShowsTheSlotsSettingWhereThePadHasMotors) {
    machine.joysticks.Attach("Rumble Pad", 1, 10, true);
    machine.joysticks.Attach("Arcade Stick", 2, 4, false);
    slot.name = "Rumble Pad";
    CSetupJoystick dialog(slot, identity, nullptr);
    Show(dialog);
    auto* rumble = Child<QCheckBox>(dialog, "rumble");
    EXPECT_TRUE(rumble->isChecked()) << "on by default";
    EXPECT_TRUE(rumble->isEnabled());
    Choose(Child<QComboBox>(dialog, "device"), "Arcade Stick");
    EXPECT_FALSE(rumble->isEnabled()) << "a stick without motors";
    // Back to the pad before ticking, since a disabled box takes no clicks. The passage over the
    // stick without motors must also leave the setting itself as it was.
    Choose(Child<QComboBox>(dialog, "device"), "Rumble Pad");
    Tick(rumble);
    EXPECT_FALSE(rumble->isChecked());
    ClickOk(dialog);
    EXPECT_FALSE(slot.rumble);
}

// With SDL's own virtual pads: the dialog names a pad's buttons as the pad
// does, stores them by their numbers, and follows the pads as they come
// and go while it is open.
class PadDialogTest : public JoystickDialogTest {
protected:
    void SetUp() override {
        JoystickDialogTest::SetUp();
        // A skip in SetUp keeps the test body from running, so a machine without the SDL subsystem
        // reports a skipped test, not a failed one.
        if (!sdl.Install()) GTEST_SKIP() << "no SDL game controller subsystem";
    }
    VirtualDevice& Plug(const char* name) { return sdl.Plug(name, true); }
    // Waits for the dialog's own look at the plugging.
    static bool DevicesBecome(const QComboBox* list, const std::vector<std::string>& texts) {
        // Runs the event loop while it waits, which lets the open dialog notice the pads. It
        // returns as soon as the texts match, or false after 3 seconds.
        return QTest::qWaitFor([&] { return Texts(list) == texts; }, 3000);
    }

    SdlPadsInPlace sdl;
};

TEST_F(PadDialogTest, APadsButtonsAreNamedAsThePadNamesThemAndStoredByNumber) {
    Plug("Couch Pad");
    slot.name = "Couch Pad";
    CSetupJoystick dialog(slot, identity, nullptr);
    Show(dialog);
    auto* fire = Child<QComboBox>(dialog, "fire");
    const std::vector<std::string> names = Texts(fire);
    // Must come before the names are cut to eight, as begin() + 8 would run past the end of a
    // shorter list. A pad may have further buttons after these.
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8),
              (std::vector<std::string>{"A", "B", "X", "Y", "LB", "RB", "LT", "RT"}));
    EXPECT_EQ(fire->currentText(), "A");
    EXPECT_EQ(Child<QComboBox>(dialog, "jetpack")->currentText(), "B");
    EXPECT_EQ(Child<QComboBox>(dialog, "mine")->currentText(), "X");
    EXPECT_TRUE(Child<QCheckBox>(dialog, "rumble")->isEnabled());
    Choose(fire, "Y");
    // SDL reports triggers as axes, yet here they are listed and stored like buttons: RT is the
    // eighth entry, so its number is the first offset plus 7.
    Choose(Child<QComboBox>(dialog, "mine"), "RT");
    ClickOk(dialog);
    EXPECT_EQ(slot.fire, kFirstButtonOffset + 3) << "Y is button 4";
    EXPECT_EQ(slot.jetpack, kFirstButtonOffset + 1);
    EXPECT_EQ(slot.mine, kFirstButtonOffset + 7) << "the right trigger is button 8";
}

TEST_F(PadDialogTest, TheDeviceListFollowsThePadsWhileTheDialogIsOpen) {
    // The slot names a pad that is not plugged in yet; the dialog opens with "<None>" but has to
    // remember this name and the third button.
    slot.name = "Couch Pad";
    slot.fire = kFirstButtonOffset + 2;
    CSetupJoystick dialog(slot, identity, nullptr);
    Show(dialog);
    auto* device = Child<QComboBox>(dialog, "device");
    auto* fire = Child<QComboBox>(dialog, "fire");
    EXPECT_EQ(Texts(device), std::vector<std::string>{"<None>"});

    Plug("Couch Pad");
    ASSERT_TRUE(DevicesBecome(device, {"<None>", "Couch Pad"}));
    EXPECT_EQ(device->currentText(), "Couch Pad") << "the slot's pad, chosen as it comes";
    EXPECT_EQ(fire->currentText(), "X") << "with the slot's buttons";

    Plug("Other Pad");
    ASSERT_TRUE(DevicesBecome(device, {"<None>", "Couch Pad", "Other Pad"}));
    // A further pad must not take the choice away from the one already chosen.
    EXPECT_EQ(device->currentText(), "Couch Pad");

    // The first pad plugged is the slot's own. Unplugging empties the button list, but unlike
    // choosing "<None>" by hand it does not make the dialog forget the pad.
    sdl.pads.front()->Detach();
    ASSERT_TRUE(DevicesBecome(device, {"<None>", "Other Pad"}));
    EXPECT_EQ(device->currentText(), "<None>");
    EXPECT_EQ(fire->count(), 0);

    Plug("Couch Pad");
    // The returning pad goes to the end of the list, so the choice has to follow the pad and not
    // its former position.
    ASSERT_TRUE(DevicesBecome(device, {"<None>", "Other Pad", "Couch Pad"}));
    EXPECT_EQ(device->currentText(), "Couch Pad") << "back when it comes back";
    EXPECT_EQ(fire->currentText(), "X");
    ClickOk(dialog);
    EXPECT_EQ(slot.name, "Couch Pad");
    // The button has survived the time without a pad, when the list had nothing to choose from.
    EXPECT_EQ(slot.fire, kFirstButtonOffset + 2);
    EXPECT_TRUE(identity.has_value());
}

// The calibration tools are found on PATH, and KDE's module among the Qt
// plugins; fake ones stand in for them here.
class CalibrationTest : public JoystickDialogTest {
protected:
    void SetUp() override {
        JoystickDialogTest::SetUp();
        path_ = qgetenv("PATH");
        plugins_ = qgetenv("QT_PLUGIN_PATH");
        bin = TempDir() / "bin";
        std::filesystem::create_directories(bin);
        // The only folder on PATH, so that a calibration tool installed on the machine is not
        // found. The fake scripts still run, since they name /bin/sh in full and echo is built
        // into the shell.
        qputenv("PATH", bin.c_str());
        qputenv("QT_PLUGIN_PATH", (TempDir() / "plugins").c_str());
    }
    void TearDown() override {
        // Put back before the base class cleans up, as the environment belongs to the whole
        // process and would carry over into later tests.
        qputenv("PATH", path_);
        qputenv("QT_PLUGIN_PATH", plugins_);
        JoystickDialogTest::TearDown();
    }
    // A program that writes its arguments to a file named after it.
    void FakeTool(const std::string& name) {
        const std::filesystem::path program = bin / name;
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before it can be started. Called without arguments it still writes a line break, which
        // makes the file one byte long.
        std::ofstream(program) << "#!/bin/sh\necho \"$@\" > '" << (TempDir() / (name + ".ran")).string() << "'\n";
        // Without the execute permission the file would not count as a program.
        chmod(program.c_str(), 0755);
    }
    void FakeModule(const std::string& file) {
        // The file name may contain folders of its own, which have to exist before the file can be
        // created. The file stays empty; it is there to be found, not loaded.
        const std::filesystem::path module = TempDir() / "plugins" / file;
        std::filesystem::create_directories(module.parent_path());
        std::ofstream(module) << "";
    }

    std::filesystem::path bin;

private:
    QByteArray path_, plugins_;
};

TEST_F(CalibrationTest, WithoutAToolTheButtonIsDisabled) {
    FakeTool("kcmshell6");  // KDE without its game controller module
    // The shell for KDE's modules is not enough by itself: without the module there is nothing for
    // it to show.
    EXPECT_FALSE(FindCalibrationTool().has_value());
    CSetupJoystick dialog(slot, identity, nullptr);
    EXPECT_FALSE(Child<QPushButton>(dialog, "calibrate")->isEnabled());
}

TEST_F(CalibrationTest, FindsTheInstalledToolAndStartsItWithoutWaiting) {
    struct Case {
        const char* program;
        const char* module;  // its plugin file, or none
        const char* arguments;
    } cases[] = {
        {"jstest-gtk", nullptr, ""},
        {"kcmshell6", "plasma/kcms/systemsettings/kcm_gamecontroller.so", "kcm_gamecontroller"},
    };
    for (const Case& c : cases) {
        FakeTool(c.program);
        if (c.module) FakeModule(c.module);
        const std::optional<cCalibrationTool> tool = FindCalibrationTool();
        // Ends the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(tool.has_value()) << c.program;
        EXPECT_EQ(tool->program.toStdString(), (bin / c.program).string());

        CSetupJoystick dialog(slot, identity, nullptr);
        Show(dialog);
        auto* calibrate = Child<QPushButton>(dialog, "calibrate");
        EXPECT_TRUE(calibrate->isEnabled());
        Click(calibrate);
        const std::filesystem::path ran = TempDir() / (std::string(c.program) + ".ran");
        // The tool runs on its own, so its output has to be waited for. The shell creates the file
        // before echo fills it, hence the check for a size above zero as well as for existence.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::filesystem::exists(ran) && std::filesystem::file_size(ran) > 0; }, 5000))
            << c.program << " did not run";
        std::string arguments;
        // Reads up to the line break, so the lone line break of a tool started without arguments
        // compares equal to "".
        std::getline(std::ifstream(ran), arguments);
        EXPECT_EQ(arguments, c.arguments);
        // Starting the tool must leave the dialog open.
        EXPECT_TRUE(dialog.isVisible());
        // Takes this tool away again, so that the next round can find none but its own.
        std::filesystem::remove(bin / c.program);
    }
}

}  // namespace
