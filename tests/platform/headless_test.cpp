/*
 * Drives the headless machine by hand: tests advance its clock or script key and mouse input, then
 * read the result back through the platform interfaces. Sound positions follow from the clock
 * alone, so no real time passes and nothing is heard. Input devices must be acquired before they
 * can be read. State reads give the present picture, while event reads drain a queue in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"

namespace {

using platform::HeadlessMachine;

// 1000 bytes a second: one byte per millisecond makes positions easy to read.
class SilentSoundTest : public ::testing::Test {
protected:
    // 0x80 is the midpoint of unsigned 8-bit PCM and so silence. 400 bytes last 400 ms.
    SilentSoundTest() : samples(400, 0x80) {
        format.channels = 1;
        format.samplesPerSecond = 1000;
        format.bitsPerSample = 8;
        // A start other than zero shows that positions count from the moment of Play, not from the
        // clock's own zero.
        machine.clock.Set(7000);
    }
    std::unique_ptr<platform::SoundBuffer> Make() {
        return machine.sound.CreateBuffer(format, samples.data(), static_cast<uint32_t>(samples.size()));
    }

    HeadlessMachine machine;
    platform::PcmFormat format;
    std::vector<uint8_t> samples;
};

TEST_F(SilentSoundTest, OnceThroughThenStopsAtPositionZero) {
    auto buffer = Make();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Size(), 400u);
    EXPECT_FALSE(buffer->IsPlaying());
    buffer->Play(false);
    const struct {
        uint32_t wait;
        uint32_t position;
        bool playing;
    } steps[] = {{0, 0, true}, {100, 100, true}, {250, 350, true}, {49, 399, true}, {1, 0, false}, {500, 0, false}};
    // The waits add up: 0, 100, 350, 399, 400 and 900 ms after Play. The last byte is still
    // playing at 399, and at 400 the buffer has ended and reads 0.
    for (const auto& s : steps) {
        machine.clock.Advance(s.wait);
        EXPECT_EQ(buffer->Position(), s.position);
        EXPECT_EQ(buffer->IsPlaying(), s.playing);
    }
}

TEST_F(SilentSoundTest, LoopingWrapsAndStopKeepsThePosition) {
    auto buffer = Make();
    buffer->Play(true);
    machine.clock.Advance(1030);
    EXPECT_TRUE(buffer->IsPlaying());
    // 1030 ms is two rounds of 400 and 230 bytes of the third.
    EXPECT_EQ(buffer->Position(), 230u);
    buffer->Stop();
    machine.clock.Advance(100);
    EXPECT_EQ(buffer->Position(), 230u);
    buffer->Play(false);  // goes on from there, once
    // 230 + 169 = 399, the last byte; one more millisecond ends the buffer.
    machine.clock.Advance(169);
    EXPECT_EQ(buffer->Position(), 399u);
    machine.clock.Advance(1);
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST_F(SilentSoundTest, ALoopToldToPlayOnceFinishesItsRound) {
    auto buffer = Make();
    buffer->Play(true);
    machine.clock.Advance(900);
    // At 900 ms the loop is 100 bytes into its third round. Play(false) on a playing buffer does
    // not restart it but drops the looping, so the remaining 300 ms finish it.
    buffer->Play(false);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 100u);
    machine.clock.Advance(300);
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST_F(SilentSoundTest, SetPositionMovesAPlayingBuffer) {
    auto buffer = Make();
    buffer->Play(false);
    machine.clock.Advance(50);
    // The position counts on from the new place: 300 + 20 = 320, whatever was played before.
    buffer->SetPosition(300);
    machine.clock.Advance(20);
    EXPECT_EQ(buffer->Position(), 320u);
    buffer->SetPosition(5000);  // beyond the end: clamped, and the buffer ends
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST_F(SilentSoundTest, DuplicatesShareSamplesButPlayOnTheirOwn) {
    auto original = Make();
    auto copy = machine.sound.Duplicate(*original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Size(), original->Size());
    original->Play(false);
    machine.clock.Advance(100);
    copy->Play(false);
    machine.clock.Advance(50);
    EXPECT_EQ(original->Position(), 150u);
    EXPECT_EQ(copy->Position(), 50u);
    // Shrinking the fixture's vector must leave both buffers at 400 bytes.
    samples.assign(10, 0);  // the buffers own their copy of the samples
    EXPECT_EQ(copy->Size(), 400u);
}

TEST(ScriptedInput, KeyboardReadsOnlyWhileAcquired) {
    HeadlessMachine machine;
    std::array<uint8_t, 256> state{};
    platform::KeyEvent events[4];
    EXPECT_FALSE(machine.keyboard.ReadState(state));
    // -1 means the device is not acquired, while 0 means that it is but has no events waiting.
    EXPECT_EQ(machine.keyboard.ReadEvents(events, 4), -1);
    ASSERT_TRUE(machine.keyboard.Acquire());
    machine.keyboard.Press(203, 10);
    machine.keyboard.Press(44, 12);
    machine.keyboard.Release(203, 20);
    // The state holds the outcome of the three changes: key 203 is up again, 44 is still down.
    // Reading it leaves the events in their queue.
    ASSERT_TRUE(machine.keyboard.ReadState(state));
    EXPECT_EQ(state[203], 0);
    EXPECT_EQ(state[44], 0x80);
    // Room for two of three events: the oldest two come out, and the release waits for the next
    // read.
    ASSERT_EQ(machine.keyboard.ReadEvents(events, 2), 2);
    EXPECT_EQ(events[0].code, 203);
    EXPECT_TRUE(events[0].pressed);
    EXPECT_EQ(events[1].milliseconds, 12u);
    ASSERT_EQ(machine.keyboard.ReadEvents(events, 4), 1);
    EXPECT_FALSE(events[0].pressed);
    EXPECT_EQ(machine.keyboard.ReadEvents(events, 4), 0);

    machine.keyboard.Lose();
    EXPECT_FALSE(machine.keyboard.ReadState(state));
    // Makes Acquire fail, as when a lost device cannot be had back yet; once cleared, Acquire and
    // reading work again.
    machine.keyboard.failAcquire = true;
    EXPECT_FALSE(machine.keyboard.Acquire());
    machine.keyboard.failAcquire = false;
    EXPECT_TRUE(machine.keyboard.Acquire());
    EXPECT_TRUE(machine.keyboard.ReadState(state));
}

TEST(ScriptedInput, MouseMotionIsRelativeToTheLastRead) {
    HeadlessMachine machine;
    platform::MouseState state;
    EXPECT_FALSE(machine.mouse.ReadState(state));
    ASSERT_TRUE(machine.mouse.Acquire());
    EXPECT_TRUE(machine.mouse.IsAcquired());
    machine.mouse.Move(3, -2);
    machine.mouse.Move(1, 1);
    machine.mouse.Press(1, 40);
    ASSERT_TRUE(machine.mouse.ReadState(state));
    // Moves between two reads add up: 3 + 1 = 4 and -2 + 1 = -1. The read then resets the motion,
    // so the next one gives 0.
    EXPECT_EQ(state.dx, 4);
    EXPECT_EQ(state.dy, -1);
    EXPECT_EQ(state.buttons[1], 0x80);
    ASSERT_TRUE(machine.mouse.ReadState(state));
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.dy, 0);
    platform::MouseButtonEvent events[2];
    // The press is still queued after two state reads, because they do not consume button events.
    ASSERT_EQ(machine.mouse.ReadEvents(events, 2), 1);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[0].milliseconds, 40u);
    machine.mouse.Unacquire();
    EXPECT_FALSE(machine.mouse.IsAcquired());
    EXPECT_EQ(machine.mouse.ReadEvents(events, 2), -1);
}

}  // namespace
