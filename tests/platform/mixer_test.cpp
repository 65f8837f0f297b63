/*
 * Runs the software mixer without a sound device: a test makes buffers, starts them and calls Mix
 * itself, so time passes only as frames are asked for. Sources in several layouts and rates are
 * converted to interleaved 16-bit stereo at the device rate, scaled by volume and pan, summed with
 * optional music and limited. Positions and sizes are in bytes of the source, whereas Mix counts
 * device frames, so many expected numbers convert between the two. The last test moves Mix to a
 * second thread while buffers are made and destroyed.
 */
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using platform::Mixer;
using platform::PcmFormat;
using platform::SoundBuffer;

constexpr int kRate = 44100;

// Stores each value low byte first, as PCM wave data does: 10000 is 0x2710 and becomes 0x10, 0x27.
std::vector<uint8_t> Mono16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> bytes;
    for (int16_t v : values) {
        bytes.push_back(static_cast<uint8_t>(v & 0xff));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    }
    return bytes;
}

// Gives 2 bytes a frame, so 1000 frames make a buffer of 2000 bytes.
std::vector<uint8_t> Constant16(int16_t value, int frames) { return Mono16(std::vector<int16_t>(frames, value)); }

PcmFormat Format(uint16_t channels, uint32_t rate, uint16_t bits) {
    PcmFormat f;
    f.channels = channels;
    f.samplesPerSecond = rate;
    f.bitsPerSample = bits;
    return f;
}

struct Render {
    std::vector<int16_t> samples;  // interleaved stereo
    int Left(int frame) const { return samples[2 * frame]; }
    int Right(int frame) const { return samples[2 * frame + 1]; }
};

// Each call goes on where the one before stopped, so tests split a stretch of sound to look at the
// state in between.
Render MixFrames(Mixer& mixer, int frames) {
    Render r;
    r.samples.resize(2 * size_t(frames));
    mixer.Mix(r.samples.data(), frames);
    return r;
}

