/*
 * Tests the property dialogs of turrets and moving structures. The fixture defines one of each
 * type; a test builds an object from the definition, opens the dialog on it and checks the
 * object's fields after OK or Cancel. Angles are typed in degrees but stored in units of 256 to
 * the full turn, so expected values are degrees * 256 / 360. OK on the turret dialog applies
 * nothing if one of its fields is refused.
 */
#include <QLineEdit>
#include <QSlider>

#include <string>

#include "editor/ui/moving_structure_dialog.h"
#include "editor/ui/turret_dialog.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/world/world_fixture.h"
#include "world/moving_structure.h"
#include "world/turret.h"

namespace {

class PropertyDialogTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddBitmap("FX", 8, 8);
        // GUN sweeps up to 64, which is 64 * 360 / 256 = 90 degrees. FX is added beforehand
        // because the labels name it as their image.
        Define("TYPE=TURRET;NAME=GUN;*ROTATION_END=64;*ROTATION_SPEED=30;*FIRE_DELAY=1;RADIUS=8;"
               "LABEL=MOVING;IMAGE=FX;LABEL=EXPLOSIONS;IMAGE=FX;"
               "TYPE=MOVING STRUCTURE;NAME=LIFT;LINE=-20,0,20,0;");
    }
    cTurret* Turret() {
        auto* turret = new cTurret(280, 200, FindProperties("TURRET", "GUN"));
        // Set by hand, so the tests know the armour whatever the definition gives.
        turret->armour = 250;
        return turret;
    }
    static void Type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

TEST_F(PropertyDialogTest, TurretShowsItsSweepInDegreesAndItsOtherValues) {
    cTurret* turret = Turret();  // sweeps from 0 to 64.0
    CTurretDlg dialog(*turret, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Properties of Turret");
    EXPECT_EQ(Child<QLineEdit>(dialog, "firstAngle")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>(dialog, "secondAngle")->text(), "90");
    EXPECT_EQ(Child<QLineEdit>(dialog, "armour")->text(), "250");
    const auto* speed = Child<QSlider>(dialog, "rotationSpeed");
    EXPECT_EQ(speed->minimum(), 0);
    EXPECT_EQ(speed->maximum(), 80);
    EXPECT_EQ(speed->value(), 30);
    const auto* delay = Child<QSlider>(dialog, "fireDelay");
    EXPECT_EQ(delay->minimum(), 6);
    // The slider counts in the units of fireDelay, 63 to the second, so its far end is 315 / 63 =
    // 5 seconds.
    EXPECT_EQ(delay->maximum(), 315);
    EXPECT_EQ(delay->value(), 63);  // one second
}

TEST_F(PropertyDialogTest, TurretRefusesAFieldOutOfRangeWithOneMessageAndAppliesNothing) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;  // a word the message must name the field by
    } cases[] = {
        {"firstAngle", "450", "first"},   {"firstAngle", "-361", "first"}, {"secondAngle", "361", "second"},
        {"secondAngle", "abc", "second"}, {"armour", "0", "Armor"},       {"armour", "1001", "Armor"},
        {"armour", "", "Armor"},
    };
    for (const Case& c : cases) {
        cTurret* turret = Turret();
        CTurretDlg dialog(*turret, nullptr);
        Show(dialog);
        // A valid change goes in beside the bad one: if OK applied it, rotationEnd would become
        // 180 * 256 / 360 = 128 instead of staying 64. In the secondAngle cases the bad text
        // replaces it.
        Type(Child<QLineEdit>(dialog, "secondAngle"), "180");
        Type(Child<QLineEdit>(dialog, c.field), c.text);
        // Must exist before the click on OK, because the message is modal and has to be answered
        // for the click to return.
        ModalWatcher watcher;
        ClickOk(dialog);
        ASSERT_EQ(watcher.messages.size(), 1u) << c.field << " " << c.text;
        EXPECT_NE(watcher.messages[0].find(c.message), std::string::npos) << watcher.messages[0];
        EXPECT_TRUE(dialog.isVisible()) << c.field << " " << c.text;
        // A QDialog that has not been closed reports Rejected, so this shows that it was not
        // accepted.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(turret->rotationEnd, cFixed(64)) << c.field << " " << c.text;
        EXPECT_EQ(turret->armour, 250);
        EXPECT_EQ(dialog.focusWidget(), Child<QLineEdit>(dialog, c.field));
    }
}

