#include <memory>
#include <vector>

#include "assets/images.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "objects/audible.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "sound/sound.h"
#include "tests/support/game_test.h"

namespace {

class PlayField : public cSurface {
public:
    PlayField() : cSurface({40, 0, 560, 480, 20000, 25, 1, 0, 20}) {}
    void Draw() override {}
};

// What the game asked of the duplicates it played.
struct Started {
    int volume = 0;
    int pan = 0;
    bool looping = false;
};

// The silent device, with the duplicates' settings written down.
class RecordingDevice : public platform::SoundDevice {
public:
    explicit RecordingDevice(platform::SoundDevice& silent) : silent_(silent) {}
    std::unique_ptr<platform::SoundBuffer> CreateBuffer(const platform::PcmFormat& format, const uint8_t* samples,
                                                        uint32_t bytes) override {
        return silent_.CreateBuffer(format, samples, bytes);
    }
    std::unique_ptr<platform::SoundBuffer> Duplicate(const platform::SoundBuffer& original) override {
        started.emplace_back();
        return std::make_unique<Buffer>(silent_.Duplicate(original), started.back());
    }
    std::vector<Started> started;

private:
    class Buffer : public platform::SoundBuffer {
    public:
        Buffer(std::unique_ptr<platform::SoundBuffer> inner, Started& record) : inner_(std::move(inner)), record_(record) {}
        void Play(bool looping) override { record_.looping = looping, inner_->Play(looping); }
        void Stop() override { inner_->Stop(); }
        bool IsPlaying() const override { return inner_->IsPlaying(); }
        // The silent buffer keeps its position in whole milliseconds, so the
        // 1 of a buffer just started reads back as 0 until the clock moves;
        // a playing buffer never is at 0 on a real device.
        uint32_t Position() const override {
            const uint32_t at = inner_->Position();
            return at == 0 && inner_->IsPlaying() ? 1 : at;
        }
        void SetPosition(uint32_t bytes) override { inner_->SetPosition(bytes); }
        void SetVolume(int volume) override { record_.volume = volume; }
        void SetPan(int pan) override { record_.pan = pan; }
        uint32_t Size() const override { return inner_->Size(); }

    private:
        std::unique_ptr<platform::SoundBuffer> inner_;
        Started& record_;
    };
    platform::SoundDevice& silent_;
};

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gPlay.notPlaying = 0;
        gPositionables.playField = &field;
        gSound.device = &device;
        // 0.1 s of 22050 Hz 16-bit mono: about 6 ticks.
        const std::vector<uint8_t> samples(4410, 0);
        wave = new cWAV("BANG", {}, 4410, device.CreateBuffer({}, samples.data(), 4410));
        wave->InsertLast(&gSound.waves);
        type = new cProperties("T");
        once = new cSound(&type->sounds, wave, "HIT");
        once->volume = -500;
        second = new cSound(&type->sounds, wave, "HIT");
        timed = new cSound(&type->sounds, wave, "HUM");
        timed->duration = 63;
        bitmap = new cBMP("B", 10, 10, 254);
        frame = new cImage(bitmap);
        frame->originX = 5;
        frame->originY = 5;
    }
    void TearDown() override {
        delete frame;
        delete bitmap;
        GameTest::TearDown();
    }
    void Ticks(int ticks) { AdvanceClock(ticks * 16); }
    // An audible with a 10 x 10 box centred on (x, y).
    std::unique_ptr<cAudible> At(int x, int y) {
        auto a = std::make_unique<cAudible>(type);
        a->SetImage(frame);
        a->SetPosition(x, y);
        return a;
    }

    PlayField field;
    RecordingDevice device{machine.sound};
    cWAV* wave = nullptr;
    cProperties* type = nullptr;
    cSound* once = nullptr;
    cSound* second = nullptr;
    cSound* timed = nullptr;
    cBMP* bitmap = nullptr;
    cImage* frame = nullptr;
};

