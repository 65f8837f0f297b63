/*
 * Checks what becomes of a crate that is shot down, hit by a bullet or left alone. The fixture
 * defines crates with different contents and a pool of flares, and a helper reads the flares back
 * from the hazard list in the order they were thrown. One test calls the crate's own update, while
 * the others run the whole hazard list, which also deletes the objects that have ended.
 */
#include "world/crate.h"

#include <vector>

#include "tests/world/weapon_fixture.h"
#include "world/bullet.h"
#include "world/falling.h"
#include "world/game_assets.h"

namespace {

class CrateTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Define("TYPE=CRATE;NAME=BOX;RADIUS=8;LINE=-8,8,8,8;LABEL=EXPLODE;IMAGE=FX;"
               "TYPE=CRATE;NAME=THREE;RADIUS=8;*OBJECTS_INSIDE=3;"
               "TYPE=CRATE;NAME=ONE;RADIUS=8;*OBJECTS_INSIDE=1;"
               "TYPE=CRATE;NAME=EMPTY;RADIUS=8;*OBJECTS_INSIDE=0;"
               "TYPE=FALLING;NAME=FLARE;RADIUS=2;*INVULNERABLE=YES;"
               "TYPE=FALLING;NAME=STONE;RADIUS=2;");
        // Only FLARE goes into the pool. STONE is a falling thing too, but Flares() does not count
        // it, so a crate that threw one would come up short.
        gAssets.flares.BuildForTypeAndName("FALLING", "FLARE");
    }
    void TearDown() override {
        gAssets.flares.Free();
        WeaponTest::TearDown();
    }
    // The flares in the order they were made (each went to the front).
    static std::vector<cFalling*> Flares() {
        std::vector<cFalling*> out;
        for (cList* node = gLists.hazard; node; node = node->Next()) {
            auto* o = static_cast<cGameObject*>(node);
            if (o->type == FindProperties("FALLING", "FLARE")) out.insert(out.begin(), static_cast<cFalling*>(o));
        }
        return out;
    }
};

TEST_F(CrateTest, AShotDownCrateFansItsFlaresOutFromUpLeftToUpRight) {
    // Angles run to 256 a turn, with 64 up. The fan spans 192 of them, from 96 through 192
    // (straight down) to 288, which is 32. Five flares, the number when the definition gives none,
    // lie 192 / 4 = 48 apart and three lie 96 apart.
    struct Case {
        const char* crate;
        std::vector<int> angles;
    } cases[] = {
        {"BOX", {96, 144, 192, 240, 32}},
        {"THREE", {96, 192, 32}},
        {"ONE", {96}},
        {"EMPTY", {}},
    };
    for (const Case& c : cases) {
        auto* crate = new cCrate(280, 1000, Def("CRATE", c.crate));
        crate->removed = 1;  // its armour was shot away
        // Called directly, Update leaves the crate in the list, so its position can still be read
        // below and DeleteAll frees it.
        EXPECT_EQ(crate->Update(), 0) << c.crate;
        const std::vector<cFalling*> flares = Flares();
        ASSERT_EQ(flares.size(), c.angles.size()) << c.crate;
        for (size_t i = 0; i < flares.size(); ++i) {
            const cFixed a(c.angles[i]);
            EXPECT_EQ(flares[i]->speedX, kFlareSpeed * Cos(a)) << c.crate << " " << i;
            EXPECT_EQ(flares[i]->speedY, kFlareSpeed * Sin(a)) << c.crate << " " << i;
            EXPECT_EQ(flares[i]->x, crate->x);
            EXPECT_EQ(flares[i]->y, crate->y);
        }
        cList::DeleteAll(gLists.hazard);
    }
}

TEST_F(CrateTest, ABulletBreaksTheCrateIntoFlaresThatFall) {
    Ledge(992);
    auto* crate = new cCrate(280, 1000, Def("CRATE", "BOX"));
    new cBullet(240, 1000, cFixed(0), nullptr);
    for (int i = 0; i < 30 && Flares().empty(); ++i) {
        Ticks(2);
        Update(gLists.hazard);
    }
    ASSERT_EQ(Flares().size(), 5u);
    EXPECT_EQ(Effects(Def("CRATE", "BOX"), "EXPLODE"), 1);
    // The crate is deleted by now, so the pointer is compared but not followed.
    for (cList* node = gLists.hazard; node; node = node->Next()) EXPECT_NE(node, crate);
    const int heightBefore = Flares()[2]->y;  // the one thrown straight down
    for (int i = 0; i < 5; ++i) {
        Ticks(2);
        Update(gLists.hazard);
    }
    ASSERT_EQ(Flares().size(), 5u);  // flares pass through each other
    EXPECT_LT(Flares()[2]->y, heightBefore);
}

TEST_F(CrateTest, AWholeCrateRestsOnAPlatformAndDrownsBelowTheWater) {
    Ledge(992);
    auto* resting = new cCrate(280, 1030, Def("CRATE", "BOX"));
    auto* sinking = new cCrate(100, 805, Def("CRATE", "BOX"));
    for (int i = 0; i < 100; ++i) {
        Ticks(1);
        Update(gLists.hazard);
    }
    ASSERT_EQ(Count(gLists.hazard), 1);
    EXPECT_EQ(gLists.hazard, resting);
    // Its bottom line lies 8 below the centre: 992 + 8 = 1000.
    EXPECT_EQ(resting->y, 1000);
    // Drowning, unlike being shot, releases no flares.
    EXPECT_TRUE(Flares().empty());
    (void)sinking;
}

}  // namespace
