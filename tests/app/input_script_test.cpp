#include "app/input_script.h"

#include <gtest/gtest.h>

TEST(InputScript, HoldsKeysOverTheirFramesWithOnePressAndOneRelease) {
    const cInputScript script = cInputScript::Parse("# climb\n2-3 key 200\n3 message 123\n");
    ASSERT_EQ(script.error, "");
    platform::HeadlessMachine machine;
    machine.keyboard.Acquire();
    std::array<uint8_t, 256> state{};
    platform::KeyEvent events[8];

    script.Apply(1, machine);
    machine.keyboard.ReadState(state);
    EXPECT_EQ(state[200], 0);
    script.Apply(2, machine);
    machine.keyboard.ReadState(state);
    EXPECT_EQ(state[200], 0x80);
    script.Apply(3, machine);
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
    EXPECT_EQ(mouse.dx, 10);
    EXPECT_EQ(mouse.dy, -6);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    ASSERT_EQ(machine.joysticks.List().size(), 2u);
    platform::JoystickState joy;
    machine.joysticks.Read(1, joy);
    EXPECT_EQ(joy.x, -1000);
    EXPECT_EQ(joy.buttons[2], 0x80);
}

TEST(InputScript, NamesTheLineItCannotRead) {
    for (const char* bad : {"x key 1", "3-1 key 5", "1 key 256", "1 jump", "1-2 message 27", "1 mouse 4"}) {
        const cInputScript script = cInputScript::Parse(std::string("1 key 2\n") + bad + "\n");
        EXPECT_EQ(script.error.rfind("input script line 2 cannot be read", 0), 0u) << bad;
        EXPECT_TRUE(script.steps.empty());
    }
}
