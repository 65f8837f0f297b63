/*
 * Checks what bonuses give, how they are shot, and how they fall. Most tests place a bonus on or
 * near a player, run a tick and then update it, either directly or through UpdateList. After a
 * direct Update() that returns 0 the bonus still exists and the test deletes it; UpdateList takes
 * finished ones off the list itself.
 */
#include "world/bonus.h"

#include <string>

#include "objects/text.h"
#include "tests/world/weapon_fixture.h"
#include "world/bullet.h"
#include "world/game_assets.h"
#include "world/inventory.h"
#include "world/update_world.h"

namespace {

class BonusTest : public WeaponTest {
protected:
    cBonus* Bonus(const char* name, int bx, int by) {
        return static_cast<cBonus*>(CreateBonus(bx, by, Def("BONUS", name)));
    }
    // Null when the slot is empty or its front item is of another kind, so one check covers both.
    template <typename T>
    static T* FrontAs(cList* slot) {
        return dynamic_cast<T*>(static_cast<cInventory*>(slot));
    }
};

TEST_F(BonusTest, EachBonusGivesWhatItNames) {
    struct Case {
        const char* name;
        bool (*given)(const cTarget&);
    };
    // Each check must fail before the pickup and hold after it. The mixed case of "spread" and
    // "Rocket" also shows that names are matched without regard to case.
    const Case cases[] = {
        {"MINE", [](const cTarget& p) { return FrontAs<cInventoryMine>(p.secondSlot) && p.secondSlot->Next() == nullptr; }},
        {"spread", [](const cTarget& p) { return FrontAs<cInventorySpread>(p.firstSlot) != nullptr; }},
        {"Rocket", [](const cTarget& p) { return FrontAs<cInventoryRocket>(p.firstSlot) != nullptr; }},
        {"THUMPER", [](const cTarget& p) { return FrontAs<cInventoryThumper>(p.secondSlot) != nullptr; }},
        {"JETPACK", [](const cTarget& p) { return p.jetpackFuel == 315 + 315; }},
        {"HEALTH", [](const cTarget& p) { return p.armour == 134; }},
    };
    for (const Case& c : cases) {
        DeleteAllObjects();
        cTarget* player = Player(300, 1000);
        cBonus* bonus = Bonus(c.name, 300, 1004);
        EXPECT_EQ(gLists.bonus, bonus);
        EXPECT_TRUE(c.given(*player) == false) << c.name;
        Ticks(1);
        EXPECT_EQ(bonus->Update(), 0) << c.name;
        EXPECT_TRUE(c.given(*player)) << c.name;
        // Reads the type while the bonus is still there, hence the delete comes last.
        EXPECT_EQ(Effects(bonus->type, "PICKUP"), 1) << c.name;
        delete bonus;
    }
}

// GOLD has a definition of its own, yet the bonus made from it carries the HEALTH one; MINE keeps
// its own.
TEST_F(BonusTest, AnyOtherNameIsHealthOfTheHealthDefinition) {
    cBonus* gold = Bonus("GOLD", 300, 1000);
    EXPECT_NE(dynamic_cast<cBonusHealth*>(gold), nullptr);
    EXPECT_EQ(gold->type, Def("BONUS", "HEALTH"));
    cBonus* mine = Bonus("MINE", 300, 1000);
    EXPECT_NE(dynamic_cast<cBonusMine*>(mine), nullptr);
    EXPECT_EQ(mine->type, Def("BONUS", "MINE"));
}

// Armour starts at 100 and each bonus adds 34: 100 + 34 + 34 = 168.
TEST_F(BonusTest, TwoHealthBonusesRaiseArmourTo168AndShowIt) {
    cTarget* player = Player(300, 1000);
    for (int i = 0; i < 2; ++i) {
        Bonus("HEALTH", 300, 1000);
        Ticks(1);
        UpdateList(gLists.bonus);
    }
    EXPECT_EQ(gLists.bonus, nullptr);
    EXPECT_EQ(player->armour, 168);
    EXPECT_EQ(std::string(player->label->Text()), "168%");
}

// A new item goes in at the front of its slot, so the thumper moves to second place.
TEST_F(BonusTest, MinesCollectedOverAThumperAreUsedFirst) {
    cTarget* player = Player(300, 1000);
    new cInventoryThumper(&player->secondSlot);
    Bonus("MINE", 300, 1000);
    Ticks(1);
    UpdateList(gLists.bonus);
    ASSERT_NE(FrontAs<cInventoryMine>(player->secondSlot), nullptr);
    EXPECT_NE(FrontAs<cInventoryThumper>(player->secondSlot->Next()), nullptr);
}

// Y grows upwards: the bullet starts at 996 and heads up, meeting the bonus at 1000 before the
// player at 1030. The hit only marks the bonus as removed; the bonus's own Update() then shows the
// explosion and returns 0.
TEST_F(BonusTest, AShotBurstsABonusWhichGivesNothing) {
    cTarget* player = Player(300, 1030);
    cBonus* bonus = Bonus("ROCKET", 300, 1000);
    auto* bullet = new cBullet(300, 996, cFixed(64), nullptr);
    Ticks(1);
    EXPECT_EQ(bullet->Update(), 0);
    EXPECT_EQ(bonus->removed, 1);
    EXPECT_EQ(player->armour, 100);  // the bullet ended at the bonus
    EXPECT_EQ(bonus->Update(), 0);
    EXPECT_EQ(Effects(bonus->type, "EXPLODE"), 1);
    EXPECT_EQ(Effects(bonus->type, "PICKUP"), 0);
    delete bonus;
    EXPECT_EQ(FrontAs<cInventoryRocket>(player->firstSlot), nullptr);
}

// The first bonus drops from 1000 to the ledge, 996 - 6 = 990. The second has no ledge under it
// and leaves the list with one splash.
TEST_F(BonusTest, ABonusFallsOntoAPlatformAndDrownsBelowTheWater) {
    Ledge(990);
    cBonus* resting = Bonus("SPREAD", 100, 1000);
    Bonus("SPREAD", 450, 805);
    for (int tick = 0; tick < 100; ++tick) {
        Ticks(1);
        UpdateList(gLists.bonus);
    }
    ASSERT_EQ(gLists.bonus, resting);
    EXPECT_EQ(resting->Next(), nullptr);
    EXPECT_EQ(resting->y, 996);  // its foot 6 below it
    EXPECT_EQ(Effects(Def("BONUS", "SPREAD"), "SPLASH"), 1);
}

}  // namespace

namespace {

// Objects go first because they refer to their definitions. With GOLD alone defined, the fallback
// to HEALTH finds nothing, and the failed bonus must not be left in the list.
TEST_F(BonusTest, ABonusWithoutItsDefinitionEndsTheProgram) {
    DeleteAllObjects();
    gAssets.bullet = gAssets.rocket = gAssets.mine = gAssets.thumper = nullptr;
    ResetDefinitions();
    Define("TYPE=BONUS;NAME=GOLD;");
    EXPECT_FATAL(CreateBonus(300, 1000, Def("BONUS", "GOLD")), "Unable to find object \"BONUS\"/\"HEALTH\"");
    EXPECT_EQ(gLists.bonus, nullptr);
}

}  // namespace
