// The panels beside the view, used with the mouse and the keys: objects
// dragged from the palette onto the view, the selection's properties typed
// in, the overview clicked, and the status bar's fields.
#include <QDockWidget>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

#include <set>
#include <string>

#include "defs/properties.h"
#include "editor/model/new_object.h"
#include "editor/ui/object_palette.h"
#include "editor/ui/overview_panel.h"
#include "editor/ui/properties_panel.h"
#include "tests/editor_ui/editing_fixture.h"
#include "world/turret.h"

namespace {

class PanelsTest : public EditingTest {
protected:
    CObjectPalette& Palette() { return Frame().Palette(); }
    CPropertiesPanel& Properties() { return Frame().Properties(); }

    // Searches the loaded definitions, not the objects of the level, and takes the first with this
    // name. A definition without a type row is skipped even if the name fits. The result is null
    // when nothing matches, so callers that dereference it directly rely on the name being
    // defined.
    QTreeWidgetItem* Entry(const char* name) {
        for (cList* node = gDefinitions.list; node; node = node->Next()) {
            auto* definition = static_cast<cProperties*>(node);
            if (definition->name == name && definition->typeRow) return Palette().ItemOf(*definition);
        }
        return nullptr;
    }
    // The palette's entry dragged and dropped on the picture at p, as the
    // window system delivers it.
    void DropEntry(const char* name, QPoint p) {
        QTreeWidgetItem* entry = Entry(name);
        ASSERT_NE(entry, nullptr);
        // What the tree puts into a drag of its selected entry.
        Palette().Tree().setCurrentItem(entry);
        // The model packs the selected indexes, so the entry has to be made current first. The
        // caller owns what mimeData returns, while both events keep a bare pointer to it; data
        // must therefore outlive the two sendEvent calls.
        std::unique_ptr<QMimeData> data(
            Palette().Tree().model()->mimeData(Palette().Tree().selectionModel()->selectedIndexes()));
        ASSERT_NE(data, nullptr);
        // Qt offers a drop to a widget that has accepted the drag's entry, so the helper keeps
        // that order and stops if the entry is refused.
        QDragEnterEvent enter(p, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Picture(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(p), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Picture(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    // Types a value into a field of the properties panel and confirms it.
    void Type(eSelectionField field, const QString& text) {
        // The first update brings the fields in line with the current selection before the typing
        // starts. Return is what commits the text. The second update lets the tests read the
        // fields, the status bar and the overview as they stand after the edit, including after a
        // refused value.
        Frame().UpdateCommandUi();
        QLineEdit& edit = Properties().Field(field);
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
        Frame().UpdateCommandUi();
    }
    std::string Status() { return Frame().statusBar()->currentMessage().toStdString(); }
};

// Two rocks share a name, so Object("ROCK", 0) and Object("ROCK", 1) tell them apart, and a newly
// placed one becomes number 2. The tests compare the level's text with this starting state after
// undoing, so an edit that leaves a trace shows up as a text difference.
constexpr const char* kLevel =
    "TYPE=KROMBIT LEVEL;VERSION=3;\n"
    "TYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=200;\n"
    "TYPE=GAME SCENERY 1;NAME=ROCK;X=300;Y=260;\n"
    "TYPE=TURRET;NAME=GUN;X=400;Y=300;\n"
    "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=100;Y=150;\n";

}  // namespace

TEST_F(PanelsTest, ThePaletteListsEveryPlaceableDefinitionByClassAndFinds) {
    StartWith(kLevel);
    // Both sets hold texts of the form "NAME (TYPE)", one built from the tree's two columns and
    // one from the entries of the New Object dialog's model. Comparing them finds entries missing
    // on either side; a set folds duplicates together, so a repeated entry would not show.
    std::set<std::string> listed, placeable;
    for (const cNewObjectEntry& entry : NewObjectEntries()) placeable.insert(entry.text);
    QTreeWidget& tree = Palette().Tree();
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree.topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* entry = group->child(i);
            const cProperties* definition = CObjectPalette::DefinitionOf(entry);
            ASSERT_NE(definition, nullptr);
            EXPECT_EQ(group->text(0).toStdString(), DefinitionClass(*definition));
            EXPECT_EQ(entry->text(1).toStdString(), definition->type);
            EXPECT_FALSE(entry->icon(0).isNull());
            listed.insert(entry->text(0).toStdString() + " (" + entry->text(1).toStdString() + ")");
        }
    }
    EXPECT_EQ(listed, placeable);
    // The turret is a hazard, the lift a structure.
    EXPECT_EQ(Entry("GUN")->parent()->text(0), "Hazards");
    // LIFT does not occur in kLevel: the palette offers definitions whether or not the level uses
    // them.
    EXPECT_EQ(Entry("LIFT")->parent()->text(0), "Structures");
    EXPECT_EQ(Entry("CLOUD")->parent()->text(0), "Background");
    // The first frame: the rock's 4 x 4 dot, enlarged sharp, is not empty.
    const QImage rock = Entry("ROCK")->icon(0).pixmap(32, 32).toImage();
    EXPECT_GT(qAlpha(rock.pixel(16, 16)), 0);

    // GUN stays although its name lacks "tur": the search also looks at the type, here TURRET, and
    // ignores case. The rock matches in neither, and with no matching child its group disappears
    // as well.
    QTest::keyClicks(&Palette().Search(), "tur");
    EXPECT_FALSE(Entry("GUN")->isHidden());
    EXPECT_TRUE(Entry("ROCK")->isHidden());
    EXPECT_TRUE(Entry("ROCK")->parent()->isHidden());
    Palette().Search().clear();
    EXPECT_FALSE(Entry("ROCK")->isHidden());
}

TEST_F(PanelsTest, AnEntryDroppedOnTheViewPlacesItsObjectThereAtEveryZoom) {
    // The drop is made at window pixel at * zoom + (zoom - 1, 0), which must still map back to the
    // same picture pixel. At zoom 3, {90, 12} becomes (272, 36), and dividing by 3 without
    // remainder gives 90 and 12 again.
    struct Case {
        int zoom;
        const char* name;
        QPoint at;  // picture pixel
    } cases[] = {
        {1, "ROCK", {150, 300}}, {2, "ROCK", {150, 300}}, {3, "ROCK", {90, 12}},
        {3, "CLOUD", {500, 400}}, {4, "GUN", {320, 240}},
    };
    StartWith(kLevel);
    View().ScrollTo(0, 1000);
    const std::string level = LevelText();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom) + " " + c.name);
        View().ChooseZoom(c.zoom);
        Frame().SizeToView();
        const size_t steps = Frame().Document().History().Done();
        // Any window pixel of the picture pixel.
        DropEntry(c.name, c.at * c.zoom + QPoint(c.zoom - 1, 0));
        // Walks the objects of this name until none is left and keeps the last one, which is the
        // new one as long as new objects come after those already in the level.
        const cGameObject* placed = nullptr;
        for (int n = 0; Object(c.name, n); ++n) placed = Object(c.name, n);
        ASSERT_NE(placed, nullptr);
        // Layers have scroll positions of their own, so the expected height is taken from the
        // surface of the object's type and not from the view. The picture starts 40 level units in
        // and its rows count downwards from 479: pixel (150, 300) on a layer scrolled to 1000
        // gives x 110 and y 1000 + 479 - 300 = 1179.
        const cSurface* layer = *placed->type->typeRow->surface;
        EXPECT_EQ(placed->x, c.at.x() - 40);
        EXPECT_EQ(placed->y, layer->ScrollPosition() + 479 - c.at.y());
        EXPECT_EQ(Frame().Document().History().Done(), steps + 1);
        EXPECT_EQ(Frame().Document().UndoText(), "New Object");
        EXPECT_TRUE(Frame().Document().IsModified());
        // Undoing here also resets the level for the next case, which compares against the same
        // text.
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(LevelText(), level);
    }
}

