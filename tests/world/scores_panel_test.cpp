/*
 * Tests the score panels: where each new player's panel goes, how its lines stack up, when it
 * flashes and how the panels are sorted. Creating a player also creates its panel, which PanelOf
 * then finds in the score list. A panel's Update copies the player's counters into its texts and
 * icons and lays the lines out again, while UpdateScorePanels does this for the panels together
 * and also sorts them. Tests therefore change a player's fields first, update, and only then look
 * at the panel.
 */
#include "tests/world/scores_fixture.h"
#include "world/controller.h"

namespace {

class ScorePanelTest : public ScoresTest {};

constexpr platform::Colour kGrey{128, 128, 128};

bool IsGrey(const cText* text) {
    const platform::Colour c = text->look.Colour();
    return c.red == kGrey.red && c.green == kGrey.green && c.blue == kGrey.blue;
}

TEST_F(ScorePanelTest, PanelsAlternateBetweenTheSidesInPlayerOrder) {
    cPlayer* players[8];
    const char* names[8] = {"Tavik", "Sorla", "Gundo", "Mirel", "Bexa", "Oltan", "Fenno", "Carum"};
    for (int i = 0; i < 8; ++i) players[i] = Player(names[i]);
    // Panel offsets count down from the top in steps of 120, whereas texts and icons count up from
    // the bottom: offset 2 puts the name at 480 - 2 = 478. At offset 362 the name is at 118, and
    // the 60 rows of a panel without weapons leave its end at 58.
    const int offsets[4] = {2, 122, 242, 362};
    for (int i = 0; i < 8; ++i) {
        cScore* panel = PanelOf(players[i]);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->leftSide, i % 2 == 0 ? 1 : 0) << names[i];
        EXPECT_EQ(panel->surface, i % 2 == 0 ? gSurfaces.left : gSurfaces.right) << names[i];
        EXPECT_EQ(panel->x, 2);
        EXPECT_EQ(panel->y, offsets[i / 2]) << names[i];
        EXPECT_EQ(panel->fixedY, cFixed(offsets[i / 2]));
    }
    EXPECT_EQ(Order(), "Tavik Sorla Gundo Mirel Bexa Oltan Fenno Carum");
    UpdateScorePanels();
    // The lowest blocks still end inside the 480 rows of their side.
    EXPECT_GT(PanelOf(players[6])->previousEnd, 0);
    EXPECT_GT(PanelOf(players[7])->previousEnd, 0);
    // Icons are appended, texts put in front, each on its own side.
    EXPECT_EQ(gLists.leftIcons, PanelOf(players[0])->deathsIcon);
    // The text created last heads the list, so this is the second notice of the last panel on the
    // right.
    EXPECT_EQ(gLists.rightTexts, PanelOf(players[7])->noticeTexts[1]);
    EXPECT_EQ(PanelOf(players[1])->nameText->surface, gSurfaces.right);
}

TEST_F(ScorePanelTest, ResetScoreLayoutStartsAgainAtTheTopLeft) {
    Player("Tavik");
    Player("Sorla");
    Player("Gundo");
    ResetScoreLayout();
    // Without the reset the fourth player would get the right side at offset 122.
    cPlayer* next = Player("Mirel");
    EXPECT_EQ(PanelOf(next)->leftSide, 1);
    EXPECT_EQ(PanelOf(next)->y, 2);
}

