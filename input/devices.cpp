#include "input/devices.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "services/report.h"
#include "services/input_record.h"
#include "services/settings.h"

cInputDevices gInput;

namespace {

// The header spells this array's size as a plain number, while FindJoysticks indexes it up to
// kJoystickSlots, so the two must change together.
static_assert(std::tuple_size_v<decltype(gInput.joystickIdentity)> == kJoystickSlots);

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which a name with non-ASCII
    // bytes can contain.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void BookPresses(int32_t step, const platform::KeyEvent* events, int count) {
    for (int i = 0; i < count; ++i) {
        if (!events[i].pressed) continue;
        const uint8_t key = events[i].code;
        if (BookPress(step, gInput.pressStep[key], gInput.pressPending[key])) gInput.doublePress[key] = 1;
    }
}

}  // namespace

bool BookPress(int32_t step, int32_t& pendingStep, bool& pending) {
    // A press exactly kDoublePressSteps after the one before still doubles
    // it; a third quick press starts a new pair.
    if (pending && step - pendingStep <= kDoublePressSteps) {
        pendingStep = 0;
        pending = false;
        return true;
    }
    pendingStep = step;
    pending = true;
    return false;
}

void ResetInputDevices() { gInput = cInputDevices{}; }

void ClearKeyboardTables() {
    gInput.keyState.fill(0);
    gInput.doublePress.fill(0);
    gInput.pressStep.fill(0);
    gInput.pressPending.fill(false);
}

void ForgetKeyPresses(int key) {
    if (key < 0 || key >= kKeyCount) return;
    gInput.doublePress[key] = 0;
    gInput.pressStep[key] = 0;
    gInput.pressPending[key] = false;
}

void StartInput() {
    gInput.keyboard = platform::gMachine.keyboard;
    if (!gInput.keyboard) FatalError("Unable to get DirectInputDevice interface");
    ClearKeyboardTables();
    FindJoysticks();
}

void EndInput() {
    if (gInput.keyboard) gInput.keyboard->Unacquire();
    gInput.keyboard = nullptr;
    CloseJoysticks();
    gInput.joystickIdentity.fill(std::nullopt);
}

void CreateMouseDevice() {
    gInput.mouse = platform::gMachine.mouse;
    if (!gInput.mouse) FatalError("Unable to get DirectInputDevice interface");
    gInput.mouse->Acquire();
}

void AcquireMouseDevice() {
    if (gInput.mouse) gInput.mouse->Acquire();
}

void ReleaseMouseDevice() {
    if (gInput.mouse) gInput.mouse->Unacquire();
    gInput.mouse = nullptr;
}

bool ReadKeyboard(int32_t step) {
    platform::Keyboard* keyboard = gInput.keyboard;
    if (!keyboard) {
        ClearKeyboardTables();
        return false;
    }
    if (!keyboard->ReadState(gInput.keyState)) {
        keyboard->Acquire();
        if (!keyboard->ReadState(gInput.keyState)) {
            ClearKeyboardTables();
            return false;
        }
    }
    platform::KeyEvent events[kKeyEventBuffer];
    int count = keyboard->ReadEvents(events, kKeyEventBuffer);
    if (count < 0) {
        keyboard->Acquire();
        count = keyboard->ReadEvents(events, kKeyEventBuffer);
        if (count < 0) {
            ClearKeyboardTables();
            return false;
        }
    }
    BookPresses(step, events, count);
    return true;
}

