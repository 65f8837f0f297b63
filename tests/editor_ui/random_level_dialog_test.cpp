/*
 * Drives the random level properties dialog with simulated keys and clicks, then compares the
 * global class values and the occurrence of the definitions with what the sliders were set to. The
 * two kinds of value are stored at different times: the class sliders are written on Close only,
 * while a moved weight is written to its definition when another row is selected, and on Close.
 * The row selected last lives in gRandomPropsChoice beyond the dialog, so it decides where the
 * next one opens.
 */
#include "editor/ui/random_level_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QSlider>

#include <string>
#include <vector>

#include "editor/model/random_level_weights.h"
#include "levels/random_level.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/world/world_fixture.h"

namespace {

// Listed in this order: ANY / BONUS / ARMOUR, ON PLATFORM / GAME SCENERY 2
// / MOSS, PLATFORM / STRUCTURE / LEDGE, UNDER PLATFORM / GAME SCENERY 3 /
// ICICLE. The rock is never placed and is not listed.
constexpr const char* kPlaced =
    "TYPE=STRUCTURE;NAME=LEDGE;PLACEMENT=PLATFORM;OCCURENCE=300;"
    "TYPE=GAME SCENERY 1;NAME=ROCK;"
    "TYPE=GAME SCENERY 3;NAME=ICICLE;PLACEMENT=UNDER PLATFORM;OCCURENCE=80;"
    "TYPE=GAME SCENERY 2;NAME=MOSS;PLACEMENT=ON PLATFORM;OCCURENCE=700;"
    "TYPE=BONUS;NAME=ARMOUR;PLACEMENT=ANY;";

// gRandomPropsChoice is global, so it is reset on both sides of a test; a row left over from one
// would change the entry the next opens on.
class RandomPropsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ResetRandomPropsChoice();
    }
    void TearDown() override {
        ResetRandomPropsChoice();
        WorldTest::TearDown();
    }
    static QListWidget* List(const QDialog& dialog) { return Child<QListWidget>(dialog, "definitions"); }
    static QSlider* Slider(const QDialog& dialog, const char* name) { return Child<QSlider>(dialog, name); }
    static int Weight(const QDialog& dialog) { return Slider(dialog, "weight")->value(); }
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. A missing row ends only this helper, since ASSERT_NE returns from the function
    // it stands in; the calling test runs on.
    static void ClickRow(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // Moves a slider as a person does with the keyboard.
    static void Press(QSlider* slider, Qt::Key key, int times = 1) {
        // An arrow key moves the slider by a single step of 1, so five presses take 700 to 695;
        // Home and End jump to the minimum and the maximum.
        for (int i = 0; i < times; ++i) QTest::keyClick(slider, key);
    }
    static void ClickClose(const QDialog& dialog) { Click(Child<QPushButton>(dialog, "close")); }
    // Callers must name a defined object, since the lookup result is dereferenced at once.
    static int WeightOf(const char* type, const char* name) { return FindProperties(type, name)->occurrence; }
    // The words beside a slider.
    static std::vector<std::string> Words(const QSlider* slider) {
        std::vector<std::string> words;
        // The labels are found through the slider's parent, so a slider and its words need a
        // parent to themselves. They come back in child order, which the comparisons rely on.
        for (const QLabel* label : slider->parentWidget()->findChildren<QLabel*>())
            words.push_back(label->text().toStdString());
        return words;
    }
};