class MixerTest : public ::testing::Test {
protected:
    std::unique_ptr<SoundBuffer> Make(const PcmFormat& format, const std::vector<uint8_t>& bytes) {
        auto buffer = mixer.CreateBuffer(format, bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_NE(buffer, nullptr);
        return buffer;
    }
    Mixer mixer{kRate};
};

// Volume and pan are in hundredths of a decibel; left and right are the samples expected from a
// source of 16000.
struct LevelCase {
    int volume;
    int pan;
    int left;
    int right;
};

class MixerLevelTest : public MixerTest, public ::testing::WithParamInterface<LevelCase> {};

// A constant source of 16000 shows the gains directly: 10^(v/2000) for the
// volume and 10^(-|pan|/2000) on the far side of the pan.
TEST_P(MixerLevelTest, VolumeAndPanScaleEachChannel) {
    const LevelCase& c = GetParam();
    // 4000 frames outlast the 1000 mixed, so the end of the buffer plays no part.
    auto buffer = Make(Format(1, kRate, 16), Constant16(16000, 4000));
    buffer->SetVolume(c.volume);
    buffer->SetPan(c.pan);
    buffer->Play(false);
    const Render r = MixFrames(mixer, 1000);
    // Frame 0 is included because the gains must hold from the first frame, with no fade-in.
    for (int frame : {0, 500, 999}) {
        EXPECT_NEAR(r.Left(frame), c.left, 1) << "frame " << frame;
        EXPECT_NEAR(r.Right(frame), c.right, 1) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerLevelTest,
                         ::testing::Values(LevelCase{0, 0, 16000, 16000},        //
                                           LevelCase{-600, 2000, 802, 8019},     // 0.501 * 0.1, 0.501
                                           LevelCase{-600, -2000, 8019, 802},    //
                                           LevelCase{0, -10000, 16000, 0},       //
                                           LevelCase{-2000, 0, 1600, 1600},      // 20 dB down
                                           LevelCase{-10000, 0, 0, 0},           // silence
                                           LevelCase{-20000, 30000, 0, 0}));     // clamped to the range

TEST(GainOfHundredths, FollowsTheDecibelScale) {
    EXPECT_FLOAT_EQ(platform::GainOfHundredths(0), 1.0f);
    EXPECT_NEAR(platform::GainOfHundredths(-600), 0.50119f, 1e-5);
    EXPECT_NEAR(platform::GainOfHundredths(-2000), 0.1f, 1e-6);
    // The formula would give 0.00001 here, but the bottom of the range is exact silence. Above 0
    // the gain stays 1, as sounds are never amplified.
    EXPECT_EQ(platform::GainOfHundredths(-10000), 0.0f);
    EXPECT_EQ(platform::GainOfHundredths(500), 1.0f);
}

TEST_F(MixerTest, APlayOnceBufferStopsByItselfAndReadsPositionZero) {
    auto buffer = Make(Format(1, kRate, 16), Constant16(1000, 1000));
    buffer->Play(false);
    MixFrames(mixer, 300);
    EXPECT_TRUE(buffer->IsPlaying());
    // 300 frames of 2 bytes each.
    EXPECT_EQ(buffer->Position(), 600u);
    const Render r = MixFrames(mixer, 800);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 0u);
    // 700 frames were left, so 699 is the last one heard and the rest of the block must be filled
    // with silence.
    EXPECT_NEAR(r.Left(699), 1000, 1);
    EXPECT_EQ(r.Left(700), 0);
    EXPECT_EQ(r.Right(799), 0);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    // Played again, it starts from the beginning.
    buffer->Play(false);
    MixFrames(mixer, 10);
    EXPECT_EQ(buffer->Position(), 20u);
}

TEST_F(MixerTest, ALoopingBufferWrapsAndKeepsPlaying) {
    auto buffer = Make(Format(1, kRate, 16), Constant16(1000, 1000));
    buffer->Play(true);
    const Render r = MixFrames(mixer, 2300);
    EXPECT_TRUE(buffer->IsPlaying());
    // 2300 frames are two passes of 1000 and 300 more, which is 600 bytes.
    EXPECT_EQ(buffer->Position(), 600u);
    // The first frame after the wrap: the loop must join without a gap.
    EXPECT_NEAR(r.Left(1000), 1000, 1);
    EXPECT_NEAR(r.Left(2299), 1000, 1);
    // Told to play once, it runs to the end of the current pass.
    buffer->Play(false);
    // 300 + 699 = 999 leaves one frame to play. The next two frames pass the end, so the test does
    // not depend on what happens exactly at it.
    MixFrames(mixer, 699);
    EXPECT_TRUE(buffer->IsPlaying());
    MixFrames(mixer, 2);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 0u);
}

TEST_F(MixerTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
    auto buffer = Make(Format(1, kRate, 16), Constant16(1000, 1000));
    buffer->Play(false);
    MixFrames(mixer, 100);
    buffer->Stop();
    EXPECT_FALSE(buffer->IsPlaying());
    // A stopped buffer adds nothing and does not move: the position stays at 100 frames, or 200
    // bytes.
    const Render silent = MixFrames(mixer, 100);
    EXPECT_EQ(silent.Left(50), 0);
    EXPECT_EQ(buffer->Position(), 200u);
    buffer->Play(false);
    MixFrames(mixer, 100);
    EXPECT_EQ(buffer->Position(), 400u);
}

// An object marks its copy with position 1, so that 0 can only mean that the
// copy has stopped by itself; the mark must read back until playing moves on.
TEST_F(MixerTest, APositionInsideAFrameReadsBackUntilPlayingMovesOn) {
    auto buffer = Make(Format(1, kRate, 16), Constant16(1000, 1000));
    buffer->SetPosition(1);
    EXPECT_EQ(buffer->Position(), 1u);
    buffer->Play(false);
    EXPECT_EQ(buffer->Position(), 1u);
    MixFrames(mixer, 10);
    // 20 and not 21: once mixing moves on, the position is counted in whole frames again and the
    // odd byte is gone.
    EXPECT_EQ(buffer->Position(), 20u);
    buffer->SetPosition(5000);
    // Clamped to the size of 2000 bytes.
    EXPECT_EQ(buffer->Position(), 2000u);
}