TEST_F(PanelsTest, AnActivatedEntryPlacesInTheMiddleAsNewObjectDoes) {
    StartWith(kLevel);
    View().ScrollTo(0, 700);
    QTreeWidgetItem* entry = Entry("ROCK");
    QTreeWidget& tree = Palette().Tree();
    // The entry must be scrolled into sight before its rectangle is asked for, since an item that
    // is not visible in the tree has an empty one.
    tree.scrollToItem(entry);
    const QRect rect = tree.visualItemRect(entry);
    ASSERT_TRUE(tree.isVisible());
    ASSERT_FALSE(rect.isEmpty()) << tree.width() << "x" << tree.height();
    // Activated, as a double click or Return does it.
    tree.setFocus();
    tree.setCurrentItem(entry);
    QTest::keyClick(tree.viewport(), Qt::Key_Return);
    // Numbers 0 and 1 are the level's own rocks.
    const cGameObject* placed = Object("ROCK", 2);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->x, kNewObjectX);
    EXPECT_EQ(placed->y, 700 + kNewObjectRise);
    EXPECT_EQ(Frame().Document().UndoText(), "New Object");
    // The keys are the view's again.
    EXPECT_EQ(Frame().focusWidget(), &Picture());
}

TEST_F(PanelsTest, APositionTypedInMovesTheSelectionAndUndoesByteForByte) {
    StartWith(kLevel);
    const std::string level = LevelText();
    cGameObject* rock = Object("ROCK", 0);
    Click(PointOf(rock));
    Frame().UpdateCommandUi();
    EXPECT_EQ(Properties().TypeLabel().text(), "GAME SCENERY 1");
    EXPECT_EQ(Properties().NameLabel().text(), "ROCK");
    EXPECT_EQ(Properties().Field(eSelectionField::X).text(), "200");
    EXPECT_EQ(Properties().Field(eSelectionField::Y).text(), "200");
    EXPECT_FALSE(Properties().TurretGroup().isVisibleTo(&Properties()));

    Type(eSelectionField::X, "250");
    EXPECT_EQ(rock->x, 250);
    Type(eSelectionField::Y, "230");
    EXPECT_EQ(rock->y, 230);
    // Each confirmed value is one step of its own, which is why two undos follow below. The
    // refused 600 must not add a third.
    EXPECT_EQ(Frame().Document().History().Count(), 2u);
    // Out of the level: nothing moves, the status bar says why, the field
    // shows what is.
    Type(eSelectionField::X, "600");
    EXPECT_EQ(rock->x, 250);
    EXPECT_EQ(Status(), "The value must lie between 0 and 559");
    EXPECT_EQ(Properties().Field(eSelectionField::X).text(), "250");
    EXPECT_EQ(Frame().Document().History().Count(), 2u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LevelText(), level);
    EXPECT_FALSE(Frame().Document().IsModified());
}

