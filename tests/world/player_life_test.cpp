/*
 * Follows players from their creation through steering, drowning, return, scoring and winning.
 * CreatePlayers makes one player for each selected participant, each with a controller from a
 * factory that the fixture replaces, so that the controllers' calls end up in a shared log. Most
 * tests then free one player from its bubble and step it tick by tick, comparing its deadlines
 * with the clock. Durations are in ticks, 63 to the second, so 189 is three seconds.
 */
#include <string>
#include <vector>

#include "world/controller.h"
#include "tests/world/character_fixture.h"
#include "world/bubble.h"
#include "world/effect.h"

namespace {

// What the controllers of the players under test were asked to do.
struct cControllerLog {
    std::vector<int> made;  // participants, in the order their controllers were made
    int resets = 0;
    int controls = 0;
    cCharacter* steered = nullptr;
    bool steeredAfterUpdate = false;  // the character's update had already run
};
// Global because the factory is a plain function without access to the fixture; SetUp clears it,
// or the counts of one test would run into the next.
cControllerLog gLog;

class cLoggingController : public cController {
public:
    void Reset() override { ++gLog.resets; }
    void Control(cCharacter* character) override {
        ++gLog.controls;
        gLog.steered = character;
        // The movement of this frame has run: its stored tick is the
        // current one.
        gLog.steeredAfterUpdate = character->lastTick == ReadTicks();
    }
};

cController* MakeLoggingController(int participant) {
    gLog.made.push_back(participant);
    return new cLoggingController;
}

class PlayerTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        gLog = cControllerLog{};
        gPlayers.createController = MakeLoggingController;
        // Nobody is selected at first, so each test gets only the participants it names.
        gSettings.playerSelected.fill(false);
    }
    std::vector<cPlayer*> Players() {
        std::vector<cPlayer*> players;
        for (cList* node = gLists.player; node; node = node->Next()) players.push_back(static_cast<cPlayer*>(node));
        return players;
    }
    // The first selected participant's player, out of its bubble, standing
    // on a ledge at (280, 1000).
    cPlayer* FreePlayer() {
        gSettings.playerSelected[0] = true;
        CreatePlayers(SelectedSetup());
        cPlayer* p = Players().at(0);
        // Deleting the bubble also clears capturedBy, which leaves the player free to stand and
        // fall.
        delete p->capturedBy;
        Ledge(280, 1000);
        p->SetPosition(280, 1000);
        return p;
    }
    // Steps the player alone: bubbles and effects that appear meanwhile are not updated by this
    // loop, so tests can still find and count them afterwards.
    void Run(cPlayer* p, int frames, int ticks = 1) {
        for (int i = 0; i < frames; ++i) {
            Ticks(ticks);
            p->Update();
        }
    }
    // Splash effects of the hero's type on the water line.
    int CountSplashes() const {
        int n = 0;
        for (cList* node = gLists.effect; node; node = node->Next()) {
            auto* e = static_cast<cEffect*>(node);
            if (e->type == hero && e->loopFirst == hero->GetSequence("SPLASH").first && e->y == kWater) ++n;
        }
        return n;
    }
};

TEST_F(PlayerTest, TheDefinitionsAreDealtOutInTurnAmongTheSelected) {
    for (int participant : {0, 2, 3}) gSettings.playerSelected[participant] = true;
    CreatePlayers(SelectedSetup());
    const std::vector<cPlayer*> players = Players();
    ASSERT_EQ(players.size(), 3u);
    // The turn goes by the place among the selected, not by participant number: participant 2 is
    // the second one chosen and gets OTHER, and the third starts again with HERO.
    const char* expected[] = {"HERO", "OTHER", "HERO"};
    const int participants[] = {0, 2, 3};
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->type->name, expected[i]) << i;
        EXPECT_EQ(players[i]->name, gSettings.playerNames[participants[i]]) << i;
    }
    EXPECT_EQ(gLog.made, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(gLog.resets, 3) << "every new controller is reset once";
    EXPECT_EQ(Count(gLists.score), 3) << "one score panel each";
}

TEST_F(PlayerTest, WithoutAPlayerDefinitionNobodyPlays) {
    // This leaves a ledge as the only definition. Although everyone is selected, neither a player
    // nor a controller may be made.
    ResetDefinitions();
    Define("TYPE=STRUCTURE;NAME=LEDGE;LINE=-200,0,200,0;");
    gSettings.playerSelected.fill(true);
    CreatePlayers(SelectedSetup());
    EXPECT_EQ(gLists.player, nullptr);
    EXPECT_TRUE(gLog.made.empty());
}