TEST_F(SoundTest, PanFollowsThePositionAcrossTheSurface) {
    struct Case {
        int x, pan;
    } cases[] = {{0, -2000}, {280, 0}, {559, 1992}, {140, -1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        cAudible a(type);  // no image: the box is the position, which is in view
        a.SetPosition(c.x, 240);
        a.StartSound(once);
        ASSERT_NE(a.playing, nullptr);
        EXPECT_EQ(device.started.back().pan, c.pan);
        EXPECT_EQ(device.started.back().volume, -500);
        EXPECT_FALSE(device.started.back().looping);
        EXPECT_EQ(a.playing->Position(), 1u);
    }
}

TEST_F(SoundTest, SoundsStartOnlyInView) {
    struct Case {
        int scroll, y;
        bool inView;
    } cases[] = {
        {0, 240, true},
        {0, 483, true},    // bottom edge 479 is the top row
        {0, 484, false},   // bottom edge 480 lies above it
        {100, 104, true},  // top edge 109 above the scroll position
        {100, 95, true},   // top edge 100 is the bottom row
        {100, 94, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        field.SetScrollPosition(c.scroll);
        auto a = At(280, c.y);
        EXPECT_EQ(a->IsInView(), c.inView);
        a->QueueSound(once);
        EXPECT_EQ(a->playing != nullptr, c.inView);
        EXPECT_EQ(a->soundQueue != nullptr, !c.inView);
    }
}

TEST_F(SoundTest, QueuedSoundsWaitForTheViewAndPlayInOrder) {
    field.SetScrollPosition(1000);
    auto a = At(280, 200);
    a->PlayNamedSound("HIT", 0);
    EXPECT_EQ(a->playing, nullptr);
    a->Update();
    EXPECT_TRUE(device.started.empty());
    field.SetScrollPosition(0);
    a->Update();
    ASSERT_EQ(device.started.size(), 1u);
    Ticks(3);
    a->Update();  // still playing
    EXPECT_EQ(device.started.size(), 1u);
    Ticks(5);  // the 0.1 s sample has stopped by itself
    a->Update();
    EXPECT_EQ(device.started.size(), 2u);
    Ticks(8);
    a->Update();
    EXPECT_EQ(a->playing, nullptr);
    EXPECT_EQ(a->soundQueue, nullptr);
}

// A sound lasts its sample's length in ticks, up to the tick it ends in,
// whatever the mixer does with its buffer, and just as long where there is
// no device to hear it.
TEST_F(SoundTest, ASoundLastsItsSamplesLengthInTicksWithADeviceOrWithout) {
    EXPECT_EQ(wave->LengthTicks(), 7);  // 2205 frames at 22050 Hz: 100 ms
    auto heard = At(280, 200);
    heard->StartSound(once);
    ASSERT_NE(heard->playing, nullptr);
    heard->playing->Stop();  // the mixer is done early: it does not count
    cWAV unheard("BANG", {}, 4410, nullptr);
    cSound silent(&type->sounds, &unheard, "SILENT");
    auto timed = At(280, 200);
    timed->StartSound(&silent);
    EXPECT_EQ(timed->playing, nullptr);
    EXPECT_TRUE(timed->sounding);
    Ticks(6);
    EXPECT_FALSE(heard->IsSoundDone());
    EXPECT_FALSE(timed->IsSoundDone());
    Ticks(1);
    EXPECT_TRUE(heard->IsSoundDone());
    EXPECT_TRUE(timed->IsSoundDone());
}

TEST_F(SoundTest, DurationLoopsUntilItsEndTick) {
    auto a = At(280, 200);
    a->StartSound(timed);
    EXPECT_TRUE(device.started.back().looping);
    Ticks(62);
    EXPECT_FALSE(a->IsSoundDone());  // the sample has looped ten times
    Ticks(1);
    EXPECT_TRUE(a->IsSoundDone());
    a->Update();
    EXPECT_EQ(a->playing, nullptr);
}

TEST_F(SoundTest, ALoopingSequenceQueuesItselfAgain) {
    auto a = At(280, 200);
    a->PlaySoundSequence(once, second, 1);
    EXPECT_EQ(a->loopSound, 1);
    for (int i = 0; i < 4; ++i) {
        Ticks(8);
        a->Update();
    }
    EXPECT_EQ(device.started.size(), 5u);
    auto single = At(280, 200);
    single->PlaySoundSequence(once, once, 1);
    EXPECT_EQ(single->loopSound, 0);
}

TEST_F(SoundTest, NothingStartsInTheEditorOrWithSoundOff) {
    gPlay.notPlaying = 1;
    auto a = At(280, 200);
    a->QueueSound(once);
    a->Update();
    EXPECT_TRUE(device.started.empty());
    gPlay.notPlaying = 0;
    gSound.soundOff = 1;
    auto b = At(280, 200);
    b->StartSound(once);
    EXPECT_EQ(b->playing, nullptr);
    EXPECT_TRUE(b->sounding) << "unheard, the sound is timed all the same";
}

TEST_F(SoundTest, DeletingStopsThePlayingBuffer) {
    auto a = At(280, 200);
    a->QueueSound(once);
    a->QueueSound(second);
    ASSERT_NE(a->playing, nullptr);
    a.reset();
    EXPECT_EQ(device.started.size(), 1u);
}

}  // namespace
