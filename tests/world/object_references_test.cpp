// Objects that name other objects, each outliving what it names: a shot its
// shooter, a bubble the character it holds, a character its bubble, a
// tally its opponent. Under the sanitizers any touch of the gone object
// would end the test.

#include <memory>

#include "world/scores.h"
#include "tests/world/weapon_fixture.h"
#include "world/bubble.h"
#include "world/bullet.h"
#include "world/player.h"
#include "world/rocket.h"
#include "world/turret.h"

namespace {

class ObjectReferenceTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Define("TYPE=TURRET;NAME=GUN;*ROTATION_END=0;*ARMOR=1;RADIUS=8;LABEL=FIRE;SPOT=10,0;"
               "LABEL=EXPLOSIONS;IMAGE=FX;");
        gAssets.bubbles.Append(Def("BUBBLE", "B"));
    }
    void TearDown() override {
        gAssets.bubbles.Free();
        WeaponTest::TearDown();
    }
    // The shot of the standard bullet type in flight, if any.
    static cBullet* OnlyBullet() {
        cBullet* found = nullptr;
        for (cList* node = gLists.hazard; node; node = node->Next())
            if (static_cast<cGameObject*>(node)->type == Def("BULLET", "BULLET")) found = static_cast<cBullet*>(node);
        return found;
    }
};

TEST_F(ObjectReferenceTest, AShotOfATurretThatWasShotDownStillHitsAPlayer) {
    cTarget* victim = Player(400, 1000);
    auto* turret = new cTurret(280, 1000, Def("TURRET", "GUN"));
    turret->Update();
    cBullet* shot = OnlyBullet();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->owner, turret);

    // A heavy bullet from elsewhere brings the turret down; the world update
    // deletes it while its own shot is still on the way.
    gAssets.bullet = Def("BULLET", "HEAVY");
    auto* attacker = new cBullet(280, 1010, cFixed(-64), nullptr);
    attacker->speedX = attacker->speedY = attacker->accelerationX = attacker->accelerationY = cFixed();
    attacker->SetPosition(280, 1000);
    Ticks(1);
    EXPECT_EQ(attacker->Update(), 0);
    delete attacker;
    ASSERT_EQ(turret->removed, 1);
    Update(gLists.hazard);
    ASSERT_EQ(OnlyBullet(), shot) << "the turret has gone, its shot flies on";
    EXPECT_EQ(shot->owner, nullptr);

    for (int frame = 0; frame < 63 && OnlyBullet(); ++frame) {
        Ticks(1);
        Update(gLists.hazard);
    }
    EXPECT_EQ(OnlyBullet(), nullptr);
    EXPECT_EQ(victim->armour, 90) << "hit by the shot of the gone turret";
    EXPECT_TRUE(victim->scores.empty());
}

TEST_F(ObjectReferenceTest, TheHitsOfAShotWhoseShooterLeftScoreNothing) {
    cTarget* shooter = Player(100, 1000);
    cTarget* victim = Player(300, 1000);
    auto* rocket = new cRocket(300, 1000, cFixed(0), shooter);
    rocket->speedX = rocket->speedY = rocket->accelerationX = rocket->accelerationY = cFixed();
    delete shooter;
    EXPECT_EQ(rocket->owner, nullptr);
    Ticks(1);
    EXPECT_EQ(rocket->Update(), 0);
    EXPECT_LT(victim->armour, 100);
}

TEST_F(ObjectReferenceTest, ABubbleAndTheCharacterItHoldsMayGoInEitherOrder) {
    cTarget* held = Player(100, 800);
    auto* bubble = new cBubble(cFixed(100), held);
    ASSERT_EQ(held->capturedBy, bubble);
    delete held;
    EXPECT_EQ(bubble->held, nullptr);
    Ticks(5);
    EXPECT_EQ(bubble->Update(), 1) << "rises on, empty";

    cTarget* other = Player(100, 800);
    auto* second = new cBubble(cFixed(100), other);
    ASSERT_EQ(second->held, other);
    delete second;
    EXPECT_EQ(other->capturedBy, nullptr);
    Ticks(1);
    other->Fire();  // a character that is not held just fires
}

TEST_F(ObjectReferenceTest, TalliesAndPanelsOfPlayersThatLeftNameNobody) {
    ResetScoreLayout();
    auto* scorer = new cPlayer(Def("PLAYER", "P"), "Ann", nullptr);
    auto* opponent = new cPlayer(Def("PLAYER", "P"), "Ben", nullptr);
    scorer->AddScore(30, opponent);
    ASSERT_NE(scorer->TallyAgainst(opponent), nullptr);
    auto* tally = static_cast<cScoreList*>(scorer->opponentTallies);
    delete opponent;
    EXPECT_EQ(tally->opponent, nullptr);
    EXPECT_EQ(tally->points, 30);
    UpdateScorePanels();
    EXPECT_EQ(Count(gLists.score), 1) << "the panel of the player who left goes";
    EXPECT_EQ(static_cast<cScore*>(gLists.score)->player, scorer);
}

}  // namespace
