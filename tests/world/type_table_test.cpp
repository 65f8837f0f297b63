/*
 * Checks the table that gives each placeable object type its surface and lists, and the object
 * creation that works from it. Define parses a test's text and loads the definitions, each of
 * which keeps a pointer to its row or null. CreateObject then puts the new object in that row's
 * active list and, when its last argument is true, goes on to create linked objects by random
 * draws. The draws come from one global generator, so tests that depend on them seed it first.
 */
#include "world/type_table.h"

#include <string>

#include "core/random.h"
#include "tests/world/world_fixture.h"

namespace {

class TypeTableTest : public WorldTest {};

TEST_F(TypeTableTest, LookupsIgnoreLetterCaseAndKnowOnlyPlacedTypes) {
    const cObjectTypeRow* row = FindTypeRow("black hole");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->typeName, "BLACK HOLE");
    EXPECT_EQ(FindTypeRow("PLAYER"), nullptr);
    EXPECT_EQ(FindTypeRow("BULLET"), nullptr);
    EXPECT_EQ(GetTypeRow("Stairs"), FindTypeRow("STAIRS"));
    // GetTypeRow ends with a fatal error where FindTypeRow returns null for the same name.
    EXPECT_FATAL(GetTypeRow("PLAYER"), "Unable to find object type \"PLAYER\"");
}

TEST_F(TypeTableTest, RowsNameTheirSurfaceAndListSet) {
    struct Case {
        const char* type;
        cSurface** surface;
        cList** active;
        cList** below;
        int shared;
    } cases[] = {
        {"BACKGROUND SCENERY 1", &gSurfaces.background, &gLists.background1, &gWaitingLists.background1.belowView, 0},
        {"BACKGROUND SCENERY 2", &gSurfaces.background, &gLists.background2, &gWaitingLists.background2.belowView, 0},
        {"DRIPPING", &gSurfaces.playField, &gLists.scenery1, &gWaitingLists.scenery1.belowView, 1},
        {"FALLING SCENERY", &gSurfaces.playField, &gLists.scenery2, &gWaitingLists.scenery2.belowView, 1},
        {"GAME SCENERY 3", &gSurfaces.playField, &gLists.scenery3, &gWaitingLists.scenery3.belowView, 0},
        {"CATAPULT", &gSurfaces.playField, &gLists.structure, &gWaitingLists.structure.belowView, 1},
        {"BONUS", &gSurfaces.playField, &gLists.bonus, &gWaitingLists.bonus.belowView, 0},
        {"FALLING", &gSurfaces.playField, &gLists.hazard, &gWaitingLists.hazard.belowView, 0},
        {"TURRET", &gSurfaces.playField, &gLists.hazard, &gWaitingLists.hazard.belowView, 1},
    };
    for (const Case& c : cases) {
        const cObjectTypeRow& row = *FindTypeRow(c.type);
        EXPECT_EQ(row.surface, c.surface) << c.type;
        EXPECT_EQ(row.activeList, c.active) << c.type;
        EXPECT_EQ(row.belowViewList, c.below) << c.type;
        EXPECT_EQ(row.shared, c.shared) << c.type;
    }
    // The table ends at a row with a null typeName. Both totals are exact, so adding or removing a
    // row, or changing whether it is shared, means changing them too.
    int rows = 0, unshared = 0;
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row, ++rows) unshared += !row->shared;
    EXPECT_EQ(rows, 21);
    EXPECT_EQ(unshared, 9);
}

TEST_F(TypeTableTest, DefinitionsKnowTheirRow) {
    // The lower-case type still gets the CRATE row. PARTS may be defined without having a row;
    // only creating such an object is fatal.
    Define("TYPE=crate;NAME=A;TYPE=PARTS;NAME=B;");
    EXPECT_EQ(FindProperties("CRATE", "A")->typeRow, FindTypeRow("CRATE"));
    EXPECT_EQ(FindProperties("PARTS", "B")->typeRow, nullptr);
}

TEST_F(TypeTableTest, AnObjectIsMadeInItsRowsListsOnItsRowsSurface) {
    Define("TYPE=BACKGROUND SCENERY 2;NAME=CLOUD;TYPE=PARTS;NAME=BIT;");
    cGameObject* cloud = CreateObject(100, 700, FindProperties("BACKGROUND SCENERY 2", "CLOUD"), false);
    EXPECT_EQ(cloud->Head(), &gLists.background2);
    EXPECT_EQ(cloud->surface, gSurfaces.background);
    EXPECT_EQ(cloud->x, 100);
    EXPECT_EQ(cloud->y, 700);
    EXPECT_FATAL(CreateObject(0, 0, FindProperties("PARTS", "BIT"), false), "Unable to find object type \"PARTS\"");
}

// The generator's state after n draws from the seed.
uint32_t SeedAfter(uint32_t seed, int n) {
    // Reseeds the global generator and leaves it n draws further on, so callers must seed again
    // before the code they measure.
    kq::srand(seed);
    for (int i = 0; i < n; ++i) kq::rand();
    return kq::gRandom.seed;
}

