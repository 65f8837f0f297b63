#pragma once
// The joysticks of the machine, through SDL2's joystick subsystem alone.
//
// Identity: SDL's 16-byte GUID names a model, not a device, so two equal
// pads would share it. The identity of a device is its GUID with byte 7
// (zero in SDL's layout) exclusive-ored with the number of equal GUIDs
// listed before it; the first of a kind keeps its GUID unchanged.
//
// Axes: SDL reports -32768..32767. A reading is first scaled to
// -1000..1000 (raw × 1000 / 32767, truncated toward zero, -32768 taken as
// -32767); inside the dead zone of half the range (|v| <= 500) it reads 0,
// and outside it the rest is stretched back over the full range: the result
// is sign(v) × (|v| − 500) × 2, so it starts at 2 just past the edge and
// reaches ±1000 at the stops. A pad whose stick rests centred but whose
// first hat is pushed reads ±1000 in that direction.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input.h"

struct _SDL_Joystick;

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

class SdlJoysticks : public Joysticks {
public:
    // Starts SDL's joystick subsystem; without it the machine has no
    // joysticks, which is no error.
    SdlJoysticks();
    ~SdlJoysticks() override;
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    std::vector<JoystickInfo> List() override;
    // Opens the device for a moment: SDL knows its buttons only then.
    int ButtonCount(const std::array<uint8_t, 16>& identity) override;
    int Open(const std::array<uint8_t, 16>& identity) override;
    void Close(int handle) override;
    bool Read(int handle, JoystickState& state) override;

    bool Available() const { return started_; }

private:
    // The device index of the attached device with this identity, or -1.
    int IndexOf(const std::array<uint8_t, 16>& identity) const;

    bool started_ = false;
    std::vector<_SDL_Joystick*> open_;  // by handle; null once closed
};

}  // namespace platform