TEST_F(MixerTest, DuplicatesPlayTheSameSamplesWithTheirOwnState) {
    std::vector<int16_t> ramp(1000);
    // The top value is 999 * 20 = 19980, which fits 16 bits. A ramp tells from the sample which
    // frame was played.
    for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 20);
    auto original = Make(Format(1, kRate, 16), Mono16(ramp));
    original->SetVolume(-600);
    original->SetPan(2000);
    auto copy = mixer.Duplicate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Size(), original->Size());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->Position(), 0u);

    // The copy keeps the samples after the original is gone, and starts
    // with the original's volume and pan.
    original.reset();
    // Byte 200 is frame 100, whose sample is 2000. Volume -600 leaves about 1002 on the right, and
    // the pan takes another 20 dB off the left, leaving about 100.
    copy->SetPosition(200);
    copy->Play(false);
    const Render r = MixFrames(mixer, 1);
    EXPECT_NEAR(r.Left(0), 100 * 20 * 0.0501187, 1);
    EXPECT_NEAR(r.Right(0), 100 * 20 * 0.501187, 1);

    // Copying a buffer that is playing still gives one that is stopped and at the start.
    auto second = mixer.Duplicate(*copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Position(), 0u);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(MixerTest, BuffersOfAnotherMixerAreNotDuplicated) {
    // Declared before its buffer, so that the buffer is destroyed first.
    Mixer other{kRate};
    const auto bytes = Constant16(1, 10);
    auto foreign = other.CreateBuffer(Format(1, kRate, 16), bytes.data(), 20);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(mixer.Duplicate(*foreign), nullptr);
}

struct LayoutCase {
    const char* name;
    PcmFormat format;
    std::vector<uint8_t> frame;  // one frame, repeated
    int left;
    int right;
    // At 11025 Hz, 100 device frames use 25 source frames of 2 bytes, which is 50; stereo at 22050
    // Hz uses 50 frames of 4 bytes, which is 200.
    uint32_t positionAfter100;  // bytes, after 100 device frames
};

class MixerLayoutTest : public MixerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MixerLayoutTest, EveryWaveLayoutPlaysAtTheDeviceRate) {
    const LayoutCase& c = GetParam();
    std::vector<uint8_t> bytes;
    // 2000 frames are more than any of the layouts uses up in 100 device frames.
    for (int i = 0; i < 2000; ++i) bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
    auto buffer = Make(c.format, bytes);
    buffer->Play(false);
    const Render r = MixFrames(mixer, 100);
    EXPECT_NEAR(r.Left(50), c.left, 1);
    EXPECT_NEAR(r.Right(50), c.right, 1);
    EXPECT_EQ(buffer->Position(), c.positionAfter100);
}

