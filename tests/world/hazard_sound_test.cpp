// A black hole that wakes and a bale that catches fire change their frames,
// not their sounds: the sound of their "MOVING" sequence plays on, and no
// loop of their own starts.

#include <string>
#include <vector>

#include "sound/sound.h"
#include "tests/world/weapon_fixture.h"
#include "world/black_hole.h"
#include "world/inflamable.h"

namespace {

// Runs the hazards with sound switched on and two looping waves loaded, HUM for the first sequence
// and ROAR for the second. Since ROAR can be played, a sequence change that started it would show
// up in the object's sound fields.
class HazardSoundTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        gSound.soundOff = 0;
        gSound.device = &machine.sound;
        gPlay.notPlaying = 0;
        AddBitmap("VOID", 4, 4);
        const std::vector<uint8_t> samples(4410, 0);
        for (const char* name : {"HUM", "ROAR"}) {
            auto* wave = new cWAV(name, {}, 4410, machine.sound.CreateBuffer({}, samples.data(), 4410));
            wave->InsertLast(&gSound.waves);
        }
        const std::string sounds = "LABEL=MOVING;IMAGE=VOID;SOUND=HUM;LOOP=YES;";
        // Both hazards share the MOVING entry and differ only in the label of the second sequence.
        Define("TYPE=BLACK HOLE;NAME=HOLE;RADIUS=6;" + sounds + "LABEL=ACTIVE;IMAGE=VOID;SOUND=ROAR;LOOP=YES;"
               "TYPE=INFLAMABLE;NAME=HAY;RADIUS=6;" + sounds + "LABEL=ON FIRE;IMAGE=VOID;SOUND=ROAR;LOOP=YES;");
    }
    void TearDown() override {
        // The objects still hold playing sounds at the end of the test, so they go before the
        // sound they play through is reset.
        DeleteAllObjects();
        ResetSound();
        WeaponTest::TearDown();
    }
};

TEST_F(HazardSoundTest, WakingAndCatchingFireStartNoSoundOfTheirOwn) {
    auto* hole = new cBlackHole(200, 1000, Def("BLACK HOLE", "HOLE"));
    auto* hay = new cInflamable(360, 1000, Def("INFLAMABLE", "HAY"));
    Ticks(1);
    hole->Update();
    hay->Update();
    // The casts give both pointers one type, which the braced list needs. This first check makes
    // sure that a sound is running before anything changes, or the checks at the end would prove
    // little.
    for (cWeapon* hazard : {static_cast<cWeapon*>(hole), static_cast<cWeapon*>(hay)}) {
        ASSERT_NE(hazard->playing, nullptr);
        ASSERT_EQ(hazard->soundFirst->label, "MOVING");
    }
    hole->removed = 1;  // its armour shot away
    cWeapon* spark = new cWeapon(100, 1200, Def("BULLET", "BULLET"), "MOVING");
    hay->HitBy(cFixed(0), spark);
    delete spark;
    // The new frames are set by the next update, not by the hit itself.
    Ticks(1);
    hole->Update();
    hay->Update();
    EXPECT_EQ(hole->active, 1);
    EXPECT_EQ(hole->image->label, "ACTIVE");
    EXPECT_EQ(hay->image->label, "ON FIRE");
    for (cWeapon* hazard : {static_cast<cWeapon*>(hole), static_cast<cWeapon*>(hay)}) {
        EXPECT_EQ(hazard->soundFirst->label, "MOVING");
        // An empty queue shows that no second sound is waiting to follow the first.
        EXPECT_EQ(hazard->soundQueue, nullptr);
        EXPECT_NE(hazard->playing, nullptr);
    }
}

}  // namespace