TEST_F(ScorePanelTest, LinesStackDownFromTheNameRightAlignedAtColumn38) {
    cPlayer* p = Player("Tavik");
    cScore* panel = PanelOf(p);
    EXPECT_STREQ(panel->scoreText->Text(), "0") << "before the first update";
    p->score = 1234;
    p->deaths = 3;
    // Each line starts below the one before it. The name takes 14 rows and a blank one, 478 - 15 =
    // 463; the score takes 14 and eleven blank ones, giving 438. From there the icon's height plus
    // one counts: deaths 10 high gives 427, jetpack 8 high gives 418, which is kept as
    // previousEnd.
    panel->Update();
    // Name: 5 columns wide, 14 rows high in the tiny font.
    EXPECT_EQ(panel->nameText->look.Font(), gFonts.tiny);
    EXPECT_EQ(panel->nameText->x, 34);
    EXPECT_EQ(panel->nameText->right, 38);
    EXPECT_EQ(panel->nameText->y, 478);
    EXPECT_STREQ(panel->scoreText->Text(), "1234");
    EXPECT_EQ(panel->scoreText->right, 38);
    EXPECT_EQ(panel->scoreText->y, 463);  // one blank row below the name
    EXPECT_EQ(panel->deathsIcon->x, 2);
    EXPECT_EQ(panel->deathsIcon->y, 438);  // eleven blank rows below the score
    EXPECT_STREQ(panel->deathsText->Text(), "3");
    EXPECT_EQ(panel->deathsText->y, 438);
    EXPECT_EQ(panel->deathsText->right, 38);
    // Only bullets: no weapon lines, the jetpack follows the deaths line.
    EXPECT_EQ(panel->firstSlotIcon->image, nullptr);
    EXPECT_STREQ(panel->firstSlotText->Text(), "");
    EXPECT_EQ(panel->secondSlotIcon->image, nullptr);
    EXPECT_EQ(panel->jetpackIcon->y, 427);
    EXPECT_STREQ(panel->jetpackText->Text(), "5");
    EXPECT_EQ(panel->jetpackText->y, 427);
    EXPECT_EQ(panel->previousEnd, 418);
}

TEST_F(ScorePanelTest, WeaponLinesShowIconAndCount) {
    cPlayer* p = Player("Tavik");
    // The inventory object hooks itself into the slot's list, which is all the panel needs to find
    // the weapon.
    new cInventorySpread(&p->firstSlot);
    new cInventoryMine(&p->secondSlot);
    cScore* panel = PanelOf(p);
    // The icon heights set the steps again: spread gun 427 - 6 - 1 = 420, mine 420 - 7 - 1 = 412,
    // jetpack 412 - 8 - 1 = 403.
    panel->Update();
    EXPECT_EQ(panel->firstSlotIcon->image, gAssets.icons[kIconSpreadGun].get());
    EXPECT_EQ(panel->firstSlotIcon->y, 427);
    EXPECT_STREQ(panel->firstSlotText->Text(), "5");
    EXPECT_EQ(panel->firstSlotText->right, 38);
    EXPECT_EQ(panel->secondSlotIcon->image, gAssets.icons[kIconMine].get());
    EXPECT_EQ(panel->secondSlotIcon->y, 420);
    EXPECT_STREQ(panel->secondSlotText->Text(), "5");
    EXPECT_EQ(panel->jetpackIcon->y, 412);
    EXPECT_EQ(panel->previousEnd, 403);
    // With the mines gone their line goes.
    cList::DeleteAll(p->secondSlot);
    panel->Update();
    EXPECT_EQ(panel->secondSlotIcon->image, nullptr);
    EXPECT_STREQ(panel->secondSlotText->Text(), "");
    EXPECT_EQ(panel->jetpackIcon->y, 420);
}

// A controller whose device may be missing.
class SwitchedController : public cController {
public:
    bool LacksDevice() const override { return missing; }
    bool missing = true;
};

