/*
 * Drives the dialog that places a new object from the loaded definitions, using simulated clicks
 * and keys, and checks what lands in the world's lists. The fixture hooks a counter into the
 * editor's handle rebuild, so a test can tell whether placing an object reached the editor. The
 * remembered row and tick live in the global gNewObjectChoice, which outlives each dialog, so it
 * is reset both before and after a test.
 */
#include "editor/ui/new_object_dialog.h"

#include <QCheckBox>
#include <QListWidget>

#include "editor/model/new_object.h"
#include "services/editor_hooks.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/world/world_fixture.h"

namespace {

int gRebuilds = 0;
void CountRebuild() { ++gRebuilds; }

class NewObjectDialogTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ResetNewObjectChoice();
        gRebuilds = 0;
        gEditorHooks.rebuildHandles = CountRebuild;
    }
    void TearDown() override {
        ResetEditorHooks();
        ResetNewObjectChoice();
        WorldTest::TearDown();
    }
    // Row rectangles are in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. A missing row ends just this helper, since ASSERT returns from the function it
    // stands in; the calling test runs on.
    static void ClickItem(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
};

TEST_F(NewObjectDialogTest, PlacesTheChosenDefinitionAndRemembersTheChoiceForNextTime) {
    // LEDGE carries a link to a MOSS, and the BULLET is there to be left out, so three definitions
    // give two rows.
    Define("TYPE=STRUCTURE;NAME=LEDGE;LINE=-20,0,20,0;"
           "LINKTO=100;TYPE=GAME SCENERY 2;NAME=MOSS;SPOT=0,10;OCCURENCE=1000;"
           "TYPE=GAME SCENERY 2;NAME=MOSS;"
           "TYPE=BULLET;NAME=SHOT;");
    SetScroll(cFixed(3000));
    {
        CNewObject dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), "New Object");
        Show(dialog);
        auto* list = Child<QListWidget>(dialog, "definitions");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "LEDGE (STRUCTURE)");
        EXPECT_EQ(list->item(1)->text(), "MOSS (GAME SCENERY 2)");
        EXPECT_EQ(list->currentRow(), 0);
        auto* withLinks = Child<QCheckBox>(dialog, "withLinks");
        EXPECT_EQ(withLinks->text().remove('&'), "Also create relating objects (some relations are chance based)");
        EXPECT_FALSE(withLinks->isChecked());

        // Cancel places nothing and remembers nothing.
        ClickItem(list, 1);
        Tick(withLinks);
        ClickCancel(dialog);
        EXPECT_EQ(gLists.scenery2, nullptr);
        EXPECT_EQ(gNewObjectChoice.index, 0);
        EXPECT_FALSE(gNewObjectChoice.withLinks);
    }
    {
        CNewObject dialog(nullptr);
        Show(dialog);
        ClickItem(Child<QListWidget>(dialog, "definitions"), 0);
        Tick(Child<QCheckBox>(dialog, "withLinks"));
        ClickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_NE(dialog.Created(), nullptr);
        // The object lands at x 280 and 240 above the scroll position: 3000 + 240 = 3240.
        EXPECT_EQ(dialog.Created()->x, 280);
        EXPECT_EQ(dialog.Created()->y, 3240);
        EXPECT_EQ(Count(gLists.structure), 1);
        EXPECT_EQ(Count(gLists.scenery2), 1);  // the link, which always holds
        EXPECT_EQ(gRebuilds, 1);
    }
    {
        CNewObject dialog(nullptr);
        EXPECT_EQ(Child<QListWidget>(dialog, "definitions")->currentRow(), 0);
        EXPECT_TRUE(Child<QCheckBox>(dialog, "withLinks")->isChecked());
        Show(dialog);
        ClickItem(Child<QListWidget>(dialog, "definitions"), 1);
        // The box opened ticked from the remembered choice, so this click clears it, which the
        // last dialog confirms.
        Tick(Child<QCheckBox>(dialog, "withLinks"));
        ClickOk(dialog);
    }
    // Not shown on purpose of the check: the constructor alone must have set the row and the tick
    // from the remembered choice.
    CNewObject dialog(nullptr);
    EXPECT_EQ(Child<QListWidget>(dialog, "definitions")->currentRow(), 1);
    EXPECT_FALSE(Child<QCheckBox>(dialog, "withLinks")->isChecked());
}

TEST_F(NewObjectDialogTest, WithNothingToPlaceOkIsDisabledAndEnterDoesNothing) {
    Define("TYPE=BULLET;NAME=SHOT;TYPE=PLAYER;NAME=P;");
    CNewObject dialog(nullptr);
    Show(dialog);
    EXPECT_EQ(Child<QListWidget>(dialog, "definitions")->count(), 0);
    EXPECT_FALSE(StandardButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Created(), nullptr);
    EXPECT_EQ(gRebuilds, 0);
}

TEST_F(NewObjectDialogTest, ARememberedEntryBeyondAShorterListFallsBackToTheFirst) {
    Define("TYPE=STRUCTURE;NAME=LEDGE;");
    // With one definition the sole valid row is 0, so 5 lies past the end of the list.
    gNewObjectChoice.index = 5;
    CNewObject dialog(nullptr);
    EXPECT_EQ(Child<QListWidget>(dialog, "definitions")->currentRow(), 0);
    EXPECT_TRUE(StandardButton(dialog, QDialogButtonBox::Ok)->isEnabled());
}

}  // namespace
