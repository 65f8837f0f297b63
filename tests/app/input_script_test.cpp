#include "app/input_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

TEST(InputScript, HoldsKeysOverTheirFramesWithOnePressAndOneRelease) {
    const cInputScript script = cInputScript::Parse("# climb\n2-3 key 200\n3 message 123\n");
    ASSERT_EQ(script.error, "");
    platform::HeadlessMachine machine;
    machine.keyboard.Acquire();
    std::array<uint8_t, 256> state{};
    // Room for more than the two expected events, so a second press on frame 3 would show up in
    // the count.
    platform::KeyEvent events[8];

    script.Apply(1, machine);
    machine.keyboard.ReadState(state);
    EXPECT_EQ(state[200], 0);
    script.Apply(2, machine);
    machine.keyboard.ReadState(state);
    EXPECT_EQ(state[200], 0x80);
    script.Apply(3, machine);
    // Frame 4 is the first one past the range 2-3, and applying it is what releases the key.
    script.Apply(4, machine);
    machine.keyboard.ReadState(state);
    EXPECT_EQ(state[200], 0);
    ASSERT_EQ(machine.keyboard.ReadEvents(events, 8), 2);
    EXPECT_TRUE(events[0].pressed);
    EXPECT_FALSE(events[1].pressed);

    platform::WindowMessage message;
    ASSERT_TRUE(machine.messageQueue.Take(message));
    EXPECT_EQ(message.virtualKey, 123);
}

TEST(InputScript, MouseAndJoysticks) {
    const cInputScript script = cInputScript::Parse("1-2 mouse 5 -3 1\n1 joystick 1 -1000 0 4\n");
    ASSERT_EQ(script.error, "");
    platform::HeadlessMachine machine;
    machine.mouse.Acquire();
    script.Apply(1, machine);
    script.Apply(2, machine);
    platform::MouseState mouse;
    machine.mouse.ReadState(mouse);
    // Nothing reads the mouse between the two frames, so the movements add up: 2 * 5 = 10 and 2 *
    // -3 = -6.
    EXPECT_EQ(mouse.dx, 10);
    EXPECT_EQ(mouse.dy, -6);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    // Moving joystick 1 makes slots 0 and 1 both present, hence two.
    ASSERT_EQ(machine.joysticks.List().size(), 2u);
    platform::JoystickState joy;
    machine.joysticks.Read(1, joy);
    EXPECT_EQ(joy.x, -1000);
    // The last number is a bit mask: 4 is bit 2, so buttons[2] is down.
    EXPECT_EQ(joy.buttons[2], 0x80);
}

// The game looks for joysticks once, at start-up: a joystick the script
// only moves later must be there by then.
TEST(InputScript, TheJoysticksOfAScriptAreThereFromTheStart) {
    const cInputScript script = cInputScript::Parse("1 key 57\n900-950 joystick 2 0 1000\n");
    platform::HeadlessMachine machine;
    script.AttachJoysticks(machine);
    // The highest joystick named is 2, so slots 0 to 2 are attached before any step has been
    // applied.
    EXPECT_EQ(machine.joysticks.List().size(), 3u);
    script.Apply(900, machine);
    EXPECT_EQ(machine.joysticks.List().size(), 3u);
}

// Plugging: a joystick pulled out is gone from the list and reads no more,
// until it is plugged in again, the same device with its state; one the
// script first plugs in starts pulled out.
TEST(InputScript, JoysticksArePulledOutAndPluggedInAtTheirFrames) {
    const cInputScript script = cInputScript::Parse(
        "1-9 joystick 0 1000 0 1\n"
        "4 unplug 0\n"
        "6 plug 0\n"
        "5 plug 2\n");
    ASSERT_EQ(script.error, "");
    platform::HeadlessMachine machine;
    script.AttachJoysticks(machine);
    EXPECT_EQ(machine.joysticks.Count(), 3);
    EXPECT_EQ(machine.joysticks.List().size(), 2u) << "joystick 2 comes at frame 5";
    EXPECT_FALSE(machine.joysticks.IsPlugged(2));

    const std::array<uint8_t, 16> first = machine.joysticks.List()[0].identity;
    uint32_t plugging = machine.joysticks.Update();
    platform::JoystickState state;
    for (int frame = 1; frame <= 7; ++frame) {
        script.Apply(frame, machine);
        const bool changes = frame == 4 || frame == 5 || frame == 6;
        EXPECT_EQ(machine.joysticks.Update() != plugging, changes) << frame;
        plugging = machine.joysticks.Update();
        const bool in = frame < 4 || frame >= 6;
        EXPECT_EQ(machine.joysticks.Read(machine.joysticks.Open(first), state), in) << frame;
        if (in) {
            EXPECT_EQ(state.x, 1000) << frame;
        }
        EXPECT_EQ(machine.joysticks.IsPlugged(2), frame >= 5) << frame;
    }
}

