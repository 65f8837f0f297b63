/*
 * Checks the final score table cell by cell and the points that lead up to it. AddScore is the
 * common path: it changes the score and, when the opponent is a player, also counts a hit and adds
 * to the tally kept against that opponent. ShowFinalScores sorts the panels by score and writes
 * the counters and then the cross table of tallies into the info text list, provided there is a
 * winner. The later tests reach AddScore through kicks, shots, drowning and arriving at the top.
 */
#include <string>
#include <vector>

#include "services/game_clock.h"
#include "tests/world/scores_fixture.h"
#include "world/bullet.h"

namespace {

// Both edges are kept because names are checked by their left edge and numbers by their right.
struct Cell {
    std::string text;
    int left, right, y;
};

class ScoreTableTest : public ScoresTest {
protected:
    // The cells ShowFinalScores wrote, in the order written.
    std::vector<Cell> Table() {
        // New texts go in front of the list, so those from the new head up to the old one belong
        // to this call. Inserting each at the front of the vector turns them back into the order
        // written.
        cList* before = gLists.infoText;
        ShowFinalScores();
        std::vector<Cell> cells;
        for (cList* node = gLists.infoText; node != before; node = node->Next()) {
            auto* t = static_cast<cText*>(node);
            cells.insert(cells.begin(), Cell{t->Text(), t->left, t->right, t->y});
        }
        return cells;
    }
    static void ExpectCell(const Cell& cell, const char* text, int edge, bool rightEdge, int y) {
        EXPECT_EQ(cell.text, text);
        EXPECT_EQ(rightEdge ? cell.right : cell.left, edge) << text;
        EXPECT_EQ(cell.y, y) << text;
    }
};

TEST_F(ScoreTableTest, NothingWithoutAWinner) {
    Player("Tavik");
    EXPECT_TRUE(Table().empty());
}

TEST_F(ScoreTableTest, RowsOfCountersThenTheCrossTableInScoreOrder) {
    cPlayer* a = Player("Tavik");
    cPlayer* b = Player("Bo");
    cPlayer* c = Player("Gundo");
    a->AddScore(30, b);
    a->AddScore(80, b);
    // Points against oneself count as a hit too, so the total is 150 with 3 hits.
    a->AddScore(40, a);  // against himself
    b->AddScore(300, nullptr);
    c->AddScore(-200, nullptr);
    c->AddScore(50, a);
    c->AddScore(100, a);
    // Zero points still make a hit and a tally: the count of hits becomes 3, and the cross table
    // shows "0" here instead of the "-" for no tally.
    c->AddScore(0, b);
    a->deaths = 1, a->stuns = 2, a->shots = 10;
    c->deaths = 2, c->stuns = 1, c->shots = 2;  // more hits than shots
    gPlay.won = 1;
    gPlay.winner = b;

    const std::vector<Cell> cells = Table();
    // Five headers, three rows of six counters, three short names as column heads, and three cross
    // rows of a name and three tallies: 38 cells. The indices 5, 23 and 26 below are where these
    // blocks start.
    ASSERT_EQ(cells.size(), 5u + 3 * 6 + 3 + 3 * 4);
    EXPECT_EQ(Order(), "Bo Tavik Gundo");
    // The header sits 440 above the water line (the play field's scroll
    // position, 800 here); every cell is right-aligned on its column's end.
    const int header = kWater + 440;
    ExpectCell(cells[0], "Score", 255, true, header);
    ExpectCell(cells[1], "Deaths", 330, true, header);
    ExpectCell(cells[2], "Stuns", 395, true, header);
    ExpectCell(cells[3], "Shots", 460, true, header);
    ExpectCell(cells[4], "Hit %", 525, true, header);

    struct Row {
        const char* cells[6];
    } rows[] = {
        {{"Bo", "300", "0", "0", "0", "0"}},          // no shots: 0 %
        {{"Tavik", "150", "1", "2", "10", "30"}},     // 3 hits of 10 shots
        {{"Gundo", "-50", "2", "1", "2", "150"}},     // 3 hits of 2 shots
    };
    // The first value is the left edge of the names, the others are right edges.
    const int ends[6] = {25, 255, 330, 395, 460, 525};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 6; ++i)
            // The name column starts at 20, inside the play field's 25-pixel margin.
            ExpectCell(cells[5 + r * 6 + i], rows[r].cells[i], ends[i], i > 0, header - 20 * (r + 1));