TEST_F(PlayerTest, ANewPlayerRisesInABubbleShowingItsNameAndIsGreyAtFirst) {
    gSettings.playerSelected[1] = true;
    gSettings.playerNames[1] = "Sorla";
    CreatePlayers(SelectedSetup());
    cPlayer* p = Players().at(0);
    ASSERT_NE(p->capturedBy, nullptr);
    EXPECT_EQ(First<cBubble>(gLists.bubble), p->capturedBy);
    EXPECT_TRUE(p->capturedBy->carriesEntrant);
    EXPECT_GE(p->capturedBy->speedY, cFixed(120));
    EXPECT_LT(p->capturedBy->speedY, cFixed(160));
    EXPECT_EQ(Label(p), "Sorla");
    // The name stays for four seconds, one longer than the protection.
    EXPECT_EQ(p->labelUntil, ReadTicks() + 252);
    EXPECT_EQ(p->invulnerableUntil, ReadTicks() + 189);
    EXPECT_EQ(p->score, 0);
}

TEST_F(PlayerTest, ALongNameIsCutToFifteenCharacters) {
    gSettings.playerSelected[0] = true;
    gSettings.playerNames[0] = "Abcdefghijklmnopqrst";
    CreatePlayers(SelectedSetup());
    EXPECT_EQ(Players().at(0)->name, "Abcdefghijklmno");
}

TEST_F(PlayerTest, TheControllerSteersAfterTheCharactersOwnUpdate) {
    cPlayer* p = FreePlayer();
    Run(p, 3);
    // One call for each update, no more and no fewer.
    EXPECT_EQ(gLog.controls, 3);
    EXPECT_EQ(gLog.steered, p);
    EXPECT_TRUE(gLog.steeredAfterUpdate);
}

TEST_F(PlayerTest, ADrownedPlayerComesBackInABubbleAfterOneHundredEightyNineTicks) {
    cPlayer* p = FreePlayer();
    // A new player cannot be harmed for 189 ticks, so 200 single-tick frames are enough to get
    // past that.
    Run(p, 200);  // past the first invulnerability
    p->Knock(cFixed(-64), 0, cFixed(), 1000);  // through the ledge and into the water
    int frames = 0;
    while (!p->dead && frames++ < 1000) Run(p, 1);
    ASSERT_TRUE(p->dead);
    EXPECT_EQ(p->deaths, 1);
    EXPECT_EQ(p->armour, 0);
    EXPECT_EQ(p->score, -200);
    EXPECT_EQ(p->circleShapes, nullptr);
    EXPECT_EQ(CountSplashes(), 1);
    // The return is counted from the tick of death, so the clock is read before any further frame.
    const int32_t diedAt = ReadTicks();
    const int resetsBefore = gLog.resets;

    Run(p, 1);
    EXPECT_EQ(p->image, nullptr) << "invisible while dead";
    EXPECT_EQ(p->y, kWater);
    EXPECT_EQ(Label(p), "");
    while (ReadTicks() < diedAt + 188) Run(p, 1);
    // At 188 ticks the player must still be dead and no bubble made; together with the next frame
    // this pins the return to exactly 189.
    EXPECT_TRUE(p->dead);
    EXPECT_EQ(gLists.bubble, nullptr);

    Run(p, 1);  // 189 ticks after the death
    EXPECT_FALSE(p->dead);
    EXPECT_EQ(p->armour, 100);
    // Coming back is free: deaths and score stay as the drowning left them.
    EXPECT_EQ(p->deaths, 1);
    EXPECT_EQ(p->score, -200);
    EXPECT_EQ(p->circleShapes, p->standingShape);
    ASSERT_NE(p->capturedBy, nullptr);
    EXPECT_EQ(First<cBubble>(gLists.bubble), p->capturedBy);
    EXPECT_EQ(gLog.resets, resetsBefore + 1);
    EXPECT_EQ(Label(p), p->name);
    // After a return the name shows for 189 ticks, not for the 252 of a first entry.
    EXPECT_EQ(p->labelUntil, ReadTicks() + 189);
    EXPECT_EQ(p->invulnerableUntil, ReadTicks() + 189);
    EXPECT_EQ(p->Head(), &gLists.player) << "a player is never removed";
}

