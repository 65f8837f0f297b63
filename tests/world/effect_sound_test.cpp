#include <vector>

#include "sound/sound.h"
#include "tests/world/world_fixture.h"
#include "world/effect.h"
#include "world/update_world.h"

namespace {

// A blast whose "BOOM" frames last 12 ticks and whose "BOOM" sound lasts a
// whole second.
class EffectSoundTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gSound.soundOff = 0;
        gSound.device = &machine.sound;
        gPlay.notPlaying = 0;
        AddBitmap("X", 10, 10);
        AddBitmap("Y", 10, 10);
        Define("TYPE=BLAST;NAME=B;LABEL=BOOM;IMAGE=X;DELAY=0.1;IMAGE=Y;DELAY=0.1;");
        blast = FindProperties("BLAST", "B");
        const std::vector<uint8_t> samples(4410, 0);
        auto* wave = new cWAV("BANG", {}, 4410, machine.sound.CreateBuffer({}, samples.data(), 4410));
        wave->InsertLast(&gSound.waves);
        auto* rumble = new cSound(&blast->sounds, wave, "BOOM");
        rumble->duration = 63;
    }

    cProperties* blast = nullptr;
};

TEST_F(EffectSoundTest, AnEffectWithALongSoundOutlivesItsAnimationUnseen) {
    auto* e = new cEffect(280, 240, blast, "BOOM", 0);
    ASSERT_NE(e->playing, nullptr);
    Ticks(6);
    UpdateList(gLists.effect);
    Ticks(6);
    UpdateList(gLists.effect);
    ASSERT_EQ(First<cEffect>(gLists.effect), e);  // the animation is over, the sound is not
    EXPECT_EQ(e->image, nullptr);
    for (int tick = 13; tick < 63; ++tick) {
        Ticks(1);
        UpdateList(gLists.effect);
        ASSERT_EQ(First<cEffect>(gLists.effect), e) << "tick " << tick;
    }
    Ticks(1);
    UpdateList(gLists.effect);
    EXPECT_EQ(gLists.effect, nullptr);
}

// A splash that floats on the rising water and gives two sounds one after
// the other: the second waits its turn and plays, however far the water
// rises meanwhile, and then the splash goes.
TEST_F(EffectSoundTest, AFloatingEffectRidesTheWaterUntilItsLastSoundHasPlayed) {
    Define("TYPE=BLAST;NAME=S;LABEL=SPLASH;IMAGE=X;DELAY=0.1;");
    cProperties* splash = FindProperties("BLAST", "S");
    cWAV* wave = First<cWAV>(gSound.waves);
    for (int i = 0; i < 2; ++i) new cSound(&splash->sounds, wave, "SPLASH");
    for (cSound* sound = First<cSound>(splash->sounds); sound; sound = NextOf(sound)) sound->duration = 20;

    auto* e = new cEffect(280, 0, splash, "SPLASH", 1);
    ASSERT_NE(e->playing, nullptr);
    ASSERT_NE(e->soundQueue, nullptr);  // the second waits its turn
    bool secondStarted = false;
    int tick = 0;
    for (; tick < 200 && gLists.effect; ++tick) {
        SetScroll(cFixed(3 * (tick + 1)));  // the water rises three pixels a tick
        Ticks(1);
        UpdateList(gLists.effect);
        if (gLists.effect && !e->soundQueue && e->playing) secondStarted = true;
    }
    EXPECT_TRUE(secondStarted);
    EXPECT_EQ(gLists.effect, nullptr) << "still there after " << tick << " ticks";
    EXPECT_LE(tick, 45);
}

}  // namespace