TEST_F(PanelsTest, SeveralSelectedShowWhatTheyShareAndTakeAValueAllAtOnce) {
    StartWith(kLevel);
    const std::string level = LevelText();
    Click(PointOf(Object("ROCK", 0)));
    Click(PointOf(Object("ROCK", 1)), Qt::ShiftModifier);
    Frame().UpdateCommandUi();
    EXPECT_EQ(Properties().NameLabel().text(), "ROCK");
    // The rocks stand at x 200 and 300, so there is no common value and the field stays empty,
    // while the shared name is shown.
    EXPECT_EQ(Properties().Field(eSelectionField::X).text(), "");
    EXPECT_EQ(Frame().SelectionField().text(), "2 selected");
    Type(eSelectionField::Y, "320");
    EXPECT_EQ(Object("ROCK", 0)->y, 320);
    EXPECT_EQ(Object("ROCK", 1)->y, 320);
    EXPECT_EQ(Properties().Field(eSelectionField::Y).text(), "320");
    // Both rocks moved, from y 200 and y 260, but in a single step, so one undo puts each back at
    // its own height.
    EXPECT_EQ(Frame().Document().History().Count(), 1u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LevelText(), level);
}

TEST_F(PanelsTest, ATurretsFieldsAreTheDialogsAndUndoByteForByte) {
    StartWith(kLevel);
    const std::string level = LevelText();
    auto* gun = static_cast<cTurret*>(Object("GUN"));
    Click(PointOf(gun));
    Frame().UpdateCommandUi();
    EXPECT_TRUE(Properties().TurretGroup().isVisibleTo(&Properties()));
    // The level's line for GUN gives no angle, so this value does not come from the level text.
    EXPECT_EQ(Properties().Field(eSelectionField::SecondAngle).text(), "90");
    Type(eSelectionField::Armour, "50");
    EXPECT_EQ(gun->armour, 50);
    EXPECT_EQ(Frame().Document().UndoText(), "Turret Properties");
    Type(eSelectionField::FirstAngle, "-90");
    // The field takes degrees, the turret stores 256 units to a full turn: -90 * 256 / 360 = -64.
    // The raw values are compared so that the fraction counts too.
    EXPECT_EQ(gun->rotationStart.Raw(), cFixed(-64).Raw());
    Type(eSelectionField::Armour, "2000");
    EXPECT_EQ(gun->armour, 50);
    EXPECT_EQ(Status(), "The value must lie between 1 and 1000");
    while (Frame().Document().CanUndo()) Key(Qt::Key_Z, Qt::ControlModifier);
    // Undo ran until the history was empty, so the text must match whatever number of steps the
    // fields made.
    EXPECT_EQ(LevelText(), level);
}

