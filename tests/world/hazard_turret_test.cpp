/*
 * Checks how turrets aim, fire, end and pass through a level file. Update turns the aim by the
 * time that has passed, fires when the delay is over and returns 0 when the turret has ended. The
 * level tests write a turret's record to a temporary file, read it back as text and in one case
 * parse it again. Time is counted at 63 ticks a second, and angles at 256 a turn.
 */
#include "world/turret.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/random.h"
#include "defs/level_record.h"
#include "tests/world/weapon_fixture.h"
#include "world/bullet.h"

namespace {

// Turrets fire from a spot 10 right of and 4 below their centre.
class TurretTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        const std::string gun = "RADIUS=8;LABEL=FIRE;SPOT=10,4;LABEL=EXPLODE;IMAGE=FX;LABEL=EXPLOSIONS;IMAGE=FX;";
        // Equal start and end angles hold the aim still, which gives the four fixed turrets. SPIN
        // names no angles and turns all the way round. BLIND has no FIRE sequence and so no spot
        // to fire from.
        Define("TYPE=TURRET;NAME=SWEEP;*ROTATION_END=64;*FIRE_DELAY=0.5;" + gun +
               "TYPE=TURRET;NAME=SPIN;" + gun +
               "TYPE=TURRET;NAME=RIGHT;*ROTATION_END=0;" + gun +
               "TYPE=TURRET;NAME=UP;*ROTATION_START=64;*ROTATION_END=64;" + gun +
               "TYPE=TURRET;NAME=LEFT;*ROTATION_START=128;*ROTATION_END=128;" + gun +
               "TYPE=TURRET;NAME=DOWN;*ROTATION_START=-64;*ROTATION_END=-64;" + gun +
               "TYPE=TURRET;NAME=BLIND;*ROTATION_END=64;RADIUS=8;");
    }
    cTurret* Turret(const char* name) { return new cTurret(280, 1000, Def("TURRET", name)); }
    static std::vector<cBullet*> Bullets() {
        std::vector<cBullet*> out;
        for (cList* node = gLists.hazard; node; node = node->Next())
            if (static_cast<cGameObject*>(node)->type == gAssets.bullet) out.push_back(static_cast<cBullet*>(node));
        return out;
    }
    // Reads a file that has just been written. The rewind is needed both to get back to the start
    // and because C requires a repositioning between writing and reading. At most 511 bytes are
    // returned.
    static std::string Read(std::FILE* file) {
        std::rewind(file);
        char buffer[512] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
        return std::string(buffer, n);
    }
};

TEST_F(TurretTest, SweepsBackAndForthAndIsClampedAtBothEnds) {
    cTurret* turret = Turret("SWEEP");  // 40 per second from 0 to 64
    // Raw() counts in 1/256 of an angle step, so exact clamping shows as a whole multiple of 256.
    std::vector<int> aims;
    for (int i = 0; i < 6; ++i) {
        Ticks(63);
        EXPECT_EQ(turret->Update(), 1);
        aims.push_back(turret->Aim().Raw());
    }
    // 80 overshoots to 64 exactly, -16 to 0 exactly.
    EXPECT_EQ(aims, (std::vector<int>{40 * 256, 64 * 256, 24 * 256, 0, 40 * 256, 64 * 256}));
}

TEST_F(TurretTest, AFullTurnKeepsTurningOneWay) {
    cTurret* turret = Turret("SPIN");
    std::vector<int> aims;
    for (int i = 0; i < 8; ++i) {
        Ticks(63);
        turret->Update();
        aims.push_back(turret->Aim().Raw() / 256);
    }
    // The aim is not wrapped at 256: after seven seconds it reads 280, not 24.
    EXPECT_EQ(aims, (std::vector<int>{40, 80, 120, 160, 200, 240, 280, 320}));
}

