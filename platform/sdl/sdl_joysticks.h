#pragma once
// The joysticks of the machine, through SDL2's game controller and joystick
// subsystems. Every SDL event of them is handled here; the game sees only
// the list of devices, their states and a number that changes with the
// plugging.
//
// Pads: a device that SDL's game controller database knows (with the
// mappings of SDL_GAMECONTROLLERCONFIG and of the user's mapping file
// added) is read as a game controller: the left stick steers and the D-pad
// too, its buttons are numbered by the table of pad_buttons.h and named as
// the pad names them, and its D-pad, A, B, Start and Back work menus. Any
// other joystick is read by its own axes 0 and 1, its first hat and its
// button numbers.
//
// Identity: SDL's 16-byte GUID names a model, not a device, so two equal
// pads would share it. The identity of a device is its GUID with the last
// four bytes replaced by SDL's instance number of the device (little
// endian), which no other device gets while the program runs: two equal
// pads have one each, and a device keeps its identity while it stays
// plugged in, whatever comes and goes beside it.
//
// Axes: SDL reports -32768..32767. A reading is first scaled to
// -1000..1000 (raw × 1000 / 32767, truncated toward zero, -32768 taken as
// -32767); inside the dead zone of half the range (|v| <= 500) it reads 0,
// and outside it the rest is stretched back over the full range: the result
// is sign(v) × (|v| − 500) × 2, so it starts at 2 just past the edge and
// reaches ±1000 at the stops. A stick that rests centred while the D-pad
// (or a joystick's first hat) is pushed reads ±1000 in that direction.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace platform {

constexpr int ScaleJoystickAxis(int raw) {
    if (raw < -32767) raw = -32767;
    if (raw > 32767) raw = 32767;
    const int scaled = raw * 1000 / 32767;
    const int magnitude = scaled < 0 ? -scaled : scaled;
    if (magnitude <= 500) return 0;
    const int stretched = (magnitude - 500) * 2;
    return scaled < 0 ? -stretched : stretched;
}

// Where the user's own pad mappings are looked for:
// $XDG_CONFIG_HOME/krombit-quorvane/gamecontrollerdb.txt, with ~/.config
// when XDG_CONFIG_HOME is not set; "" without either.
std::string UserPadMappingFile();

class SdlJoysticks : public Joysticks {
public:
    // Starts SDL's game controller subsystem and adds the mappings of the
    // file, when it can be read; without the subsystem the machine has no
    // joysticks, which is no error.
    explicit SdlJoysticks(const std::string& mappingFile = UserPadMappingFile());
    ~SdlJoysticks() override;
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    uint32_t Update() override;
    std::vector<JoystickInfo> List() override;
    // Opens the device for a moment unless it is open: SDL knows its
    // buttons and motors only then.
    JoystickFeatures Features(const std::array<uint8_t, 16>& identity) override;
    int Open(const std::array<uint8_t, 16>& identity) override;
    void Close(int handle) override;
    bool Read(int handle, JoystickState& state) override;
    void Rumble(int handle, int strength, uint32_t milliseconds) override;

    bool Available() const { return started_; }

private:
    struct Device {
        _SDL_Joystick* joystick = nullptr;
        _SDL_GameController* pad = nullptr;  // none for a joystick that is no pad
    };
    // The device index of the attached device with this identity, or -1.
    int IndexOf(const std::array<uint8_t, 16>& identity) const;
    static Device OpenIndex(int index);
    static void CloseDevice(Device& device);
    const Device* OpenDevice(int handle) const;

    bool started_ = false;
    std::vector<Device> open_;  // by handle; empty once closed
    // What the last Update saw: how many devices, the newest instance
    // number, and the plugging number it answered.
    int seenCount_ = 0;
    int32_t seenNewest_ = -1;
    uint32_t plugging_ = 0;
};

}  // namespace platform