    // The three player rows take 60, and the cross table's header stands 70 below the last of
    // them.
    const int cross = header - 60 - 70;
    const int columnEnds[3] = {160, 230, 300};
    // Names are cut to three letters; rows and columns both follow the sorted order.
    const char* shortNames[3] = {"Bo", "Tav", "Gun"};
    for (int i = 0; i < 3; ++i) ExpectCell(cells[23 + i], shortNames[i], columnEnds[i], true, cross);
    struct CrossRow {
        const char* cells[4];
    } crossRows[] = {
        {{"Bo", "-", "-", "-"}},
        {{"Tav", "110", "40", "-"}},  // his own column shows the points against himself
        {{"Gun", "0", "150", "-"}},
    };
    for (int r = 0; r < 3; ++r) {
        const int y = cross - 20 * (r + 1);
        ExpectCell(cells[26 + r * 4], crossRows[r].cells[0], 25, false, y);
        for (int i = 0; i < 3; ++i) ExpectCell(cells[27 + r * 4 + i], crossRows[r].cells[i + 1], columnEnds[i], true, y);
    }
    // The cells are the normal font's.
    EXPECT_EQ(static_cast<cText*>(gLists.infoText)->look.Font(), gFonts.normal);
}

TEST_F(ScoreTableTest, EqualScoresKeepThePanelOrder) {
    cPlayer* a = Player("Ann");
    cPlayer* b = Player("Ben");
    cPlayer* c = Player("Cid");
    // Cid scores before Ann, but no sorting happens until the table is shown, so the two equal
    // scores keep the order of creation. Being the winner does not move Cid up either.
    c->AddScore(50, nullptr);
    a->AddScore(50, nullptr);
    b->AddScore(70, nullptr);
    gPlay.won = 1;
    gPlay.winner = c;
    Table();
    EXPECT_EQ(Order(), "Ben Ann Cid");
}

TEST_F(ScoreTableTest, WithEightPlayersTheLastColumnsStopAtTheRightMargin) {
    const char* names[8] = {"Tavik", "Sorla", "Gundo", "Mirel", "Bexa", "Oltan", "Fenno", "Carum"};
    for (const char* name : names) Player(name);
    gPlay.won = 1;
    gPlay.winner = static_cast<cPlayer*>(gLists.player);
    const std::vector<Cell> cells = Table();
    const size_t crossHeader = 5 + 8 * 6;
    ASSERT_GT(cells.size(), crossHeader + 8);
    // Columns end at 160 + 70 * i: the sixth at 510, while the seventh and eighth would reach 580
    // and 650 and are held at 535. Both then have the same left edge, as their three-letter names
    // are equally wide.
    EXPECT_EQ(cells[crossHeader + 5].right, 510);
    EXPECT_EQ(cells[crossHeader + 6].right, 535);
    EXPECT_EQ(cells[crossHeader + 7].right, 535);
    EXPECT_EQ(cells[crossHeader + 6].left, cells[crossHeader + 7].left);
}

// Who earns what: a kick 30 or 80 against the victim, a stun -50 and a
// drowning -200 for oneself, reaching the top 100.
class ScorePointsTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        // The two stand 20 apart at the same height, close enough for Fire to kick.
        kicker = Player("Kicker", 100, 500);
        victim = Player("Victim", 80, 500);
    }
    cPlayer* kicker = nullptr;
    cPlayer* victim = nullptr;
};

TEST_F(ScorePointsTest, AKickThatLeavesTheVictimStandingEarns30) {
    kicker->Fire();
    EXPECT_EQ(kicker->score, 30);
    EXPECT_EQ(kicker->hits, 1);
    ASSERT_NE(kicker->TallyAgainst(victim), nullptr);
    EXPECT_EQ(kicker->TallyAgainst(victim)->points, 30);
    EXPECT_EQ(victim->score, 0);
}