// Stuns grow longer within one life only: a player back from the water is
// stunned for the first stun's length again, however often it was before.
TEST_F(PlayerTest, ARespawnedPlayersFirstStunIsAsShortAsTheFirstOfTheGame) {
    cPlayer* p = FreePlayer();
    Run(p, 200);
    for (int expected : {126, 157}) {
        const int32_t hitAt = ReadTicks();
        p->Hurt(100);
        ASSERT_EQ(p->stunnedUntil, hitAt + expected);
        // The wait covers the stun, the protection of 189 ticks that follows it and one tick more,
        // 316 in the first round, so that the next blow counts again.
        Run(p, expected + 189 + 1);
    }
    p->Knock(cFixed(-64), 0, cFixed(), 1000);
    int frames = 0;
    while (!p->dead && frames++ < 1000) Run(p, 1);
    ASSERT_TRUE(p->dead);
    while (p->dead && frames++ < 2000) Run(p, 1);
    ASSERT_FALSE(p->dead);
    delete p->capturedBy;  // out of the new bubble, back on the ledge
    p->SetPosition(280, 1000);
    // The return brought a new protection of 189 ticks, which has to pass before the blow.
    Run(p, 200);
    const int32_t hitAt = ReadTicks();
    p->Hurt(100);
    EXPECT_EQ(p->stunnedUntil, hitAt + 126);
    EXPECT_EQ(p->invulnerableUntil, hitAt + 126 + 189);
    // The count goes on across lives, two stuns before the water and one after; only the length
    // starts again.
    EXPECT_EQ(p->stuns, 3);
}

TEST_F(PlayerTest, TheFirstPlayerAboveTheTopOfTheLevelWins) {
    for (int participant : {0, 1}) gSettings.playerSelected[participant] = true;
    CreatePlayers(SelectedSetup());
    const std::vector<cPlayer*> players = Players();
    for (cPlayer* p : players) {
        delete p->capturedBy;
        // Both players are above the top in the same tick, so only the order of their updates can
        // decide. The second one gets neither the win nor the 100 points.
        p->SetPosition(280, 20010);
    }
    Ticks(1);
    for (cPlayer* p : players) p->Update();
    EXPECT_EQ(gPlay.won, 1);
    EXPECT_EQ(gPlay.winner, players[0]) << "the one updated first";
    EXPECT_EQ(players[0]->score, 100);
    EXPECT_EQ(players[1]->score, 0);
    EXPECT_NE(gLists.infoText, nullptr) << "the final table is shown";
}

TEST_F(PlayerTest, BelowTheTopThereIsNoWinner) {
    cPlayer* p = FreePlayer();
    // With 20010 winning and 19990 not, the two tests enclose the top of the level.
    p->SetPosition(280, 19990);
    Run(p, 1);
    EXPECT_EQ(gPlay.won, 0);
    EXPECT_EQ(gPlay.winner, nullptr);
    EXPECT_EQ(p->score, 0);
}

TEST_F(PlayerTest, WithNoArmorAnyDamageStunsAtOnceButHealingPassesUnchanged) {
    gSettings.noArmor = true;
    cPlayer* p = FreePlayer();
    // Exactly 189 frames: the protection is already over in the tick that invulnerableUntil names.
    Run(p, 189);
    p->Hurt(-34);
    // Healing is negative damage and may lift the armour above 100. Even 134 does not help against
    // the single point that follows.
    EXPECT_EQ(p->armour, 134);
    EXPECT_EQ(p->stuns, 0);
    p->Hurt(1);
    EXPECT_EQ(p->stuns, 1);
    EXPECT_TRUE(p->IsStunned());
    EXPECT_EQ(p->score, -50);
}

TEST_F(PlayerTest, PointsAgainstPlayersAreTalliedPerOpponent) {
    for (int participant : {0, 1, 2}) gSettings.playerSelected[participant] = true;
    CreatePlayers(SelectedSetup());
    const std::vector<cPlayer*> players = Players();
    cPlayer* p = players[0];
    cStructure* ledge = Ledge(100, 100);
    p->AddScore(30, players[2]);
    p->AddScore(80, players[1]);
    p->AddScore(30, players[2]);
    p->AddScore(-50, nullptr);
    p->AddScore(5, ledge);  // not a player
    // All five amounts count for the score, 30 + 80 + 30 - 50 + 5 = 95, but only the three against
    // players are hits and enter a tally.
    EXPECT_EQ(p->score, 95);
    EXPECT_EQ(p->hits, 3);
    ASSERT_EQ(Count(p->opponentTallies), 2);
    const auto* first = static_cast<const cScoreList*>(p->opponentTallies);
    EXPECT_EQ(first->opponent, players[2]) << "in order of first score";
    EXPECT_EQ(first->points, 60);
    EXPECT_EQ(p->TallyAgainst(players[1])->points, 80);
    EXPECT_EQ(p->TallyAgainst(players[0]), nullptr);
}

TEST_F(PlayerTest, WithNamesVisibleTheNameIsRenewedWhenItExpires) {
    struct Case {
        bool visible;
        std::string label;
    } cases[] = {{false, ""}, {true, "Tavik"}};
    for (const Case& k : cases) {
        gSettings.namesVisible = k.visible;
        gSettings.playerNames[0] = "Tavik";
        cPlayer* p = FreePlayer();
        Run(p, 260);  // past the first 252 ticks
        EXPECT_EQ(Label(p), k.label) << k.visible;
        // The next round takes the first player of the list, which must be the one it has just
        // made.
        DeleteAllObjects();
    }
}

}  // namespace