TEST_F(PropertyDialogTest, TurretOkAppliesEveryValueAimsAtTheStartAndRedrawsIt) {
    cTurret* turret = Turret();
    // Aims away from both the old and the new start, so the aim of -64 checked below has to come
    // from OK.
    turret->SetAngle(cFixed(20));
    CTurretDlg dialog(*turret, nullptr);
    Show(dialog);
    Type(Child<QLineEdit>(dialog, "firstAngle"), "-90");
    Type(Child<QLineEdit>(dialog, "secondAngle"), "360");
    Type(Child<QLineEdit>(dialog, "armour"), "1000");
    // End moves a slider to its maximum, here 80, and Home to its minimum, here 6.
    QTest::keyClick(Child<QSlider>(dialog, "rotationSpeed"), Qt::Key_End);
    QTest::keyClick(Child<QSlider>(dialog, "fireDelay"), Qt::Key_Home);
    // Drops earlier marks, so that what is dirty afterwards comes from OK.
    field->ClearDirty();
    ClickOk(dialog);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // -90 * 256 / 360 = -64, and 360 degrees give 256.
    EXPECT_EQ(turret->rotationStart, cFixed(-64));
    EXPECT_EQ(turret->rotationEnd, cFixed(256));
    EXPECT_EQ(turret->armour, 1000);
    EXPECT_EQ(turret->rotationSpeed, cFixed(80));
    EXPECT_EQ(turret->fireDelay, 6);
    EXPECT_EQ(turret->Aim(), cFixed(-64));
    EXPECT_TRUE(field->AnyDirty());
}

TEST_F(PropertyDialogTest, TurretCancelChangesNothing) {
    cTurret* turret = Turret();
    CTurretDlg dialog(*turret, nullptr);
    Show(dialog);
    Type(Child<QLineEdit>(dialog, "firstAngle"), "45");
    QTest::keyClick(Child<QSlider>(dialog, "fireDelay"), Qt::Key_End);
    ClickCancel(dialog);
    // Had the edits been applied, the start would be 45 * 256 / 360 = 32 and the delay 315.
    EXPECT_EQ(turret->rotationStart, cFixed());
    EXPECT_EQ(turret->fireDelay, 63);
}

TEST_F(PropertyDialogTest, MovingStructureSpeedRunsFromSlowToFast) {
    auto* lift = new cMovingStructure(280, 200, FindProperties("MOVING STRUCTURE", "LIFT"));
    {
        CMstructDlg dialog(*lift, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Properties of Moving Structure");
        auto* speed = Child<QSlider>(dialog, "speed");
        EXPECT_EQ(speed->minimum(), 25);
        EXPECT_EQ(speed->maximum(), 200);
        EXPECT_EQ(speed->value(), cMovingStructure::kDefaultSpeed);
        Show(dialog);
        QTest::keyClick(speed, Qt::Key_End);
        ClickCancel(dialog);
        // The slider went to 200, yet the structure keeps its speed without OK.
        EXPECT_EQ(lift->speed, cMovingStructure::kDefaultSpeed);
    }
    {
        CMstructDlg dialog(*lift, nullptr);
        Show(dialog);
        QTest::keyClick(Child<QSlider>(dialog, "speed"), Qt::Key_End);
        ClickOk(dialog);
        EXPECT_EQ(lift->speed, 200);
    }
    // A level may hold a speed below the slider's range: the slider shows
    // its slowest, and OK stores that.
    lift->speed = 10;
    CMstructDlg dialog(*lift, nullptr);
    Show(dialog);
    ClickOk(dialog);
    EXPECT_EQ(lift->speed, 25);
}

}  // namespace