TEST_F(ScorePointsTest, AKickThatStunsEarns80AndTheStunCostsTheVictim50) {
    // Invulnerability has to end now for the kick to take armour, and with 50 left one kick is
    // enough to stun.
    victim->invulnerableUntil = ReadTicks();
    victim->armour = 50;
    kicker->Fire();
    EXPECT_EQ(kicker->score, 80);
    EXPECT_EQ(kicker->TallyAgainst(victim)->points, 80);
    EXPECT_EQ(victim->stuns, 1);
    EXPECT_EQ(victim->score, -50);
    EXPECT_EQ(victim->hits, 0) << "a stun names no opponent";
    EXPECT_EQ(victim->opponentTallies, nullptr);
    // Kicking the stunned victim again earns nothing.
    Ticks(70);  // past the kick delay, within the stun
    kicker->Fire();
    EXPECT_EQ(kicker->score, 80);
    EXPECT_EQ(kicker->hits, 1);
}

TEST_F(ScorePointsTest, AShotEarnsItsValueAnd50MoreWhenItStuns) {
    // A bullet of the kicker's worth 20 at the victim, taking power armour.
    auto shoot = [&](int power) {
        // The test updates the bullet itself, after one tick, instead of running a list. Its owner
        // is the one who gets the points.
        auto* shot = new cBullet(victim->x, victim->y + 10, cFixed(0), kicker);
        shot->scoreValue = 20;
        shot->armourPower = power;
        Ticks(1);
        shot->Update();
    };
    victim->invulnerableUntil = ReadTicks();
    shoot(100);
    EXPECT_EQ(victim->stuns, 1);
    EXPECT_EQ(victim->score, -50) << "the stun costs the victim";
    EXPECT_EQ(kicker->score, 70);
    // The stun and the invulnerable time after it must both be over, or the second shot would take
    // no armour.
    Ticks(kFirstStunDuration + kInvulnerableTime + 1);
    shoot(40);
    // 100 - 40: the armour was full again after the stun. With no stun this time the shot earns
    // just its 20, and 70 becomes 90.
    EXPECT_EQ(victim->armour, 60);
    EXPECT_EQ(kicker->score, 90);
    EXPECT_EQ(kicker->hits, 2);
    EXPECT_EQ(kicker->TallyAgainst(victim)->points, 90);
}

TEST_F(ScorePointsTest, TalliesGrowPerOpponentInOrderOfFirstScore) {
    cPlayer* third = Player("Third", 300, 500);
    kicker->AddScore(30, victim);
    kicker->AddScore(20, third);
    kicker->AddScore(80, victim);
    kicker->AddScore(15, nullptr);
    kicker->AddScore(10, Ledge(0, 100));  // not a player: no tally
    // All five amounts count towards the score, 30 + 20 + 80 + 15 + 10, but only the three against
    // players count as hits.
    EXPECT_EQ(kicker->score, 155);
    EXPECT_EQ(kicker->hits, 3);
    auto* first = static_cast<cScoreList*>(kicker->opponentTallies);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->opponent, victim);
    EXPECT_EQ(first->points, 110);
    auto* second = static_cast<cScoreList*>(first->Next());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->opponent, third);
    EXPECT_EQ(second->points, 20);
    EXPECT_EQ(second->Next(), nullptr);
}

TEST_F(ScorePointsTest, DrowningCosts200) {
    victim->SetPosition(80, kWater - 50);
    // The previous height is moved along, so the update does not see a jump from the old position.
    victim->previousY = kWater - 50;
    Ticks(1);
    victim->Update();
    EXPECT_EQ(victim->dead, 1);
    EXPECT_EQ(victim->deaths, 1);
    EXPECT_EQ(victim->score, -200);
    EXPECT_EQ(victim->hits, 0);
}

TEST_F(ScorePointsTest, ReachingTheTopWins100AndShowsTheTable) {
    kicker->SetPosition(100, 20005);
    kicker->previousY = 20005;
    Ticks(1);
    kicker->Update();
    EXPECT_EQ(gPlay.winner, kicker);
    EXPECT_EQ(kicker->score, 100);
    EXPECT_EQ(Order(), "Kicker Victim");
    // The table stays empty without a winner, so finding one of its header cells shows that the
    // update recorded the winner before writing it.
    bool header = false;
    for (cList* node = gLists.infoText; node; node = node->Next())
        if (std::string(static_cast<cText*>(node)->Text()) == "Hit %") header = true;
    EXPECT_TRUE(header);
}

}  // namespace