// 8-bit samples are unsigned around 128, so 64 gives (64 - 128) * 256 = -16384. The 16-bit pairs
// are low byte first: 0xf0, 0xd8 is 0xd8f0, or -10000. Different values on the two sides reveal
// swapped channels.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MixerLayoutTest,
    ::testing::Values(
        LayoutCase{"Mono8", Format(1, kRate, 8), {192}, 16384, 16384, 100},        // (192-128) * 256
        LayoutCase{"Stereo8", Format(2, kRate, 8), {192, 64}, 16384, -16384, 200},  //
        LayoutCase{"Stereo16", Format(2, kRate, 16), {0x10, 0x27, 0xf0, 0xd8}, 10000, -10000, 400},
        LayoutCase{"Mono16At11025", Format(1, 11025, 16), {0x10, 0x27}, 10000, 10000, 50},
        LayoutCase{"Stereo16At22050", Format(2, 22050, 16), {0x10, 0x27, 0x00, 0x00}, 10000, 0, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// -32768 is beyond the ceiling that keeps the sum clear of clipping, so an
// 8-bit 0 comes out at the ceiling, not at full scale.
TEST_F(MixerTest, FullScaleNegativeComesOutAtTheCeiling) {
    auto buffer = Make(Format(1, kRate, 8), std::vector<uint8_t>(2000, 0));
    buffer->Play(false);
    const Render r = MixFrames(mixer, 100);
    // About -32113; a tolerance of 2 is far too small to let full scale pass.
    EXPECT_NEAR(r.Left(50), -32768 * 0.98, 2);
}

TEST_F(MixerTest, ASlowSourceIsInterpolatedBetweenItsSamples) {
    std::vector<int16_t> ramp(1000);
    for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 20);
    auto buffer = Make(Format(1, 11025, 16), Mono16(ramp));
    buffer->Play(false);
    // 4000 device frames use up 4000 / 4 = 1000 source frames, the whole buffer. It still counts
    // as playing at that exact point, and the next mix ends it. The last frame checked, 3990, lies
    // between source frames 997 and 998, so it still has a neighbour on both sides.
    const Render r = MixFrames(mixer, 4000);
    // Four device frames per source frame: a ramp of 5 per device frame.
    for (int frame : {0, 1, 2, 3, 4, 401, 3990}) EXPECT_NEAR(r.Left(frame), frame * 5, 1) << frame;
    EXPECT_TRUE(buffer->IsPlaying());
    MixFrames(mixer, 4);
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST_F(MixerTest, ManyLoudVoicesAreLimitedNotClipped) {
    std::vector<std::unique_ptr<SoundBuffer>> voices;
    // 32 voices of 20000 sum to 640000, almost twenty times full scale.
    for (int i = 0; i < 32; ++i) {
        voices.push_back(Make(Format(1, kRate, 16), Constant16(20000, 20000)));
        voices.back()->Play(false);
    }
    const Render loud = MixFrames(mixer, 10000);
    const int peak = *std::max_element(loud.samples.begin(), loud.samples.end());
    // 32112 is 0.98 of 32768, the ceiling. The lower bound that follows makes sure the limiter
    // holds the sum close to it and does not just turn everything down.
    EXPECT_LE(peak, 32112);
    EXPECT_GE(loud.Left(5000), 32000);
    // Once the crowd is gone the gain comes back for a single voice.
    voices.clear();
    auto single = Make(Format(1, kRate, 16), Constant16(8000, 44100));
    single->Play(false);
    // One second of sound. At frame 0 the gain is still low from the crowd, so the voice comes out
    // at less than half; by frame 44000 it is back to full level. The gain therefore has to carry
    // over between calls of Mix.
    const Render after = MixFrames(mixer, 44100);
    EXPECT_NEAR(after.Left(44000), 8000, 2);
    EXPECT_LT(after.Left(0), 8000 / 2);
}

TEST_F(MixerTest, OtherLayoutsAreRefused) {
    const std::vector<uint8_t> bytes(64, 0);
    // Channel counts other than 1 and 2, sample sizes other than 8 and 16 bits, and rates of zero
    // or far too high give null instead of a buffer.
    for (const PcmFormat& f : {Format(0, kRate, 16), Format(3, kRate, 16), Format(1, kRate, 12), Format(1, kRate, 24),
                               Format(2, 0, 16), Format(1, 2000000, 8)})
        EXPECT_EQ(mixer.CreateBuffer(f, bytes.data(), 64), nullptr)
            << f.channels << " channels, " << f.samplesPerSecond << " Hz, " << f.bitsPerSample << " bits";
}

TEST_F(MixerTest, EmptyAndPartialFrameBuffersPlayNothing) {
    // No samples at all is a valid sound, and the null pointer is fine with a size of 0.
    auto empty = mixer.CreateBuffer(Format(1, kRate, 16), nullptr, 0);
    ASSERT_NE(empty, nullptr);
    const uint8_t odd[3] = {1, 2, 3};
    // A stereo 16-bit frame takes 4 bytes, so 3 bytes hold no whole frame, though Size still
    // reports them.
    auto partial = mixer.CreateBuffer(Format(2, kRate, 16), odd, 3);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->Size(), 3u);
    // Looping is the hard case: with no frame to play, wrapping round would never get anywhere, so
    // such a buffer has to stop instead.
    empty->Play(true);
    partial->Play(true);
    const Render r = MixFrames(mixer, 10);
    EXPECT_EQ(r.Left(5), 0);
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_FALSE(partial->IsPlaying());
    EXPECT_EQ(partial->Position(), 0u);
}

// Music in floats where 1.0 is full scale: 0.25 becomes 8192 and -0.5 becomes -16384. The sides
// differ so that a swap would show.
class ConstantMusic : public platform::MusicSource {
public:
    void Render(float* stereo, int frames) override {
        for (int i = 0; i < frames; ++i) {
            stereo[2 * i] = 0.25f;
            stereo[2 * i + 1] = -0.5f;
        }
        // Counts the frames asked for, which shows whether the mixer still calls the source.
        rendered += frames;
    }
    int rendered = 0;
};

TEST_F(MixerTest, MusicIsAddedToTheEffects) {
    ConstantMusic music;
    mixer.SetMusicSource(&music);
    auto buffer = Make(Format(1, kRate, 16), Constant16(3277, 1000));
    buffer->Play(false);
    Render r = MixFrames(mixer, 1500);
    EXPECT_EQ(music.rendered, 1500);
    // Frame 10 has both the music and the effect. By frame 1200 the effect, 1000 frames long, has
    // ended and the music is alone.
    EXPECT_NEAR(r.Left(10), 8192 + 3277, 2);
    EXPECT_NEAR(r.Right(10), -16384 + 3277, 2);
    EXPECT_NEAR(r.Left(1200), 8192, 1);
    // Halves the music from the next mix on: 8192 becomes 4096.
    mixer.SetMusicGain(0.5f);
    r = MixFrames(mixer, 10);
    EXPECT_NEAR(r.Left(5), 4096, 1);
    // The mixer keeps a plain pointer, so the source is taken off before it goes out of scope.
    // After that it is not called again, and the count stays at 1500 + 10.
    mixer.SetMusicSource(nullptr);
    r = MixFrames(mixer, 10);
    EXPECT_EQ(r.Left(5), 0);
    EXPECT_EQ(music.rendered, 1510);
}

// The game thread starts, duplicates, stops and destroys buffers while the
// output thread mixes; nothing may be torn or used after it is gone.
TEST_F(MixerTest, BuffersComeAndGoWhileAnotherThreadMixes) {
    auto wave = Make(Format(1, 22050, 16), Constant16(100, 500));
    std::atomic<bool> done{false};
    // Mixes in short blocks without pause, so that calls from the test's thread fall into all
    // stages of a mix.
    std::thread output([&] {
        std::vector<int16_t> out(2 * 256);
        while (!done.load()) mixer.Mix(out.data(), 256);
    });
    // Each copy is destroyed at the end of its round, often while still playing. Even rounds loop
    // and would never end by themselves.
    for (int round = 0; round < 2000; ++round) {
        auto copy = mixer.Duplicate(*wave);
        copy->SetPosition(1);
        copy->SetVolume(-(round % 3000));
        copy->SetPan(round % 4000 - 2000);
        copy->Play(round % 2 == 0);
        if (round % 3 == 0) copy->Stop();
        (void)copy->Position();
    }
    // The thread has to be joined before the buffers and the mixer it uses are destroyed.
    done = true;
    output.join();
    // The source buffer was never played and the copies are gone, so a count above 0 would mean a
    // destroyed buffer had stayed in the mix.
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

}  // namespace
