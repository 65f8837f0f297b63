#include "platform/sdl/sdl_joysticks.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

// SDL's virtual joysticks stand in for pads on a machine that has none.
class SdlJoysticksTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!joysticks.Available()) GTEST_SKIP() << "no SDL joystick subsystem";
    }
    void TearDown() override {
        for (auto index = attached.rbegin(); index != attached.rend(); ++index) SDL_JoystickDetachVirtual(*index);
    }
    // Attaches a pad of that many buttons; answers its identity.
    std::array<uint8_t, 16> Attach(int buttons) {
        const int before = static_cast<int>(joysticks.List().size());
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        const std::vector<platform::JoystickInfo> list = joysticks.List();
        EXPECT_EQ(static_cast<int>(list.size()), before + 1);
        return list.at(static_cast<size_t>(index)).identity;
    }

    platform::SdlJoysticks joysticks;
    std::vector<int> attached;
};

TEST_F(SdlJoysticksTest, CountsTheButtonsOfAnAttachedDeviceUpToThirtyTwo) {
    const std::array<uint8_t, 16> small = Attach(5);
    EXPECT_EQ(joysticks.ButtonCount(small), 5);
    const std::array<uint8_t, 16> large = Attach(40);
    EXPECT_NE(large, small);  // two equal models still have an identity each
    EXPECT_EQ(joysticks.ButtonCount(large), 32);
    std::array<uint8_t, 16> nowhere{};
    nowhere.fill(0xEE);
    EXPECT_EQ(joysticks.ButtonCount(nowhere), 0);
}

}  // namespace