TEST_F(TypeTableTest, LinksThatNeverSucceedCreateOnlyTheObjectAndDrawOncePerLink) {
    Define(
        "TYPE=STRUCTURE;NAME=LEDGE;"
        "LINKTO=0;TYPE=BONUS;NAME=GEM;OCCURENCE=1000;"
        "LINKTO=0;TYPE=BONUS;NAME=GEM;OCCURENCE=1000;"
        "LINKTO=0;TYPE=BONUS;NAME=NOWHERE;OCCURENCE=1000;"
        "TYPE=BONUS;NAME=GEM;");
    // Three draws for the three links of LEDGE. NOWHERE has no definition, yet nothing fails,
    // because a link with chance 0 is not taken and its target is not needed.
    const uint32_t expected = SeedAfter(5, 3);
    kq::srand(5);
    CreateObject(280, 500, FindProperties("STRUCTURE", "LEDGE"), true);
    EXPECT_EQ(kq::gRandom.seed, expected);
    EXPECT_EQ(Count(gLists.structure), 1);
    EXPECT_EQ(gLists.bonus, nullptr);
    // Without links nothing is drawn.
    CreateObject(280, 500, FindProperties("STRUCTURE", "LEDGE"), false);
    EXPECT_EQ(kq::gRandom.seed, expected);
}

TEST_F(TypeTableTest, CertainLinksCreateTheirObjectsAtTheirOffsets) {
    Define(
        "TYPE=STRUCTURE;NAME=LEDGE;"
        "LINKTO=100;TYPE=BONUS;NAME=HEALTH;SPOT=10,20;OCCURENCE=1000;"
        "TYPE=BONUS;NAME=HEALTH;"
        "LINKTO=100;TYPE=GAME SCENERY 1;NAME=SPARK;SPOT=-5,5;OCCURENCE=1000;"
        "TYPE=GAME SCENERY 1;NAME=SPARK;");
    // The links form a chain: LEDGE creates HEALTH, and HEALTH creates SPARK at an offset from
    // itself, not from LEDGE. So HEALTH lands at 280+10, 500-20 = 290, 480, and SPARK at 290-5,
    // 480-5 = 285, 475.
    CreateObject(280, 500, FindProperties("STRUCTURE", "LEDGE"), true);
    ASSERT_EQ(Count(gLists.bonus), 1);
    auto* gem = static_cast<cGameObject*>(gLists.bonus);
    EXPECT_EQ(gem->x, 290);
    EXPECT_EQ(gem->y, 480);  // the offset's y grows downward
    ASSERT_EQ(Count(gLists.scenery1), 1);
    auto* spark = static_cast<cGameObject*>(gLists.scenery1);
    EXPECT_EQ(spark->x, 285);
    EXPECT_EQ(spark->y, 475);
}

TEST_F(TypeTableTest, AMissingLinkedDefinitionIsFatal) {
    Define("TYPE=STRUCTURE;NAME=LEDGE;LINKTO=100;TYPE=BONUS;NAME=GONE;OCCURENCE=1000;");
    EXPECT_FATAL(CreateObject(280, 500, FindProperties("STRUCTURE", "LEDGE"), true),
                 "Unable to find object \"BONUS\"/\"GONE\"");
}

TEST_F(TypeTableTest, ACycleOfCertainLinksEndsAfterSixteenGenerations) {
    Define(
        "TYPE=FALLING;NAME=A;LINKTO=100;TYPE=FALLING;NAME=B;OCCURENCE=1000;"
        "TYPE=FALLING;NAME=B;LINKTO=100;TYPE=FALLING;NAME=A;OCCURENCE=1000;");
    // A and B create each other with certainty, so only the depth limit ends the chain. Both go
    // into the hazard list, which then holds the starting object plus one for each generation.
    CreateObject(280, 500, FindProperties("FALLING", "A"), true);
    EXPECT_EQ(Count(gLists.hazard), 1 + kMaxLinkDepth);
}

TEST_F(TypeTableTest, ABranchingCycleOfCertainLinksIsBounded) {
    Define("TYPE=FALLING;NAME=A;LINKTO=100;TYPE=FALLING;NAME=A;OCCURENCE=1000;LINKTO=100;TYPE=FALLING;NAME=A;OCCURENCE=1000;");
    // Each A links to two more, so generations grow as 2, 4, 8 and the depth limit alone would let
    // through far too many. A second limit counts all linked objects together; the starting object
    // comes on top of it.
    CreateObject(280, 500, FindProperties("FALLING", "A"), true);
    EXPECT_EQ(Count(gLists.hazard), 1 + kMaxLinkedObjects);
}

TEST_F(TypeTableTest, AChainWithUncertainLinksEndsWhenADrawFails) {
    Define(
        "TYPE=FALLING;NAME=A;LINKTO=50;TYPE=FALLING;NAME=B;OCCURENCE=1000;"
        "TYPE=FALLING;NAME=B;LINKTO=50;TYPE=FALLING;NAME=A;OCCURENCE=1000;");
    // Replays the draws CreateObject will make: each object has one link, so there is one draw per
    // object, and a draw below 50 adds another. Two successes and then a failure give 3 objects.
    kq::srand(11);
    int expected = 1;
    while (kq::rand() % 100 < 50) ++expected;
    // A long run of successes would still be cut off by the depth limit.
    expected = std::min(expected, 1 + kMaxLinkDepth);
    kq::srand(11);
    CreateObject(280, 500, FindProperties("FALLING", "A"), true);
    EXPECT_EQ(Count(gLists.hazard), expected);
}

}  // namespace