TEST_F(TurretTest, FiresFromItsSpotTurnedWithTheAim) {
    struct Case {
        const char* turret;
        int x, y;      // where the bullet starts
        int sx, sy;    // its start speed
    } cases[] = {
        {"RIGHT", 290, 996, 200, 0},
        {"UP", 284, 1010, 0, 200},
        {"LEFT", 270, 1004, -200, 0},
        {"DOWN", 276, 990, 0, -200},
    };
    for (const Case& c : cases) {
        cTurret* turret = Turret(c.turret);
        // No tick has to pass: a new turret fires at its first update.
        turret->Update();
        const std::vector<cBullet*> bullets = Bullets();
        ASSERT_EQ(bullets.size(), 1u) << c.turret;
        EXPECT_EQ(bullets[0]->x, c.x) << c.turret;
        EXPECT_EQ(bullets[0]->y, c.y) << c.turret;
        EXPECT_EQ(bullets[0]->speedX, cFixed(c.sx)) << c.turret;
        EXPECT_EQ(bullets[0]->speedY, cFixed(c.sy)) << c.turret;
        ASSERT_EQ(Count(gLists.effect), 1) << c.turret;  // the muzzle flash
        EXPECT_EQ(static_cast<cGameObject*>(gLists.effect)->x, c.x) << c.turret;
        EXPECT_EQ(static_cast<cGameObject*>(gLists.effect)->y, c.y) << c.turret;
        // This deletes the turret along with its bullet, so the next case again finds a single
        // bullet and a single flash.
        cList::DeleteAll(gLists.hazard);
        cList::DeleteAll(gLists.effect);
    }
}

TEST_F(TurretTest, FiresAtEachFireDelay) {
    cTurret* turret = Turret("SWEEP");  // 0.5 seconds: 31.5 ticks, 32
    EXPECT_EQ(turret->fireDelay, 32);
    std::vector<size_t> shots;
    // The updates fall on ticks 0, 31, 32, 63 and 64. Shots come at 0, 32 and 64, and one tick
    // early gives nothing.
    for (int ticks : {0, 31, 1, 31, 1}) {
        Ticks(ticks);
        turret->Update();
        shots.push_back(Bullets().size());
    }
    EXPECT_EQ(shots, (std::vector<size_t>{1, 1, 2, 2, 3}));
}

TEST_F(TurretTest, WithoutAFireSpotItOnlySweeps) {
    cTurret* turret = Turret("BLIND");
    for (int i = 0; i < 3; ++i) {
        Ticks(63);
        EXPECT_EQ(turret->Update(), 1);
    }
    EXPECT_TRUE(Bullets().empty());
    // Three seconds at 40 a second: 40, then 64 at the clamp, then 24 on the way back.
    EXPECT_EQ(turret->Aim(), cFixed(24));
}

TEST_F(TurretTest, TheLevelRecordOverridesItsTypeAndIsWrittenBack) {
    cTurret* turret = Turret("SWEEP");
    cList* record = nullptr;
    const std::string text = "ROTATION_SPEED=20.5;ROTATION_START=16;ROTATION_END=100;FIRE_DELAY=2;ARMOR=7;";
    ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "LEVEL.KQL", record)));
    turret->ReadLevelEntries(record);
    // The record can go at once, because the turret has taken over the values as numbers.
    cList::DeleteAll(record);
    EXPECT_EQ(turret->rotationSpeed, cFixed::FromRaw(20 * 256 + 128));
    EXPECT_EQ(turret->rotationStart, cFixed(16));
    EXPECT_EQ(turret->rotationEnd, cFixed(100));
    EXPECT_EQ(turret->fireDelay, 126);
    EXPECT_EQ(turret->armour, 7);
    // Reading a record also moves the aim to the new start angle.
    EXPECT_EQ(turret->Aim(), cFixed(16));

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    gLevelRecord.file = file;
    turret->WriteLevelEntries();
    cTurret* plain = Turret("SWEEP");  // nothing in its record: the type's values
    // A null record is allowed and leaves the values from the definition.
    plain->ReadLevelEntries(nullptr);
    plain->WriteLevelEntries();
    // Cleared before the file is closed, so that nothing later writes to a closed file.
    gLevelRecord.file = nullptr;
    EXPECT_EQ(Read(file),
              "TYPE=TURRET;NAME=SWEEP;X=280;Y=1000;"
              "ROTATION_SPEED=20.5;ROTATION_START=16;ROTATION_END=100;FIRE_DELAY=2;ARMOR=7;"
              "TYPE=TURRET;NAME=SWEEP;X=280;Y=1000;"
              "ROTATION_SPEED=40;ROTATION_START=0;ROTATION_END=64;FIRE_DELAY=0.507812;ARMOR=1;");
    std::fclose(file);
    EXPECT_EQ(plain->fireDelay, 32);
}