TEST_F(ScorePanelTest, AMissingJoystickIsToldInPlaceOfTheCounters) {
    // The player takes the controller over, so the test must not delete it; the pointer is kept
    // just to switch the device on later.
    auto* controller = new SwitchedController;
    cPlayer* p = Player("Bexa", 100, 500, controller);
    new cInventorySpread(&p->firstSlot);
    p->deaths = 2;
    cScore* panel = PanelOf(p);
    // Deaths and a weapon are set beforehand, so the empty lines below come from the missing
    // device and not from counters with nothing to show.
    panel->Update();
    EXPECT_STREQ(panel->nameText->Text(), "Bexa");
    EXPECT_STREQ(panel->scoreText->Text(), "0");
    EXPECT_STREQ(panel->noticeTexts[0]->Text(), "no");
    EXPECT_STREQ(panel->noticeTexts[1]->Text(), "joystick");
    for (const cText* notice : panel->noticeTexts) {
        EXPECT_EQ(notice->look.Font(), gFonts.narrow);
        EXPECT_EQ(notice->right, 38);
    }
    EXPECT_EQ(panel->noticeTexts[0]->y, 438) << "where the deaths line was";
    EXPECT_LT(panel->noticeTexts[1]->y, panel->noticeTexts[0]->y);
    for (const cDisplayable* icon : {panel->deathsIcon, panel->firstSlotIcon, panel->secondSlotIcon, panel->jetpackIcon})
        EXPECT_EQ(icon->image, nullptr);
    for (const cText* text : {panel->deathsText, panel->firstSlotText, panel->jetpackText}) EXPECT_STREQ(text->Text(), "");
    EXPECT_GT(panel->previousEnd, 478 - kScorePanelSpacing) << "the notice stays inside its panel";

    // The pad is back: so are the counters.
    controller->missing = false;
    panel->Update();
    EXPECT_STREQ(panel->noticeTexts[0]->Text(), "");
    EXPECT_STREQ(panel->noticeTexts[1]->Text(), "");
    EXPECT_EQ(panel->deathsIcon->image, gAssets.icons[kIconDeaths].get());
    EXPECT_STREQ(panel->deathsText->Text(), "2");
    EXPECT_EQ(panel->firstSlotIcon->image, gAssets.icons[kIconSpreadGun].get());
    EXPECT_STREQ(panel->jetpackText->Text(), "5");
}

// Fuel is rounded up, so a last remainder still reads 1: 63 gives 1, 64 gives 2 and 127 gives 3.
// Only at 0 do the text and the icon go.
TEST_F(ScorePanelTest, FuelShowsInWholeUnitsOf63) {
    struct Case {
        int fuel;
        const char* shown;
    } cases[] = {{1, "1"}, {63, "1"}, {64, "2"}, {126, "2"}, {127, "3"}, {315, "5"}, {0, ""}};
    cPlayer* p = Player("Tavik");
    cScore* panel = PanelOf(p);
    for (const Case& c : cases) {
        p->jetpackFuel = c.fuel;
        panel->Update();
        EXPECT_STREQ(panel->jetpackText->Text(), c.shown) << c.fuel;
        EXPECT_EQ(panel->jetpackIcon->image != nullptr, c.fuel > 0) << c.fuel;
    }
    // The last case left the fuel at 0, so the panel ends where the jetpack line would have begun.
    EXPECT_EQ(panel->previousEnd, 427) << "no jetpack line";
}

TEST_F(ScorePanelTest, TheUpdateMarksThePanelsStripForRedraw) {
    cPlayer* p = Player("Tavik");
    // Both sides are cleared so that the marks found below come from this one Update, which may
    // touch only the panel's own side.
    left->ClearDirty();
    right->ClearDirty();
    PanelOf(p)->Update();
    // World y 478 down to 418: screen rows 1 to 61, tile rows 0 to 3.
    for (int row = 0; row <= 3; ++row) EXPECT_TRUE(left->IsTileDirty(0, row)) << row;
    EXPECT_TRUE(left->IsTileDirty(1, 0));
    EXPECT_FALSE(left->IsTileDirty(0, 4));
    EXPECT_FALSE(right->AnyDirty());
}