TEST_F(RandomPropsTest, ShowsTheClassValuesAndEveryPlacedDefinitionSorted) {
    Define(kPlaced);
    // Differs from the default of 0, to show that the disabled slider still displays the stored
    // value.
    gRandomLevelProperties.between = 40;
    CRandomProps dialog(gRandomLevelProperties, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Random Level Properties");
    const struct {
        const char* name;
        int value;
    } classes[] = {{"platform", 140}, {"on", 50}, {"between", 40}, {"any", 150}, {"under", 20}};
    for (const auto& c : classes) {
        const QSlider* slider = Slider(dialog, c.name);
        EXPECT_EQ(slider->minimum(), 0) << c.name;
        EXPECT_EQ(slider->maximum(), 300) << c.name;
        EXPECT_EQ(slider->tickInterval(), 100) << c.name;
        EXPECT_NE(slider->tickPosition(), QSlider::NoTicks) << c.name;
        EXPECT_EQ(slider->value(), c.value) << c.name;
        EXPECT_EQ(Words(slider), (std::vector<std::string>{"0", "3/jmp"})) << c.name;
        EXPECT_EQ(slider->isEnabled(), std::string(c.name) != "between") << c.name;
    }

    const QListWidget* list = List(dialog);
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row) texts.push_back(list->item(row)->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"ANY / BONUS / ARMOUR", "ON PLATFORM / GAME SCENERY 2 / MOSS",
                                               "PLATFORM / STRUCTURE / LEDGE",
                                               "UNDER PLATFORM / GAME SCENERY 3 / ICICLE"}));
    EXPECT_EQ(list->currentRow(), 0);
    const QSlider* weight = Slider(dialog, "weight");
    EXPECT_EQ(weight->minimum(), 0);
    EXPECT_EQ(weight->maximum(), 1000);
    EXPECT_EQ(weight->tickInterval(), 100);
    EXPECT_TRUE(weight->isEnabled());
    EXPECT_EQ(Words(weight), (std::vector<std::string>{"Min", "Max"}));
    // The armour has no OCCURENCE and shows 1000, the default and also the top of the slider.
    EXPECT_EQ(Weight(dialog), 1000);
    EXPECT_EQ(Child<QPushButton>(dialog, "close")->text().remove('&'), "Close");
}