// A level record names whole angles; without them the turret keeps its
// definition's, fractions included.
TEST_F(TurretTest, ARecordWithoutAnglesKeepsTheDefinitionsAnglesWhole) {
    Define("TYPE=TURRET;NAME=FINE;*ROTATION_START=10.75;*ROTATION_END=63.5;RADIUS=8;");
    auto* turret = new cTurret(280, 1000, Def("TURRET", "FINE"));
    cList* record = nullptr;
    const std::string text = "TYPE=TURRET;NAME=FINE;X=280;Y=1000;ARMOR=3;";
    ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "LEVEL.KQL", record)));
    turret->ReadLevelEntries(record);
    cList::DeleteAll(record);
    // Fractions in 1/256: 0.75 is 192 and 0.5 is 128.
    EXPECT_EQ(turret->rotationStart, cFixed::FromRaw(10 * 256 + 192));
    EXPECT_EQ(turret->rotationEnd, cFixed::FromRaw(63 * 256 + 128));
    EXPECT_EQ(turret->Aim(), turret->rotationStart);
    EXPECT_EQ(turret->armour, 3);
}

TEST_F(TurretTest, AFireDelayInTicksSurvivesTheLevelFile) {
    cTurret* turret = Turret("SWEEP");
    // Cutting down to 1/256 steps makes the written delay slightly short, so reading has to round.
    // 100 ticks become 406 / 256 seconds, which is 99.9 ticks, and 1 tick becomes 4 / 256, which
    // is 0.98. Without rounding they would come back as 99 and 0.
    struct Case {
        int ticks;
        const char* written;
    } cases[] = {
        {63, "FIRE_DELAY=1;"}, {100, "FIRE_DELAY=1.58594;"}, {32, "FIRE_DELAY=0.507812;"}, {1, "FIRE_DELAY=0.015625;"},
    };
    for (const Case& c : cases) {
        turret->fireDelay = c.ticks;
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        gLevelRecord.file = file;
        turret->WriteLevelEntries();
        gLevelRecord.file = nullptr;
        const std::string text = Read(file);
        std::fclose(file);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        cList* record = nullptr;
        ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "LEVEL.KQL", record)));
        // Wiped so that the old value cannot pass for one that was read.
        turret->fireDelay = 0;
        turret->ReadLevelEntries(record);
        cList::DeleteAll(record);
        EXPECT_EQ(turret->fireDelay, c.ticks);
    }
}

TEST_F(TurretTest, AShotDownTurretGoesUpInAClusterOfExplosions) {
    cTurret* turret = Turret("SWEEP");
    turret->removed = 1;
    EXPECT_EQ(turret->Update(), 0);
    const kq::cRandomState saved = kq::gRandom;
    // The cluster has 5 to 9 explosions. The number is drawn when the turret is deleted, so the
    // peek has to come after Update and before the delete, with the random state put back in
    // between.
    const int expected = 5 + kq::rand() % 5;
    kq::gRandom = saved;
    delete turret;
    EXPECT_EQ(Effects(Def("TURRET", "SWEEP"), "EXPLOSIONS"), expected);
    EXPECT_EQ(Effects(Def("TURRET", "SWEEP"), "EXPLODE"), 1);
}

TEST_F(TurretTest, ATurretBelowTheWaterIsGone) {
    cTurret* turret = Turret("SWEEP");
    EXPECT_EQ(turret->Update(), 1);
    SetScroll(cFixed(1001));
    EXPECT_EQ(turret->Update(), 0);
    // Explosions appear only as the turret is destroyed, so it must be deleted before they are
    // counted.
    delete turret;
    // Its cluster is made wherever it ends, and goes with the water.
    const int cluster = Effects(Def("TURRET", "SWEEP"), "EXPLOSIONS");
    EXPECT_GE(cluster, 5);
    EXPECT_LE(cluster, 9);
}

}  // namespace
