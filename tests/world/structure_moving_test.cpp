#include "world/moving_structure.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/shapes.h"
#include "defs/level_record.h"
#include "tests/world/world_fixture.h"

namespace {

// A lift with a platform line 40 wide at its position, and riders whose
// foot line is 5 below theirs.
class MovingStructureTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Define("TYPE=MOVING STRUCTURE;NAME=LIFT;LINE=-20,0,20,0;"
               "TYPE=BONUS;NAME=RIDER;LINE=-2,5,2,5;"
               "TYPE=BONUS;NAME=TWO FEET;LINE=-2,5,2,5;LINE=-2,9,2,9;");
    }
    cMovingStructure* Lift(int lx, int ly) {
        return new cMovingStructure(lx, ly, FindProperties("MOVING STRUCTURE", "LIFT"));
    }
    // A loose object standing in a list, at rest where it is put.
    cGameObject* Rider(cList** list, int rx, int ry) {
        auto* o = new cGameObject(FindProperties("BONUS", "RIDER"));
        o->InsertLast(list);
        o->SetPosition(rx, ry);
        return o;
    }
    // The waypoints are named A, B, C, ... in list order.
    static std::string WaypointAt(const cMovingStructure& m) {
        char name = 'A';
        for (cList* node = m.waypoints; node; node = node->Next(), ++name) {
            const auto* w = static_cast<const cSpot*>(node);
            if (w->x == m.x && w->y == m.y) return std::string(1, name);
        }
        return "";
    }
    // Updates tick by tick and writes down each waypoint it arrives at,
    // until it has arrived `stops` times.
    std::string Route(cMovingStructure& m, size_t stops) {
        std::string route, last;
        for (int i = 0; i < 1000 && route.size() < stops; ++i) {
            Ticks(1);
            EXPECT_EQ(m.Update(), 1);
            const std::string here = WaypointAt(m);
            if (!here.empty() && here != last) route += here;
            last = here;
        }
        return route;
    }
};

TEST_F(MovingStructureTest, ShuttlesEndToEndAlongItsWaypoints) {
    struct Case {
        std::vector<int> heights;
        const char* route;
    } cases[] = {
        {{100, 200}, "ABABA"},
        {{100, 200, 300}, "ABCBABC"},
    };
    for (const Case& c : cases) {
        cMovingStructure* lift = Lift(280, 100);
        for (int h : c.heights) new cSpot(&lift->waypoints, 280, h);
        lift->speed = 630;  // 10 pixels a tick
        EXPECT_EQ(Route(*lift, std::string(c.route).size()), c.route);
        delete lift;
    }
}

TEST_F(MovingStructureTest, ArrivesExactlyAndKeepsNoRestOfTheStep) {
    cMovingStructure* lift = Lift(280, 100);
    new cSpot(&lift->waypoints, 280, 100);
    new cSpot(&lift->waypoints, 280, 115);
    new cSpot(&lift->waypoints, 280, 500);
    lift->speed = 630;
    Ticks(1);
    lift->Update();  // picks the first target
    Ticks(1);
    lift->Update();  // arrives at A
    Ticks(2);        // a step of almost 20 pixels toward B, 15 away
    lift->Update();
    EXPECT_EQ(lift->y, 115);
    EXPECT_EQ(lift->fixedY, cFixed(115));
    Ticks(1);
    lift->Update();
    EXPECT_GT(lift->y, 115);
    EXPECT_LT(lift->y, 126);
}

