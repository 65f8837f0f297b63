#pragma once
// All eight participants at once pressing at random: the three keyboard
// sets, the mouse and the four joysticks, each frame a few of them changing.
// The hands have their own generator, so the game's draws stay the game's.

#include <array>
#include <cstdint>
#include <random>

#include "platform/headless/headless.h"
#include "services/settings.h"

class cRandomHands {
public:
    explicit cRandomHands(uint32_t seed) : input_(seed) {}

    // One frame's pressing, at the machine clock's time.
    void Press(platform::HeadlessMachine& machine) {
        const uint32_t now = machine.clock.Milliseconds();
        for (const cKeySet& set : gSettings.keySets)
            for (int key : {set.left, set.right, set.up, set.down, set.fire}) Toggle(machine, key, now);
        machine.mouse.Move(Between(-40, 40), Between(-40, 40));
        for (int button = 0; button < 2; ++button)
            if (Chance(12)) {
                mouseDown_[button] = !mouseDown_[button];
                if (mouseDown_[button]) machine.mouse.Press(button, now);
                else machine.mouse.Release(button, now);
            }
        for (int slot = 0; slot < kJoystickSlots && slot < machine.joysticks.Count(); ++slot)
            if (Chance(10)) {
                platform::JoystickState state;
                state.x = Between(-1, 1) * 1000;
                state.y = Between(-1, 1) * 1000;
                for (int button = 0; button < 3; ++button) state.buttons[button] = Chance(3) ? 0x80 : 0;
                machine.joysticks.SetState(slot, state);
            }
    }
    // True once in about n calls.
    bool Chance(int n) { return std::uniform_int_distribution<int>(1, n)(input_) == 1; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(input_); }

private:
    void Toggle(platform::HeadlessMachine& machine, int key, uint32_t now) {
        if (!Chance(8)) return;
        keyDown_[key] = !keyDown_[key];
        if (keyDown_[key]) machine.keyboard.Press(static_cast<uint8_t>(key), now);
        else machine.keyboard.Release(static_cast<uint8_t>(key), now);
    }

    std::array<bool, 256> keyDown_{};
    std::array<bool, 2> mouseDown_{};
    std::minstd_rand input_;
};