TEST(InputScript, NamesTheLineItCannotRead) {
    for (const char* bad : {"x key 1", "3-1 key 5", "1 key 256", "1 jump", "1-2 message 27", "1 mouse 4",
                            "1 plug 4", "1 unplug -1", "2-3 plug 1", "1 unplug"}) {
        const cInputScript script = cInputScript::Parse(std::string("1 key 2\n") + bad + "\n");
        EXPECT_EQ(script.error.rfind("input script line 2 cannot be read", 0), 0u) << bad;
        EXPECT_TRUE(script.steps.empty());
    }
    // Numbers beyond what a device gives say why; nothing near the integer
    // limit reaches the devices' sums.
    const struct {
        const char* line;
        const char* error;
    } ranges[] = {
        {"1-9 mouse 2147483647 0", "input script line 1: a mouse moves at most 10000 counts a frame: 1-9 mouse 2147483647 0"},
        {"1 mouse 0 -10001 1", "input script line 1: a mouse moves at most 10000 counts a frame: 1 mouse 0 -10001 1"},
        {"1 joystick 0 -2147483648 0", "input script line 1: a joystick axis reaches from -1000 to 1000: 1 joystick 0 -2147483648 0"},
    };
    for (const auto& r : ranges) EXPECT_EQ(cInputScript::Parse(r.line).error, r.error);
    EXPECT_EQ(cInputScript::Parse("1 mouse 10000 -10000\n1 joystick 3 -1000 1000 7").error, "");
}

// A long script costs a frame what the steps around that frame cost: each
// frame of a script that presses a key at every frame looks at two steps,
// the one of the frame and the one before, whose release it decides.
TEST(InputScript, AFrameLooksOnlyAtTheStepsAroundIt) {
    std::string text;
    for (int frame = 1; frame <= 20000; ++frame) text += std::to_string(frame) + " key " + std::to_string(frame % 2 ? 30 : 31) + "\n";
    const cInputScript script = cInputScript::Parse(text);
    ASSERT_EQ(script.error, "");
    platform::HeadlessMachine machine;
    machine.keyboard.Acquire();
    std::array<uint8_t, 256> state{};
    size_t most = 0;
    for (int frame = 1; frame <= 20000; ++frame) {
        script.Apply(frame, machine);
        most = std::max(most, script.LiveSteps());
        if (frame % 5000 == 0) {
            machine.keyboard.ReadState(state);
            EXPECT_EQ(state[30], frame % 2 ? 0x80 : 0) << frame;
            EXPECT_EQ(state[31], frame % 2 ? 0 : 0x80) << frame;
        }
    }
    EXPECT_LE(most, 2u);
}

// Frames played in turn give the same input whether the script went through
// them one by one or was sent elsewhere in between, which makes it find its
// steps again from the start.
TEST(InputScript, AJumpElsewhereChangesNothingOfTheFramesPlayed) {
    const std::string text =
        "1-40 key 200\n5-9 mouse 3 1 1\n7 message 19\n20-30 joystick 0 500 0 1\n25 joystick 0 -500 0 2\n"
        "12-13 key 200\n30-35 mouse -2 0 2\n35 key 57\n7 message 27\n";
    const cInputScript inTurn = cInputScript::Parse(text), jumping = cInputScript::Parse(text);
    ASSERT_EQ(inTurn.error, "");
    platform::HeadlessMachine a, b, elsewhere;
    for (platform::HeadlessMachine* m : {&a, &b, &elsewhere}) {
        m->keyboard.Acquire();
        m->mouse.Acquire();
        inTurn.AttachJoysticks(*m);
    }
    for (int frame = 1; frame <= 42; ++frame) {
        inTurn.Apply(frame, a);
        if (frame % 3 == 0) jumping.Apply(50 - frame, elsewhere);
        jumping.Apply(frame, b);
        SCOPED_TRACE(frame);
        std::array<uint8_t, 256> keysA{}, keysB{};
        a.keyboard.ReadState(keysA);
        b.keyboard.ReadState(keysB);
        EXPECT_EQ(keysA, keysB);
        platform::MouseState mouseA, mouseB;
        a.mouse.ReadState(mouseA);
        b.mouse.ReadState(mouseB);
        EXPECT_EQ(mouseA.dx, mouseB.dx);
        EXPECT_EQ(mouseA.buttons, mouseB.buttons);
        platform::JoystickState joyA, joyB;
        a.joysticks.Read(0, joyA);
        b.joysticks.Read(0, joyB);
        EXPECT_EQ(joyA.x, joyB.x);
        EXPECT_EQ(joyA.buttons, joyB.buttons);
        platform::WindowMessage messageA, messageB;
        while (a.messageQueue.Take(messageA)) {
            ASSERT_TRUE(b.messageQueue.Take(messageB));
            EXPECT_EQ(messageA.virtualKey, messageB.virtualKey);
        }
        EXPECT_FALSE(b.messageQueue.Take(messageB));
    }
}
