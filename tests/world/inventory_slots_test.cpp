/*
 * Checks the weapon slots of a character. A slot is a list whose front entry is the weapon in use:
 * a new entry puts itself at the front, and one that has fired its last shot leaves the list, so
 * the entry under it takes over. The tests fire the front entry and then look at the slot, the
 * hazard list with the weapons made and the effect list with the muzzle flashes.
 */
#include "world/inventory.h"

#include <memory>
#include <string>

#include "core/shapes.h"
#include "tests/world/weapon_fixture.h"
#include "world/bullet.h"
#include "world/mine.h"
#include "world/rocket.h"
#include "world/thumper.h"

namespace {

class InventoryTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        for (eIcon icon : {kIconSpreadGun, kIconRocket, kIconMine, kIconThumper}) {
            auto* bitmap = new cBMP("ICON", 8, 8, 254);
            bitmap->InsertLast(&gImages.list);
            // The icons must exist before any entry is created, because the entries are compared
            // with these very images.
            gAssets.icons[icon] = std::make_unique<cImage>(bitmap);
        }
    }
    void TearDown() override {
        cList::DeleteAll(slot);
        cList::DeleteAll(spots);
        WeaponTest::TearDown();
    }
    static cInventory* Front(cList* s) { return static_cast<cInventory*>(s); }
    // Fires the front entry of the slot from (280, 1000), to the right.
    void ShootFront(cList* s, cTarget* owner = nullptr) { Front(s)->Shoot(spots, 280, 1000, cFixed(0), owner); }

    // Entries and spots are given the address of these heads and change them as they join, so both
    // must start out null.
    cList* slot = nullptr;
    cList* spots = nullptr;
};

TEST_F(InventoryTest, EachEntryHasItsDelayCountAndIcon) {
    struct Case {
        cInventory* entry;
        int32_t delay, count;
        const cImage* icon;
    };
    // A braced list is evaluated from left to right, so the thumper is created last. Delays are in
    // ticks, and a count of -1 stands for no limit.
    const Case cases[] = {
        {new cInventoryBullet(&slot), 31, -1, nullptr},
        {new cInventorySpread(&slot), 63, 5, gAssets.icons[kIconSpreadGun].get()},
        {new cInventoryRocket(&slot), 63, 3, gAssets.icons[kIconRocket].get()},
        {new cInventoryMine(&slot), 126, 5, gAssets.icons[kIconMine].get()},
        {new cInventoryThumper(&slot), 126, 3, gAssets.icons[kIconThumper].get()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry->delay, c.delay);
        EXPECT_EQ(c.entry->count, c.count);
        EXPECT_EQ(c.entry->icon, c.icon);
    }
    // Every new entry went to the front.
    EXPECT_EQ(Front(slot), cases[4].entry);
    EXPECT_EQ(Front(slot)->Next(), cases[3].entry);
}

TEST_F(InventoryTest, AFreshCharacterFiresBulletsWithoutLimit) {
    cTarget* shooter = Player(280, 1000);
    ASSERT_NE(shooter->firstSlot, nullptr);
    cInventory* bullets = Front(shooter->firstSlot);
    EXPECT_NE(dynamic_cast<cInventoryBullet*>(bullets), nullptr);
    EXPECT_EQ(bullets->Next(), nullptr);
    EXPECT_EQ(bullets->icon, nullptr);
    EXPECT_EQ(shooter->secondSlot, nullptr);
    // Far more shots than any limited weapon holds. The count must stay at -1 instead of running
    // down, and the entry must stay in its slot.
    for (int i = 0; i < 40; ++i) ShootFront(shooter->firstSlot, shooter);
    EXPECT_EQ(Front(shooter->firstSlot), bullets);
    EXPECT_EQ(bullets->count, -1);
    EXPECT_EQ(Count(gLists.hazard), 40);
    EXPECT_EQ(Effects(gAssets.bullet, "FIRE"), 40);
}

TEST_F(InventoryTest, StackedWeaponsAreUsedNewestFirstThenBulletsReturn) {
    auto* bullets = new cInventoryBullet(&slot);
    auto* rockets = new cInventoryRocket(&slot);
    new cInventorySpread(&slot);
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_NE(dynamic_cast<cInventorySpread*>(Front(slot)), nullptr) << shot;
        EXPECT_EQ(Front(slot)->count, 5 - shot);
        ShootFront(slot);
    }
    // Five shots of three bullets make 15, but the flash belongs to the shot, so there are only
    // five.
    EXPECT_EQ(Count(gLists.hazard), 15);  // three bullets a shot
    EXPECT_EQ(Effects(gAssets.bullet, "FIRE"), 5);
    EXPECT_EQ(Front(slot), rockets);
    EXPECT_EQ(rockets->count, 3);
    for (int shot = 0; shot < 3; ++shot) ShootFront(slot);
    EXPECT_EQ(Front(slot), bullets);
    // The three rockets bring the 15 bullets up to 18, one object a shot.
    EXPECT_EQ(Count(gLists.hazard), 18);
    EXPECT_EQ(Effects(gAssets.rocket, "FIRE"), 3);
    EXPECT_EQ(bullets->Next(), nullptr);
}

