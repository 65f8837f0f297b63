// Input scripts of headless runs: whatever reads as a script is played
// frame by frame into the headless devices, and the devices are read as
// the game reads them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    const cInputScript script = cInputScript::Parse(std::string(reinterpret_cast<const char*>(data), size));
    platform::HeadlessMachine machine;
    machine.keyboard.Acquire();
    machine.mouse.Acquire();
    script.AttachJoysticks(machine);
    for (int frame = 1; frame <= 60; ++frame) {
        script.Apply(frame, machine);
        // The game reads the mouse only while it plays: motion adds up.
        if (frame % 20 == 0) {
            platform::MouseState mouse;
            machine.mouse.ReadState(mouse);
        }
        std::array<uint8_t, 256> keys;
        machine.keyboard.ReadState(keys);
        platform::KeyEvent events[32];
        machine.keyboard.ReadEvents(events, 32);
        machine.joysticks.Update();
        for (const platform::JoystickInfo& joystick : machine.joysticks.List()) {
            platform::JoystickState state;
            machine.joysticks.Read(machine.joysticks.Open(joystick.identity), state);
        }
    }
    ResetReporting();
    return 0;
}
