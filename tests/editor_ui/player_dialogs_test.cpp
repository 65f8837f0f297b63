/*
 * Works the dialogs for choosing the players and setting up keyboard and mouse as a user would,
 * and checks what reaches the settings. Each dialog is given settings to edit, shows their values,
 * and writes its changes back on OK, while Cancel leaves them alone. Select Players opens the
 * controller dialogs on top of itself, and what those confirm is stored at once, independent of
 * how Select Players ends. The settings are global, so the fixture resets them before each test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "editor/ui/select_players_dialog.h"
#include "editor/ui/setup_keyboard_dialog.h"
#include "editor/ui/setup_mouse_dialog.h"
#include "input/devices.h"
#include "platform/qt/key_names.h"
#include "services/settings.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/support/game_test.h"

namespace {

class PlayerDialogTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetSettings();
    }
    // The texts of a dialog's labels, so that one can be looked for.
    static bool HasText(const QDialog& dialog, const QString& text) {
        // The text must match exactly, and labels nested in other widgets are found too.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text) return true;
        return false;
    }
    static void Type(QLineEdit* field, const QString& text) {
        // Emptying the field first matters: the typed text would otherwise be added to the name
        // already there, and the length limit would cut it short.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        TypeText(field, text);
    }
};

TEST_F(PlayerDialogTest, SelectPlayersTakesTheNamesAndTicksOnlyOnOk) {
    CSelectPlayers dialog(gSettings, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Select Players");
    EXPECT_TRUE(HasText(dialog,
                        "Please select participants by ticking the box to the left and entering a name. If you want "
                        "to configure the controller press the button next to the name."));
    const char* const rows[] = {"Keyboard 1", "Keyboard 2", "Keyboard 3", "Mouse",
                                "Joystick 1", "Joystick 2", "Joystick 3", "Joystick 4"};
    // The child names count from 1 and the settings from 0, so row 3, the mouse, is "selected4"
    // and playerSelected[3].
    for (int row = 0; row < kParticipants; ++row) {
        const std::string n = std::to_string(row + 1);
        const auto* box = Child<QCheckBox>(dialog, ("selected" + n).c_str());
        EXPECT_EQ(box->text(), rows[row]);
        // After a reset the first two players take part, which the ticks below rely on.
        EXPECT_EQ(box->isChecked(), row < 2);
        EXPECT_EQ(Child<QLineEdit>(dialog, ("name" + n).c_str())->text().toStdString(), gSettings.playerNames[row]);
        EXPECT_EQ(Child<QPushButton>(dialog, ("configure" + n).c_str())->text(), "Configure...");
    }

    Show(dialog);
    Type(Child<QLineEdit>(dialog, "name1"), "Wren");
    Tick(Child<QCheckBox>(dialog, "selected1"));
    Tick(Child<QCheckBox>(dialog, "selected4"));
    ClickCancel(dialog);
    EXPECT_EQ(gSettings.playerNames[0], "Tavik");
    EXPECT_TRUE(gSettings.playerSelected[0]);
    EXPECT_FALSE(gSettings.playerSelected[3]);

    // Repeats the same input on a fresh dialog, this time with OK. Ticking toggles, so row 1 goes
    // from on to off and row 4 from off to on.
    CSelectPlayers again(gSettings, nullptr);
    Show(again);
    Type(Child<QLineEdit>(again, "name1"), "Wren");
    Tick(Child<QCheckBox>(again, "selected1"));
    Tick(Child<QCheckBox>(again, "selected4"));
    ClickOk(again);
    EXPECT_EQ(gSettings.playerNames[0], "Wren");
    EXPECT_FALSE(gSettings.playerSelected[0]);
    EXPECT_TRUE(gSettings.playerSelected[3]);
    // A row that was not touched keeps its name through OK.
    EXPECT_EQ(gSettings.playerNames[1], "Sorla");
}

TEST_F(PlayerDialogTest, NamesStopAtFifteenBytes) {
    // The limit counts bytes of UTF-8, not letters. "Bartholomew the" is exactly 11 + 1 + 3 = 15
    // bytes. Of the nine accented letters seven fit in 14 bytes; an eighth would need 16, and it
    // is dropped whole instead of being split.
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Bartholomew the Bold", "Bartholomew the"},
        // Accented letters take two bytes each in the settings.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
    };
    for (const Case& c : cases) {
        CSelectPlayers dialog(gSettings, nullptr);
        Show(dialog);
        Type(Child<QLineEdit>(dialog, "name3"), QString::fromUtf8(c.typed));
        ClickOk(dialog);
        EXPECT_EQ(gSettings.playerNames[2], c.kept);
    }
}

TEST_F(PlayerDialogTest, EachConfigureButtonOpensItsControllersDialog) {
    const char* const titles[] = {"Setup Keyboard", "Setup Keyboard", "Setup Keyboard", "Setup Mouse",
                                  "Setup Joystick", "Setup Joystick", "Setup Joystick", "Setup Joystick"};
    // The keyboard rows show their own set's Left key: the left arrow, Z, J.
    const char* const leftKeys[] = {"Left", "Z", "J"};
    CSelectPlayers dialog(gSettings, nullptr);
    Show(dialog);
    for (int row = 0; row < kParticipants; ++row) {
        std::string left;
        // The watcher has to exist before the click, because the click returns only after the
        // opened dialog has been closed, and it is the watcher's callback that closes it.
        ModalWatcher watcher([&](QDialog& opened) {
            // The mouse and joystick dialogs need not have such a list, so left may stay empty; it
            // is compared just for the keyboard rows.
            if (auto* list = opened.findChild<QComboBox*>("left")) left = list->currentText().toStdString();
            ClickCancel(opened);
        });
        Click(Child<QPushButton>(dialog, ("configure" + std::to_string(row + 1)).c_str()));
        ASSERT_EQ(watcher.titles.size(), 1u) << row;
        EXPECT_EQ(watcher.titles[0], titles[row]);
        if (row < kKeySets) {
            EXPECT_EQ(left, leftKeys[row]);
        }
    }
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PlayerDialogTest, AConfirmedControllerDialogKeepsItsChangesWhenSelectPlayersIsCancelled) {
    CSelectPlayers dialog(gSettings, nullptr);
    Show(dialog);
    Type(Child<QLineEdit>(dialog, "name2"), "Wren");
    {
        // The braces end this watcher before the next one is set up, so that each callback meets
        // its own dialog.
        ModalWatcher watcher([](QDialog& keyboard) {
            auto* left = keyboard.findChild<QComboBox*>("left");
            left->setCurrentIndex(left->findText("Q"));
            ClickOk(keyboard);
        });
        Click(Child<QPushButton>(dialog, "configure2"));
    }
    {
        ModalWatcher watcher([](QDialog& mouse) {
            Tick(mouse.findChild<QCheckBox*>("reverse"));
            ClickCancel(mouse);
        });
        Click(Child<QPushButton>(dialog, "configure4"));
    }
    ClickCancel(dialog);
    // The key confirmed in the keyboard dialog stays, although Select Players itself was cancelled
    // afterwards. The mouse tick and the typed name are dropped, each by the Cancel of its own
    // dialog.
    EXPECT_EQ(gSettings.keySets[1].left, 16);  // Q
    EXPECT_EQ(gSettings.keySets[1].right, 46);
    EXPECT_FALSE(gSettings.mouseReverse);
    EXPECT_EQ(gSettings.playerNames[1], "Sorla");
}

TEST_F(PlayerDialogTest, KeyListsOfferEveryKnownKeyByNameWithTheSetsKeysChosen) {
    CSetupKeyboard dialog(gSettings.keySets[0], nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Setup Keyboard");
    EXPECT_TRUE(HasText(dialog,
                        "Move around by pressing Lef, Right, Up and Down. Place a mine by pressing Down-Left or "
                        "Down-Right and Fire. Activate your jetpack by double clicking Up and deactivate it with Down."));
    // The lists must offer these codes in this order, with the code as the item's data and its
    // name as the text. The data is what ties a chosen row to a key code, so the two must agree
    // row by row.
    const std::vector<uint8_t> codes = platform::KnownKeyCodes();
    struct Case {
        const char* list;
        const char* shown;
    } cases[] = {{"left", "Left"}, {"right", "Right"}, {"up", "Up"}, {"down", "Down"}, {"fire", "Right Ctrl"}};
    for (const Case& c : cases) {
        const auto* list = Child<QComboBox>(dialog, c.list);
        ASSERT_EQ(list->count(), static_cast<int>(codes.size())) << c.list;
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemData(i).toInt(), codes[i]);
            EXPECT_EQ(list->itemText(i), platform::KeyName(codes[i]));
        }
        EXPECT_EQ(list->currentText(), c.shown);
    }
}

TEST_F(PlayerDialogTest, KeyboardOkStoresTheChosenKeysAndKeepsAKeyNoListShows) {
    // The keys are given in the order left, right, up, down, fire. The dialog works on this local
    // set, which must outlive it.
    cKeySet keys{203, 205, 200, 208, 84};  // 84: no key sends it
    {
        CSetupKeyboard dialog(keys, nullptr);
        // A code that is missing from the list selects no row at all. OK must not take that for a
        // choice, so fire is still 84 at the end.
        EXPECT_EQ(Child<QComboBox>(dialog, "fire")->currentIndex(), -1);
        Show(dialog);
        auto* left = Child<QComboBox>(dialog, "left");
        left->setFocus();
        QTest::keyClicks(left, "Space");  // the list's own search by name
        ClickCancel(dialog);
        EXPECT_EQ(keys.left, 203);
    }
    // A second dialog on the same set, now confirmed: left and up take the codes of Space and
    // Home, 57 and 199, while the untouched lists hand back 205 and 208 unchanged.
    CSetupKeyboard dialog(keys, nullptr);
    Show(dialog);
    QTest::keyClicks(Child<QComboBox>(dialog, "left"), "Space");
    QTest::keyClicks(Child<QComboBox>(dialog, "up"), "Home");
    ClickOk(dialog);
    EXPECT_EQ(keys.left, 57);
    EXPECT_EQ(keys.up, 199);
    EXPECT_EQ(keys.right, 205);
    EXPECT_EQ(keys.down, 208);
    EXPECT_EQ(keys.fire, 84);
}

TEST_F(PlayerDialogTest, MouseOkStoresTheReversedButtons) {
    // The dialog edits this variable through a reference, so the test needs no settings; the value
    // must change on OK and not at the moment of the tick.
    bool reverse = false;
    {
        CSetupMouse dialog(reverse, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Setup Mouse");
        EXPECT_TRUE(HasText(dialog,
                            "Move by holding the left button. Fire by pressing the right button. Place a mine by aiming "
                            "down and pressing the right button. Activate the jetpack by double clicking the left "
                            "button and deactivate it by moving the mouse down."));
        EXPECT_EQ(Child<QCheckBox>(dialog, "reverse")->text().remove('&'), "Reverse Mouse Buttons");
        Show(dialog);
        Tick(Child<QCheckBox>(dialog, "reverse"));
        ClickCancel(dialog);
        EXPECT_FALSE(reverse);
    }
    // Opens from the unchanged false, so one tick is enough to reach true.
    CSetupMouse dialog(reverse, nullptr);
    Show(dialog);
    Tick(Child<QCheckBox>(dialog, "reverse"));
    ClickOk(dialog);
    EXPECT_TRUE(reverse);
}

}  // namespace