TEST_F(RandomPropsTest, EachEntryKeepsTheWeightSetLastWhileMovingBetweenThem) {
    Define(kPlaced);
    {
        CRandomProps dialog(gRandomLevelProperties, nullptr);
        Show(dialog);
        QListWidget* list = List(dialog);
        QSlider* weight = Slider(dialog, "weight");
        ClickRow(list, 1);  // moss, 700
        EXPECT_EQ(Weight(dialog), 700);
        Press(weight, Qt::Key_Left, 5);
        ClickRow(list, 2);  // ledge, 300: the moss keeps 695
        EXPECT_EQ(WeightOf("GAME SCENERY 2", "MOSS"), 695);
        EXPECT_EQ(Weight(dialog), 300);
        // Takes the ledge to 0; coming back to it later shows that a zero weight is kept and not
        // taken for an unset one.
        Press(weight, Qt::Key_Home);
        ClickRow(list, 1);
        EXPECT_EQ(WeightOf("STRUCTURE", "LEDGE"), 0);
        EXPECT_EQ(Weight(dialog), 695);
        ClickRow(list, 2);
        EXPECT_EQ(Weight(dialog), 0);
        // Moved after the last change of entry and then escaped: that one
        // move is lost, what went before stays.
        Press(weight, Qt::Key_End);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(WeightOf("STRUCTURE", "LEDGE"), 0);
    EXPECT_EQ(WeightOf("GAME SCENERY 2", "MOSS"), 695);
    EXPECT_EQ(WeightOf("GAME SCENERY 3", "ICICLE"), 80);
    EXPECT_EQ(WeightOf("BONUS", "ARMOUR"), 1000);
    // The row is remembered although the dialog was rejected.
    EXPECT_EQ(gRandomPropsChoice.index, 2);

    // The next opening shows the entry selected last, with its weight.
    CRandomProps again(gRandomLevelProperties, nullptr);
    EXPECT_EQ(List(again)->currentRow(), 2);
    EXPECT_EQ(Weight(again), 0);
}

TEST_F(RandomPropsTest, CloseStoresTheClassValuesAndTheWeightShownEscapeAndTheCloseBoxNeither) {
    enum class eEnd { Close, Escape, CloseBox };
    Define(kPlaced);
    for (const eEnd end : {eEnd::Close, eEnd::Escape, eEnd::CloseBox}) {
        // The Close round leaves changed class values and the icicle at 100, so each round has to
        // start from the defaults and 80 again.
        ResetRandomLevelProperties();
        FindProperties("GAME SCENERY 3", "ICICLE")->occurrence = 80;
        CRandomProps dialog(gRandomLevelProperties, nullptr);
        Show(dialog);
        // From the defaults these keys take platform from 140 to 300, on from 50 to 0, any to 150
        // + 3 = 153 and under to 20 - 20 = 0.
        Press(Slider(dialog, "platform"), Qt::Key_End);
        Press(Slider(dialog, "on"), Qt::Key_Home);
        Press(Slider(dialog, "any"), Qt::Key_Right, 3);
        Press(Slider(dialog, "under"), Qt::Key_Left, 20);
        Press(Slider(dialog, "between"), Qt::Key_End);  // disabled: nothing moves
        ClickRow(List(dialog), 3);                       // icicle, 80
        // 80 + 20 = 100, set on the row that is still selected at the end, so only Close can store
        // it.
        Press(Slider(dialog, "weight"), Qt::Key_Right, 20);
        switch (end) {
            case eEnd::Close: ClickClose(dialog); break;
            case eEnd::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            case eEnd::CloseBox: dialog.close(); break;
        }
        const bool stored = end == eEnd::Close;
        const int label = static_cast<int>(end);
        EXPECT_EQ(dialog.result(), stored ? QDialog::Accepted : QDialog::Rejected) << label;
        EXPECT_FALSE(dialog.isVisible()) << label;
        const cRandomLevelProperties& p = gRandomLevelProperties;
        EXPECT_EQ(p.platform, stored ? 300 : 140) << label;
        EXPECT_EQ(p.on, stored ? 0 : 50) << label;
        EXPECT_EQ(p.any, stored ? 153 : 150) << label;
        EXPECT_EQ(p.under, stored ? 0 : 20) << label;
        EXPECT_EQ(p.between, 0) << label;
        EXPECT_EQ(WeightOf("GAME SCENERY 3", "ICICLE"), stored ? 100 : 80) << label;
        EXPECT_EQ(WeightOf("BONUS", "ARMOUR"), 1000) << label;  // shown first, never moved
        EXPECT_EQ(gRandomPropsChoice.index, 3) << label;
        // Without this the next round would open on row 3, the armour would not be shown first,
        // and ClickRow would change nothing.
        ResetRandomPropsChoice();
    }
}

// The slider shows 5000 as 1000 and -20 as 0, but these clamped values are not written back by
// merely selecting another row. A real move is stored, and it counts from the clamped value: 1000
// - 1 = 999, not 4999.
TEST_F(RandomPropsTest, AWeightBeyondTheSliderIsKeptUntilItsSliderIsMoved) {
    Define("TYPE=STRUCTURE;NAME=LEDGE;PLACEMENT=PLATFORM;OCCURENCE=5000;"
           "TYPE=STRUCTURE;NAME=SHELF;PLACEMENT=PLATFORM;OCCURENCE=-20;");
    CRandomProps dialog(gRandomLevelProperties, nullptr);
    Show(dialog);
    EXPECT_EQ(Weight(dialog), 1000);  // the ledge
    ClickRow(List(dialog), 1);
    EXPECT_EQ(Weight(dialog), 0);
    ClickRow(List(dialog), 0);
    EXPECT_EQ(WeightOf("STRUCTURE", "LEDGE"), 5000);
    EXPECT_EQ(WeightOf("STRUCTURE", "SHELF"), -20);
    Press(Slider(dialog, "weight"), Qt::Key_Left);
    ClickClose(dialog);
    EXPECT_EQ(WeightOf("STRUCTURE", "LEDGE"), 999);
    EXPECT_EQ(WeightOf("STRUCTURE", "SHELF"), -20);
}

TEST_F(RandomPropsTest, WithoutPlacedDefinitionsTheWeightIsDisabledAndCloseStoresTheClasses) {
    Define("TYPE=GAME SCENERY 1;NAME=ROCK;");
    // A remembered row that the empty list cannot have. The dialog must open all the same, and the
    // 2 is still there after Close.
    gRandomPropsChoice.index = 2;
    CRandomProps dialog(gRandomLevelProperties, nullptr);
    Show(dialog);
    EXPECT_EQ(List(dialog)->count(), 0);
    QSlider* weight = Slider(dialog, "weight");
    EXPECT_FALSE(weight->isEnabled());
    EXPECT_EQ(weight->value(), 0);
    // A click that hits no item selects nothing, so Close has no weight to store and writes only
    // the class values.
    QTest::mouseClick(List(dialog)->viewport(), Qt::LeftButton);
    Press(Slider(dialog, "any"), Qt::Key_Home);
    ClickClose(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(gRandomLevelProperties.any, 0);
    EXPECT_EQ(FindProperties("GAME SCENERY 1", "ROCK")->occurrence, 1000);
    EXPECT_EQ(gRandomPropsChoice.index, 2);
}

}  // namespace