TEST_F(ScorePanelTest, TheLeadersNameFlashes) {
    cPlayer* first = Player("Tavik");
    cPlayer* second = Player("Sorla");
    ASSERT_EQ(ReadClock(), 0);
    // The clock values are absolute and count 16 to a tick. The flash repeats every 63 ticks: the
    // name keeps its colour for ticks 0 to 31 and is grey for 32 to 62. Thus 62 * 16 + 15 = 1007
    // is still grey, and 1008 starts the next round. Both scores are 0, so the first player leads.
    struct Case {
        uint32_t clock;
        bool grey;
    } cases[] = {{0, false}, {31 * 16, false}, {32 * 16, true}, {62 * 16 + 15, true}, {63 * 16, false},
                 {63 * 16 + 32 * 16, true}};
    uint32_t at = 0;
    for (const Case& c : cases) {
        // AdvanceClock takes a step, not a time, hence the difference from the previous case.
        AdvanceClock(static_cast<int32_t>(c.clock - at));
        at = c.clock;
        UpdateScorePanels();
        EXPECT_EQ(IsGrey(PanelOf(first)->nameText), c.grey) << c.clock;
        EXPECT_FALSE(IsGrey(PanelOf(second)->nameText)) << c.clock;
    }
}

// Sorting is stable: a panel passes another only when its score is strictly higher, so equal ones
// keep the order they had. That order depends on the past, which is why the panels are updated
// after every single change of score.
TEST_F(ScorePanelTest, PanelsKeepTheirOrderAmongEqualScores) {
    cPlayer* a = Player("A");
    cPlayer* b = Player("B");
    cPlayer* c = Player("C");
    cPlayer* d = Player("D");
    UpdateScorePanels();
    EXPECT_EQ(Order(), "A B C D") << "at the start player 1 leads";
    c->AddScore(10, nullptr);
    UpdateScorePanels();
    EXPECT_EQ(Order(), "C A B D");
    d->AddScore(10, nullptr);
    UpdateScorePanels();
    EXPECT_EQ(Order(), "C D A B") << "climbing to an equal score stays behind it";
    c->AddScore(-10, nullptr);
    UpdateScorePanels();
    EXPECT_EQ(Order(), "D C A B") << "dropping to an equal score stays in front of it";
    a->AddScore(-5, nullptr);
    UpdateScorePanels();
    EXPECT_EQ(Order(), "D C B A");
    b->AddScore(30, nullptr);
    UpdateScorePanels();
    EXPECT_EQ(Order(), "B D C A");
}

TEST_F(ScorePanelTest, DeletingAPanelTakesItsIconsAndTextsAlong) {
    cPlayer* p = Player("Tavik");
    // Only the panel goes, the player stays. The icons and texts hang in lists of their own, so
    // the destructor has to take them out.
    delete PanelOf(p);
    EXPECT_EQ(gLists.leftIcons, nullptr);
    EXPECT_EQ(gLists.leftTexts, nullptr);
    EXPECT_EQ(gLists.score, nullptr);
}

}  // namespace

// A player whose type has a panel icon shows it on the line of its deaths,
// so that each panel carries its suit's mark; others show the shared one.
TEST_F(ScorePanelTest, ThePlayersOwnPanelIconStandsOnItsDeathsLine) {
    AddBitmap("BADGE", 16, 14);
    Define("TYPE=PLAYER;NAME=MARKED;LINE=-5,0,5,0;LABEL=STANDING;CIRCLE=0,-10,10;LABEL=PANEL ICON;IMAGE=BADGE;DELAY=1;");
    cProperties* marked = FindProperties("PLAYER", "MARKED");
    ASSERT_NE(marked, nullptr);
    // The Player helper always uses the hero type, so this one is built by hand; its entry bubble
    // goes with the helper's call on the next line.
    auto* own = new cPlayer(marked, "Oltan", nullptr);
    cPlayer* plain = Player("Tavik");
    // The first round sees the icon as the constructor set it, the second after an update, which
    // must not put the shared icon back.
    for (int update = 0; update < 2; ++update) {
        EXPECT_EQ(PanelOf(own)->deathsIcon->image, marked->GetSequence("PANEL ICON").first) << update;
        EXPECT_EQ(PanelOf(plain)->deathsIcon->image, gAssets.icons[kIconDeaths].get()) << update;
        UpdateScorePanels();  // the panels' lines are laid out again every frame
    }
}