TEST_F(InventoryTest, AThumperCollectedOverMinesGoesFirstAndTheSlotEmpties) {
    new cInventoryMine(&slot);
    new cInventoryThumper(&slot);
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_NE(dynamic_cast<cInventoryThumper*>(Front(slot)), nullptr);
        ShootFront(slot);
    }
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_NE(dynamic_cast<cInventoryMine*>(Front(slot)), nullptr);
        EXPECT_EQ(Front(slot)->count, 5 - shot);
        ShootFront(slot);
    }
    // No bullet entry lies beneath the mines here, so the last shot leaves the head null. A slot
    // can therefore be empty, and Front() then returns null.
    EXPECT_EQ(slot, nullptr);
    int mines = 0, thumpers = 0;
    for (cList* node = gLists.hazard; node; node = node->Next()) {
        mines += dynamic_cast<cMine*>(node) != nullptr;
        thumpers += dynamic_cast<cThumper*>(node) != nullptr;
    }
    EXPECT_EQ(mines, 5);
    EXPECT_EQ(thumpers, 3);
}

TEST_F(InventoryTest, WeaponsLeaveFromTheFirstSpotOrFromTheShooter) {
    new cInventoryBullet(&slot);
    ShootFront(slot);
    // New weapons go to the front of the hazard list, so its head is the one just fired.
    const auto* fromShooter = static_cast<cWeapon*>(gLists.hazard);
    EXPECT_EQ(fromShooter->x, 280);
    EXPECT_EQ(fromShooter->y, 1000);
    new cSpot(&spots, 12, 7);
    new cSpot(&spots, -40, -40);  // only the first spot counts
    ShootFront(slot);
    const auto* fromSpot = static_cast<cWeapon*>(gLists.hazard);
    EXPECT_EQ(fromSpot->x, 292);
    // The position counts upward and the spot downward, so the spot is subtracted: 1000 - 7 = 993.
    EXPECT_EQ(fromSpot->y, 993);  // spots measure downward
    const auto* flash = static_cast<cGameObject*>(gLists.effect);
    EXPECT_EQ(flash->x, 292);
    EXPECT_EQ(flash->y, 993);
}

TEST_F(InventoryTest, ASpreadShotFansOutAtTheAngleAndTwentyFiveEitherSide) {
    cTarget* shooter = Player(100, 1000);
    for (int angle : {0, 64, 128, -64, 30}) {
        // This removes the last round's bullets and the shooter as well, so a new shooter is made
        // for each angle.
        DeleteAllObjects();
        shooter = Player(100, 1000);
        new cInventorySpread(&slot);
        // With no spots the bullets start at the given position. The angle can be negative, and 25
        // of 256 is about 35 degrees.
        Front(slot)->Shoot(nullptr, 280, 1000, cFixed(angle), shooter);
        // Newest first in the hazard list: the three were made at a, a - 25, a + 25.
        const int expected[] = {angle + 25, angle - 25, angle};
        int i = 0;
        for (cList* node = gLists.hazard; node; node = node->Next(), ++i) {
            // Stops before a fourth bullet could read past the end of expected. The check after
            // the loop catches too few.
            ASSERT_LT(i, 3);
            const auto* b = static_cast<const cBullet*>(node);
            EXPECT_EQ(b->speedX, cFixed(200) * Cos(cFixed(expected[i]))) << angle << " " << i;
            EXPECT_EQ(b->speedY, cFixed(200) * Sin(cFixed(expected[i]))) << angle << " " << i;
            EXPECT_EQ(b->accelerationX, cFixed(100) * Cos(cFixed(expected[i])));
            EXPECT_EQ(b->owner, shooter);
        }
        EXPECT_EQ(i, 3);
        EXPECT_EQ(Effects(gAssets.bullet, "FIRE"), 1);
        // One shot uses up one of five, so the entry is still there and has to be removed before
        // the next round adds its own.
        cList::DeleteAll(slot);
    }
}

}  // namespace