TEST_F(PanelsTest, TheStatusBarNamesThePointersPlaceAndWhatIsUnderIt) {
    StartWith(kLevel);
    View().ScrollTo(0, 0);
    const QPoint rock = PointOf(Object("ROCK", 0));
    QMouseEvent move(QEvent::MouseMove, rock, Picture().mapToGlobal(rock), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Picture(), &move);
    EXPECT_EQ(Frame().PointerField().text(), "x 200, y 200");
    EXPECT_EQ(Frame().UnderPointerField().text(), "ROCK");
    // With the scroll at 0, pixel (100, 20) is x 100 - 40 = 60 and y 479 - 20 = 459, the same
    // mapping that a drop uses. Nothing of the level stands there, so the name field has to be
    // cleared.
    const QPoint empty(100, 20);
    QMouseEvent away(QEvent::MouseMove, empty, Picture().mapToGlobal(empty), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Picture(), &away);
    EXPECT_EQ(Frame().PointerField().text(), "x 60, y 459");
    EXPECT_EQ(Frame().UnderPointerField().text(), "");
}

TEST_F(PanelsTest, TheOverviewFollowsTheEditsAndAClickScrollsTheView) {
    StartWith(kLevel);
    COverviewPanel& overview = Frame().Overview();
    Frame().UpdateCommandUi();
    const cLevelOverview& picture = overview.Overview();
    // Whether anything but the wall is drawn where the level point is.
    auto drawn = [&](int x, int y) {
        // An overview column covers 4 level units. The two columns at the point are compared with
        // one 20 columns, or 80 units, to the right, which has to show bare wall: for x 200 these
        // are columns 49 and 50 against 70. The point must leave room for both neighbours within
        // the row. The pixels are fetched on each call, so the lambda sees later redraws.
        const uint32_t* row = picture.Pixels() + static_cast<size_t>(cLevelOverview::RowOf(y)) * cLevelOverview::kWidth;
        return row[x / 4 - 1] != row[x / 4 + 20] || row[x / 4] != row[x / 4 + 20];
    };
    EXPECT_TRUE(drawn(200, 200));  // the rock
    // Moved far up, the rock is drawn there once the program is idle.
    cGameObject* rock = Object("ROCK", 0);
    Click(PointOf(rock));
    Type(eSelectionField::Y, "5000");
    EXPECT_FALSE(drawn(200, 200));
    EXPECT_TRUE(drawn(200, 5000));
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Type ends with this update by itself, but an undo by key does not, so the overview has to be
    // brought up to date here.
    Frame().UpdateCommandUi();
    EXPECT_FALSE(drawn(200, 5000));
    EXPECT_TRUE(drawn(200, 200));

    // A click at row 12000 of the level shows it in the middle of the view.
    const QPoint place = overview.PanelPointOf(280, 12000).toPoint();
    QTest::mouseClick(&overview, Qt::LeftButton, {}, place);
    // The view is 480 high, so its middle is the scroll plus 240 and a scroll near 11760 is
    // expected. The margin of 80 is needed because the clicked place was rounded to a whole panel
    // pixel.
    EXPECT_NEAR(CKrombitView::PlayFieldScroll() + 240, 12000, 80);
}