namespace {

// The participant a joystick slot steers takes part in the game.
bool SlotPlays(int slot) { return gSettings.playerSelected[static_cast<size_t>(kKeySets + 1 + slot)]; }

bool Held(const platform::JoystickInfo& device) {
    for (const std::optional<cJoystickIdentity>& identity : gInput.joystickIdentity)
        if (identity == device.identity) return true;
    return false;
}

// The first slot without a device, among those whose participant plays
// when asked so; -1 when there is none.
int FreeSlot(bool playingOnly) {
    for (int slot = 0; slot < kJoystickSlots; ++slot)
        if (!gInput.joystickIdentity[slot] && (!playingOnly || SlotPlays(slot))) return slot;
    return -1;
}

// Gives the devices that no slot holds a slot each, while slots are free.
// A device used before finds its slot by name first. Each slot takes one
// device, so equal pads stored in two slots get one each. A nameless
// device cannot be recognised and counts as new. A new device forgets the
// name stored in the slot it takes, and starts with the default buttons;
// with playersFirst it looks at the slots of participants who play first.
void PlaceDevices(const std::vector<platform::JoystickInfo>& devices, bool playersFirst) {
    std::vector<bool> placed(devices.size(), false);
    for (size_t d = 0; d < devices.size(); ++d) {
        placed[d] = Held(devices[d]);
        if (placed[d] || devices[d].name.empty()) continue;
        for (int slot = 0; slot < kJoystickSlots && !placed[d]; ++slot) {
            if (gInput.joystickIdentity[slot] || !SameName(gSettings.joystickSlots[slot].name, devices[d].name))
                continue;
            gInput.joystickIdentity[slot] = devices[d].identity;
            placed[d] = true;
        }
    }
    for (size_t d = 0; d < devices.size(); ++d) {
        if (placed[d]) continue;
        int slot = playersFirst ? FreeSlot(true) : -1;
        if (slot < 0) slot = FreeSlot(false);
        if (slot < 0) return;
        cJoystickSlot& joy = gSettings.joystickSlots[slot];
        joy = cJoystickSlot{};
        joy.name = devices[d].name;
        FitSettingText(joy.name, kMaxJoystickName);
        gInput.joystickIdentity[slot] = devices[d].identity;
    }
}

void FollowPlugging(platform::Joysticks& joysticks) {
    const std::vector<platform::JoystickInfo> devices = joysticks.List();
    for (std::optional<cJoystickIdentity>& identity : gInput.joystickIdentity) {
        const bool attached = std::any_of(devices.begin(), devices.end(),
                                          [&](const platform::JoystickInfo& d) { return identity == d.identity; });
        if (identity && !attached) identity.reset();
    }
    PlaceDevices(devices, true);
}

void ClosePort(platform::Joysticks* joysticks, cJoystickPort& port) {
    if (port.handle >= 0 && joysticks) joysticks->Close(port.handle);
    port.handle = -1;
    port.opened.reset();
}

// Opens the device the slot is to use, once for each device it is given:
// one that will not open (taken by another program, no permission for its
// device file) is not tried again until the slot gets another. The person
// is told once which pad it is; its player stands still.
void OpenPort(platform::Joysticks& joysticks, int slot) {
    cJoystickPort& port = gInput.joystickPort[slot];
    const std::optional<cJoystickIdentity>& identity = gInput.joystickIdentity[slot];
    if (port.opened == identity) return;
    ClosePort(&joysticks, port);
    port.opened = identity;
    if (!identity) return;
    port.handle = joysticks.Open(*identity);
    if (port.handle < 0 && !gInput.openFailureTold[slot]) {
        gInput.openFailureTold[slot] = true;
        ReportWarning("Joystick %d (%s) cannot be opened; its player will stand still.", slot + 1,
                      gSettings.joystickSlots[slot].name.c_str());
    }
}

}  // namespace

void FindJoysticks() {
    gInput.joystickIdentity.fill(std::nullopt);
    platform::Joysticks* joysticks = platform::gMachine.joysticks;
    if (!joysticks) return;
    gInput.joystickPlugging = joysticks->Update();
    PlaceDevices(joysticks->List(), false);
}

void ReadJoysticks() {
    platform::Joysticks* joysticks = platform::gMachine.joysticks;
    uint8_t menu = 0;
    for (cJoystickPort& port : gInput.joystickPort) port.reading = cJoystickReading{};
    if (joysticks) {
        const uint32_t plugging = joysticks->Update();
        if (plugging != gInput.joystickPlugging) {
            gInput.joystickPlugging = plugging;
            FollowPlugging(*joysticks);
        }
        for (int slot = 0; slot < kJoystickSlots; ++slot) {
            OpenPort(*joysticks, slot);
            cJoystickPort& port = gInput.joystickPort[slot];
            cJoystickReading& reading = port.reading;
            if (port.handle >= 0 && joysticks->Read(port.handle, reading.state)) {
                reading.connected = true;
                menu |= reading.state.menu;
            } else {
                reading = cJoystickReading{};
            }
        }
    }
    gInput.padMenuPressed |= static_cast<uint8_t>(menu & ~gInput.padMenuHeld);
    gInput.padMenuHeld = menu;
}

uint8_t TakePadMenuPresses() {
    const uint8_t pressed = gInput.padMenuPressed;
    gInput.padMenuPressed = 0;
    return pressed;
}

void CloseJoysticks() {
    for (cJoystickPort& port : gInput.joystickPort) {
        ClosePort(platform::gMachine.joysticks, port);
        port.reading = cJoystickReading{};
    }
}