TEST_F(MovingStructureTest, CarriesWhatStandsOnItsPlatform) {
    cMovingStructure* lift = Lift(280, 100);
    new cSpot(&lift->waypoints, 280, 100);
    new cSpot(&lift->waypoints, 280, 400);
    lift->speed = 630;
    cGameObject* player = Rider(&gLists.player, 270, 105);
    cGameObject* hazard = Rider(&gLists.hazard, 290, 105);
    cGameObject* bonus = Rider(&gLists.bonus, 280, 105);
    cGameObject* aside = Rider(&gLists.player, 350, 105);   // beside the platform
    cGameObject* scenery = Rider(&gLists.parts, 280, 105);  // not in a carried list
    for (int i = 0; i < 12; ++i) {
        Ticks(1);
        lift->Update();
    }
    ASSERT_GT(lift->y, 150);
    for (cGameObject* rider : {player, hazard, bonus}) {
        EXPECT_EQ(rider->y, lift->y + 5);
        EXPECT_EQ(rider->x, rider == player ? 270 : rider == hazard ? 290 : 280);
    }
    EXPECT_EQ(aside->y, 105);
    EXPECT_EQ(scenery->y, 105);
}

// Every line of a rider counts: of two on the platform, the last one in
// the definition decides where the rider stands, and it moves sideways once.
TEST_F(MovingStructureTest, ARiderWithSeveralLinesStandsOnItsLastOne) {
    cMovingStructure* lift = Lift(280, 100);
    new cSpot(&lift->waypoints, 280, 100);
    new cSpot(&lift->waypoints, 330, 150);
    lift->speed = 630;
    auto* rider = new cGameObject(FindProperties("BONUS", "TWO FEET"));
    rider->InsertLast(&gLists.bonus);
    rider->SetPosition(280, 110);  // both lines within the first step of the lift
    for (int i = 0; i < 6; ++i) {
        const int liftX = lift->x, riderX = rider->x;
        Ticks(1);
        lift->Update();
        EXPECT_EQ(rider->x - riderX, lift->x - liftX);
    }
    ASSERT_GT(lift->y, 120);
    EXPECT_EQ(rider->y, lift->y + 9);
}

TEST_F(MovingStructureTest, WithoutWaypointsItStaysWhereItIs) {
    cMovingStructure* lift = Lift(280, 100);
    for (int i = 0; i < 5; ++i) {
        Ticks(10);
        EXPECT_EQ(lift->Update(), 1);
    }
    EXPECT_EQ(lift->x, 280);
    EXPECT_EQ(lift->y, 100);
    EXPECT_TRUE(lift->IsMoving());
}

TEST_F(MovingStructureTest, EndsOnceItsTopIsBelowTheView) {
    cMovingStructure* lift = Lift(280, 900);
    new cSpot(&lift->waypoints, 280, 900);
    new cSpot(&lift->waypoints, 280, 700);
    lift->speed = 630;
    SetScroll(cFixed(800));
    int updates = 0;
    while (updates < 40 && lift->Update()) {
        Ticks(1);
        ++updates;
    }
    EXPECT_LT(lift->top, 800);
    EXPECT_GE(lift->top, 790);
    delete lift;
}

TEST_F(MovingStructureTest, TheLevelRecordHoldsItsSpeed) {
    cList* record = nullptr;
    const std::string text = "WAYPOINT=280,300;SPEED=80;WAYPOINT=100,50;";
    ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "LEVEL.KQL", record)));
    cMovingStructure* lift = Lift(280, 100);
    lift->ReadLevelEntries(record);
    EXPECT_EQ(lift->speed, 80);
    EXPECT_EQ(Count(lift->waypoints), 2);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    gLevelRecord.file = file;
    lift->WriteLevelEntries();
    gLevelRecord.file = nullptr;
    std::rewind(file);
    char buffer[256] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, n),
              "TYPE=MOVING STRUCTURE;NAME=LIFT;X=280;Y=100;WAYPOINT=280,300;WAYPOINT=100,50;SPEED=80;");

    cList::DeleteAll(record);
    const std::string bare = "WAYPOINT=1,2;";
    ASSERT_TRUE(Succeeded(ParseBuffer(bare.data(), bare.size(), "LEVEL.KQL", record)));
    lift->ReadLevelEntries(record);
    EXPECT_EQ(lift->speed, 50);
    cList::DeleteAll(record);
}

}  // namespace
