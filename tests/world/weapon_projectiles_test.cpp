/*
 * Sets bullets, rockets, mines and thumpers among targets in the small test world and checks whom
 * they hurt, who scores and what effects they leave. A typical test places the targets, builds the
 * weapon, advances the clock with Ticks and calls Update, which answers 0 once the weapon is
 * spent. The object still exists then; its deletion brings out the explosion, so explosions are
 * counted after the delete.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "tests/world/weapon_fixture.h"
#include "world/bubble.h"
#include "world/bullet.h"
#include "world/mine.h"
#include "world/rocket.h"
#include "world/thumper.h"

namespace {

using Scores = std::vector<std::pair<int, cGameObject*>>;

class ProjectileTest : public WeaponTest {
protected:
    // A projectile that stays where it is put.
    template <typename T>
    static T* Still(T* weapon) {
        weapon->speedX = weapon->speedY = weapon->accelerationX = weapon->accelerationY = cFixed();
        return weapon;
    }
    // The value the next kq::rand() will return, without drawing it.
    static int PeekRandom() {
        // The whole generator state is copied and put back, so the code under test draws this same
        // value, provided nothing else draws in between.
        const kq::cRandomState saved = kq::gRandom;
        const int value = kq::rand();
        kq::gRandom = saved;
        return value;
    }
};

TEST_F(ProjectileTest, ABulletPassesThroughItsShooterFor126Ticks) {
    cTarget* shooter = Player(280, 1000);
    auto* bullet = Still(new cBullet(280, 1000, cFixed(0), shooter));
    // Shooter and bullet share a spot, so only elapsed time protects the shooter: nothing happens
    // at 125 ticks, and one more costs him 10 armour.
    Ticks(125);
    EXPECT_EQ(bullet->Update(), 1);
    EXPECT_EQ(shooter->armour, 100);
    Ticks(1);
    EXPECT_EQ(bullet->Update(), 0);
    EXPECT_EQ(shooter->armour, 90);
    EXPECT_TRUE(shooter->scores.empty());  // hitting oneself earns nothing
}

TEST_F(ProjectileTest, ABulletHitsEveryPlayerItTouchesAndTheOwnerScoresEach) {
    cTarget* owner = Player(100, 1000);
    cTarget* a = Player(295, 1000);
    cTarget* b = Player(305, 1000);
    // Both targets are 5 pixels away, within the radii 2 + 10. The scores are expected in the
    // order the players joined the list, a before b.
    auto* bullet = Still(new cBullet(300, 1000, cFixed(0), owner));
    Ticks(1);
    EXPECT_EQ(bullet->Update(), 0);
    EXPECT_EQ(a->armour, 90);
    EXPECT_EQ(b->armour, 90);
    EXPECT_EQ(owner->armour, 100);
    EXPECT_EQ(owner->scores, (Scores{{5, a}, {5, b}}));
}

TEST_F(ProjectileTest, AStunningHitEarnsFiftyMoreAndAStunnedPlayerEarnsNothing) {
    // The constructor takes no type, so the definition is swapped in gAssets before the shot.
    // HEAVY's power of 100 uses up the full armour in one hit, which scores 5 + 50 = 55.
    gAssets.bullet = Def("BULLET", "HEAVY");
    cTarget* owner = Player(100, 1000);
    cTarget* victim = Player(300, 1000);
    auto* first = Still(new cBullet(300, 1000, cFixed(0), owner));
    Ticks(1);
    EXPECT_EQ(first->Update(), 0);
    delete first;
    EXPECT_GT(victim->stunnedUntil, ReadTicks());
    EXPECT_EQ(owner->scores, (Scores{{55, victim}}));
    auto* second = Still(new cBullet(300, 1000, cFixed(0), owner));
    Ticks(1);
    EXPECT_EQ(second->Update(), 0);  // the bullet still ends on the stunned player
    EXPECT_EQ(owner->scores.size(), 1u);
}

TEST_F(ProjectileTest, AHitKnocksAlongTheBulletsFlightAndLiftsPlatformsForHalfASecond) {
    gAssets.bullet = Def("BULLET", "KNOCKER");
    cTarget* victim = Player(300, 1000);
    auto* bullet = new cBullet(296, 1000, cFixed(0), nullptr);
    Ticks(1);
    EXPECT_EQ(bullet->Update(), 0);
    EXPECT_EQ(victim->armour, 100);  // no armour power, no damage
    EXPECT_NE(victim->pushes, nullptr);
    EXPECT_EQ(victim->speedX, cFixed(30));  // the instant push speed along angle 0
    EXPECT_EQ(victim->platformsIgnoredUntil, ReadTicks() + 32);  // 0.5 s is 31.5 ticks, a half goes up
    // A raw 128 is half a second in 256ths: 128 / 256 * 63 ticks = 31.5, rounded to 32.
    EXPECT_EQ(SecondsToTicks(cFixed::FromRaw(128)), 32);
}

TEST_F(ProjectileTest, BulletsPassThroughBulletsButDestroyAMine) {
    auto* standing = Still(new cBullet(300, 1000, cFixed(0), nullptr));
    auto* moving = new cBullet(298, 1000, cFixed(0), nullptr);
    Ticks(1);
    EXPECT_EQ(moving->Update(), 1);
    EXPECT_EQ(standing->removed, 0);
    // The first update has moved the bullet, so the mine is placed from where it is now. At 3
    // pixels they overlap, as their radii add up to 6.
    auto* mine = new cMine(moving->x + 3, 1000, nullptr);
    Ticks(1);
    EXPECT_EQ(moving->Update(), 0);
    EXPECT_EQ(mine->removed, 1);  // armour 1, the bullet's power 10
    EXPECT_EQ(mine->Update(), 0);  // it goes off at once
}

TEST_F(ProjectileTest, ARocketBlastReachesItsShooter) {
    cTarget* shooter = Player(100, 1000);
    cTarget* victim = Player(180, 1000);
    // Leaving its shooter's hands, the rocket does not go off on him.
    auto* leaving = new cRocket(100, 1000, cFixed(0), shooter);
    Ticks(1);
    EXPECT_EQ(leaving->Update(), 1);
    delete leaving;
    EXPECT_EQ(shooter->armour, 100);

    // 10 pixels from the victim is less than the radii 3 + 10, so it goes off there. Both players
    // lose 40 armour, but the shooter scores for the victim alone.
    auto* rocket = new cRocket(170, 1000, cFixed(0), shooter);
    Ticks(1);
    EXPECT_EQ(rocket->Update(), 0);
    EXPECT_EQ(victim->armour, 60);
    EXPECT_EQ(shooter->armour, 60);  // 70 pixels away, inside the blast of 100
    EXPECT_EQ(shooter->scores, (Scores{{20, victim}}));
    delete rocket;
    EXPECT_EQ(Effects(gAssets.rocket, "EXPLODE"), 2);
}

TEST_F(ProjectileTest, ARocketShowsTheSequenceOfItsDirection) {
    // A quarter turn is 64. Of these angles just 0 and 64 have a sequence of their own; -64 and
    // the slanting 30 share the left one with 128.
    const std::pair<int, std::string> cases[] = {
        {0, "MOVING RIGHT"}, {64, "MOVING UP"}, {128, "MOVING LEFT"}, {-64, "MOVING LEFT"}, {30, "MOVING LEFT"}};
    for (const auto& [angle, label] : cases) EXPECT_EQ(RocketSequence(cFixed(angle)), label) << angle;
}

TEST_F(ProjectileTest, AMineRestsOnAPlatformAndGoesOffAfter126Ticks) {
    Ledge(990);
    cTarget* layer = Player(330, 1000);
    cTarget* bystander = Player(380, 1000);
    cTarget* away = Player(500, 1000);
    // The loop covers 125 ticks and the next one sets the mine off. Players 30 and 80 pixels to
    // the side lose 60 armour, the one 200 away loses none.
    auto* mine = new cMine(300, 1000, layer);
    for (int tick = 1; tick < 126; ++tick) {
        Ticks(1);
        ASSERT_EQ(mine->Update(), 1) << tick;
    }
    EXPECT_EQ(mine->y, 994);  // its foot 4 below it, on the ledge
    EXPECT_EQ(layer->armour, 100);
    Ticks(1);
    EXPECT_EQ(mine->Update(), 0);
    EXPECT_EQ(layer->armour, 40);  // no immunity for the one who laid it
    EXPECT_EQ(bystander->armour, 40);
    EXPECT_EQ(away->armour, 100);
    EXPECT_EQ(layer->scores, (Scores{{30, bystander}}));
}

TEST_F(ProjectileTest, AMineFallingIntoTheWaterSplashesWithoutExploding) {
    auto* mine = new cMine(300, 805, nullptr);
    int updates = 0;
    while (mine->Update() && ++updates < 200) Ticks(1);
    EXPECT_LT(updates, 126);
    EXPECT_LT(mine->y, 800);
    EXPECT_EQ(Effects(gAssets.mine, "SPLASH"), 1);
    // An explosion would appear on deletion, so the count of 0 below has to be taken after it. The
    // mine is already under the field's lower edge.
    delete mine;
    EXPECT_EQ(Effects(gAssets.mine, "EXPLODE"), 0);
}

TEST_F(ProjectileTest, AThumperBreaksTheStructuresAroundItAndHurtsNobody) {
    cGameObject* ledge = Ledge(990);
    cGameObject* nearBlock = Block(325, 994);
    // The thumper comes to rest at 994, its foot on the ledge, level with both blocks. So only the
    // sideways distance matters: 25 is within 38, 45 is not.
    cGameObject* farBlock = Block(345, 994);
    cTarget* player = Player(300, 1000);
    auto* thumper = new cThumper(300, 1000);
    for (int tick = 1; tick < 126; ++tick) {
        Ticks(1);
        ASSERT_EQ(thumper->Update(), 1) << tick;
    }
    EXPECT_EQ(nearBlock->removed, 0);
    Ticks(1);
    EXPECT_EQ(thumper->Update(), 0);
    EXPECT_EQ(nearBlock->removed, 1);  // 25 pixels: inside 30 + its radius 8
    EXPECT_EQ(farBlock->removed, 0);   // 45 pixels
    EXPECT_EQ(ledge->removed, 0);      // a platform line alone is no target
    EXPECT_EQ(player->armour, 100);
    // Read before the delete, because the deletion draws this number: 5 plus 0 to 4 gives 5 to 9
    // explosions.
    const int cluster = 5 + PeekRandom() % 5;
    delete thumper;
    EXPECT_EQ(Effects(gAssets.thumper, "EXPLOSIONS"), cluster);
    EXPECT_EQ(Effects(gAssets.thumper, "EXPLODE"), 1);
}

TEST_F(ProjectileTest, OnlyAWeaponInsideTheVisibleFieldExplodesAndScattersParts) {
    gAssets.parts.Append(Def("PARTS", "BIT"));
    gAssets.bullet = Def("BULLET", "SHRAPNEL");
    // Both edges of the field count as inside: 800 and 1279 explode, 799 and 1280 do not.
    const std::pair<int, int> cases[] = {{800, 1}, {1279, 1}, {1000, 1}, {799, 0}, {1280, 0}, {-50, 0}};
    for (const auto& [y, explodes] : cases) {
        DeleteAllObjects();
        auto* bullet = new cBullet(280, y, cFixed(0), nullptr);
        bullet->SetAngle(cFixed(30));
        delete bullet;
        EXPECT_EQ(Effects(gAssets.bullet, "EXPLODE"), explodes) << y;
        EXPECT_EQ(Count(gLists.parts), 3 * explodes) << y;
        if (explodes) {
            EXPECT_EQ(static_cast<cGameObject*>(gLists.effect)->angle, -cFixed(30));  // drawn as the weapon was
        }
    }
}

TEST_F(ProjectileTest, BulletsLeaveTrailsSixToTwentyTicksApartUnlessDetailIsLow) {
    auto* bullet = Still(new cBullet(280, 1000, cFixed(64), nullptr));
    const int32_t start = ReadTicks();
    // Has to come before the update, which draws the wait until the next trail: 6 plus 0 to 14
    // ticks.
    const int gap = 6 + PeekRandom() % 15;
    EXPECT_EQ(bullet->Update(), 1);  // the first trail is due at once
    EXPECT_EQ(Effects(gAssets.bullet, "TRAIL"), 1);
    EXPECT_EQ(bullet->timer, start + gap);
    Ticks(gap - 1);
    bullet->Update();
    EXPECT_EQ(Effects(gAssets.bullet, "TRAIL"), 1);
    Ticks(1);
    bullet->Update();
    EXPECT_EQ(Effects(gAssets.bullet, "TRAIL"), 2);

    DeleteAllObjects();
    gSettings.lowDetailLevel = true;
    auto* quiet = Still(new cBullet(280, 1000, cFixed(64), nullptr));
    // 60 ticks are three times the longest gap, so the missing trails are no matter of timing.
    for (int tick = 0; tick < 60; ++tick, Ticks(1)) quiet->Update();
    EXPECT_EQ(Effects(gAssets.bullet, "TRAIL"), 0);
}

TEST_F(ProjectileTest, ABulletLeavingTheVisibleFieldEnds) {
    // Aimed straight up, 10 pixels below 1280, the first height outside the field. The cap on
    // updates ends the loop even if the bullet does not.
    auto* bullet = new cBullet(280, 1270, cFixed(64), nullptr);
    int updates = 0;
    while (bullet->Update() && ++updates < 100) Ticks(1);
    EXPECT_GE(bullet->y, 1280);
    EXPECT_LT(updates, 100);
}

}  // namespace

namespace {

TEST_F(ProjectileTest, ABulletStopsAtAFreeBubbleButCannotWearAnEntrantsBubble) {
    gAssets.bubbles.Append(Def("BUBBLE", "B"));
    cTarget* behind = Player(300, 1000);
    // A bubble without an entrant can be shot: it loses 10 of its 100 armour, while the one below,
    // with an entrant inside, keeps all 100.
    auto* free = new cBubble(cFixed(50), nullptr);
    free->SetPosition(300, 1000);
    auto* bullet = Still(new cBullet(300, 1000, cFixed(0), nullptr));
    Ticks(1);
    EXPECT_EQ(bullet->Update(), 0);
    EXPECT_EQ(free->armour, 90);
    EXPECT_EQ(behind->armour, 100);  // the bubble took the shot
    delete free;

    cTarget* entrant = Player(200, 900);
    auto* carrier = new cBubble(cFixed(50), entrant);
    ASSERT_EQ(carrier->carriesEntrant, 1);
    carrier->SetPosition(300, 1000);
    auto* second = Still(new cBullet(300, 1000, cFixed(0), nullptr));
    Ticks(1);
    EXPECT_EQ(second->Update(), 0);
    EXPECT_EQ(carrier->armour, 100);
}

}  // namespace

namespace {

TEST_F(ProjectileTest, ARocketFliesThroughBulletsButGoesOffAtAMine) {
    auto* bullet = Still(new cBullet(300, 1000, cFixed(0), nullptr));
    auto* rocket = new cRocket(299, 1000, cFixed(0), nullptr);
    Ticks(1);
    EXPECT_EQ(rocket->Update(), 1);
    EXPECT_EQ(bullet->removed, 0);
    // 4 pixels ahead of the rocket's new place is inside the radii 3 + 4, so they already touch.
    auto* mine = new cMine(rocket->x + 4, 1000, nullptr);
    Ticks(1);
    EXPECT_EQ(rocket->Update(), 0);
    EXPECT_EQ(mine->removed, 1);
    EXPECT_EQ(bullet->removed, 0);  // inside the blast, but invulnerable
}

}  // namespace
