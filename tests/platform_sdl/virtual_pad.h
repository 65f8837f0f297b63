#pragma once
// Pads and joysticks of SDL's own, without hardware: SDL's virtual
// joysticks, attached, moved and pulled out by a test. A virtual pad is a
// game controller by SDL's own mapping for it, its raw buttons and axes in
// the order of SDL's game controller buttons and axes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_joysticks.h"

class VirtualDevice {
public:
    struct Rumble {
        Uint16 low, high;
    };

    // SDL's joystick subsystem must be running (an SdlJoysticks made
    // before). A pad has every button and axis of a game controller and, if
    // asked, motors; a joystick that many axes, buttons and hats.
    static std::unique_ptr<VirtualDevice> Pad(const char* name = "Virtual Pad", bool motors = false) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        auto pad = Attach(desc, motors);
        if (pad) {
            pad->pad_ = true;
            pad->Rest();
        }
        return pad;
    }
    static std::unique_ptr<VirtualDevice> Joystick(const char* name, int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        return Attach(desc, false);
    }
    ~VirtualDevice() { Detach(); }
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    // The values reach the device at SDL's next update of the joysticks.
    void Press(SDL_GameControllerButton button, bool down = true) { SetButton(button, down); }
    void SetButton(int raw, bool down) { SDL_JoystickSetVirtualButton(joystick_, raw, down ? 1 : 0); }
    void SetAxis(int raw, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, raw, value); }
    void SetHat(int hat, Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, hat, value); }
    // Lets go of every button, centres the sticks and lets the triggers of
    // a pad go to the lower end of their axes.
    void Rest() {
        for (int b = 0; b < SDL_JoystickNumButtons(joystick_); ++b) SetButton(b, false);
        for (int a = 0; a < SDL_JoystickNumAxes(joystick_); ++a) {
            const bool trigger = pad_ && (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
            SetAxis(a, trigger ? -32768 : 0);
        }
        for (int h = 0; h < SDL_JoystickNumHats(joystick_); ++h) SetHat(h, SDL_HAT_CENTERED);
    }
    std::string Guid() const {
        char text[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
        return text;
    }
    void Detach() {
        if (!joystick_) return;
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
    }

    std::vector<Rumble> rumbles;

private:
    VirtualDevice() = default;
    static std::unique_ptr<VirtualDevice> Attach(SDL_VirtualJoystickDesc& desc, bool motors) {
        std::unique_ptr<VirtualDevice> device(new VirtualDevice);
        if (motors) {
            desc.userdata = device.get();
            desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
                static_cast<VirtualDevice*>(self)->rumbles.push_back({low, high});
                return 0;
            };
        }
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return nullptr;
        device->joystick_ = SDL_JoystickOpen(index);
        if (!device->joystick_) return nullptr;
        return device;
    }

    SDL_Joystick* joystick_ = nullptr;
    bool pad_ = false;
};

// The dummy video driver: nothing of SDL may need a screen.
inline void UseSdlDummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

// SDL's own joysticks for a test, and the virtual pads plugged into them.
// Install puts them in the machine's place once the test's machine is
// installed; without SDL's game controller subsystem it answers false and
// the test skips.
class SdlPadsInPlace {
public:
    SdlPadsInPlace() {
        UseSdlDummyVideo();
        sdl_ = std::make_unique<platform::SdlJoysticks>("");
    }
    bool Install() {
        if (!sdl_->Available()) return false;
        platform::gMachine.joysticks = sdl_.get();
        return true;
    }
    ~SdlPadsInPlace() {
        pads.clear();
        if (platform::gMachine.joysticks == sdl_.get()) platform::gMachine.joysticks = nullptr;
    }
    SdlPadsInPlace(const SdlPadsInPlace&) = delete;
    SdlPadsInPlace& operator=(const SdlPadsInPlace&) = delete;

    VirtualDevice& Plug(const char* name, bool motors = false) {
        std::unique_ptr<VirtualDevice> pad = VirtualDevice::Pad(name, motors);
        if (!pad) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        pads.push_back(std::move(pad));
        return *pads.back();
    }

    std::vector<std::unique_ptr<VirtualDevice>> pads;

private:
    std::unique_ptr<platform::SdlJoysticks> sdl_;
};
