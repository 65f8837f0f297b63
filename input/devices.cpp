#include "input/devices.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "services/report.h"
#include "services/input_record.h"
#include "services/settings.h"

cInputDevices gInput;

namespace {

static_assert(std::tuple_size_v<decltype(gInput.joystickIdentity)> == kJoystickSlots);

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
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

void FindJoysticks() {
    gInput.joystickIdentity.fill(std::nullopt);
    if (!platform::gMachine.joysticks) return;
    const std::vector<platform::JoystickInfo> devices = platform::gMachine.joysticks->List();
    std::vector<bool> placed(devices.size(), false);

    // A device used before finds its slot by name. Each slot takes one
    // device, so equal pads stored in two slots get one each. A nameless
    // device cannot be recognised and counts as new.
    for (size_t d = 0; d < devices.size(); ++d)
        for (int slot = 0; slot < kJoystickSlots; ++slot) {
            if (devices[d].name.empty() || gInput.joystickIdentity[slot] ||
                !SameName(gSettings.joystickSlots[slot].name, devices[d].name))
                continue;
            gInput.joystickIdentity[slot] = devices[d].identity;
            placed[d] = true;
            break;
        }

    // A device without a slot takes the first slot without a device, which
    // forgets the name stored there, and starts with the default buttons.
    for (size_t d = 0; d < devices.size(); ++d) {
        if (placed[d]) continue;
        for (int slot = 0; slot < kJoystickSlots; ++slot) {
            if (gInput.joystickIdentity[slot]) continue;
            cJoystickSlot& joy = gSettings.joystickSlots[slot];
            joy = cJoystickSlot{};
            joy.name = devices[d].name;
            FitSettingText(joy.name, kMaxJoystickName);
            gInput.joystickIdentity[slot] = devices[d].identity;
            break;
        }
    }
}
