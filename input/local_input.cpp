#include "input/local_input.h"

#include <algorithm>

#include "platform/platform.h"
#include "services/report.h"

cLocalInput gLocalInput;

namespace {

constexpr uint8_t kDownBit = 0x80;

bool Plays(int slot) { return (gLocalInput.participants >> slot) & 1; }

uint8_t Bit(bool on, uint8_t bit) { return on ? bit : 0; }

void ReadKeySets(cInputRecord& record) {
    for (int set = 0; set < kKeySets; ++set) {
        if (!Plays(set)) continue;
        const cKeySet& keys = gSettings.keySets[set];
        uint8_t buttons = static_cast<uint8_t>(Bit(KeyHeld(keys.left), kInputLeft) | Bit(KeyHeld(keys.right), kInputRight) |
                                               Bit(KeyHeld(keys.up), kInputUp) | Bit(KeyHeld(keys.down), kInputDown) |
                                               Bit(KeyHeld(keys.fire), kInputFire));
        if (keys.up >= 0 && keys.up < kKeyCount && gInput.doublePress[keys.up]) {
            buttons |= kInputJetpack;
            gInput.doublePress[keys.up] = 0;
        }
        record.participants[set].buttons = buttons;
    }
}

int16_t Motion(int counts) {
    return static_cast<int16_t>(std::clamp(counts, -kMostMouseMotion, kMostMouseMotion));
}

void ReadMouse(int32_t step, cParticipantInput& input) {
    platform::Mouse* mouse = gInput.mouse;
    if (!mouse) return;
    platform::MouseState reading;
    if (!mouse->ReadState(reading)) {
        mouse->Acquire();
        if (!mouse->ReadState(reading)) return;
    }
    const int primaryButton = gSettings.mouseReverse ? 1 : 0;
    const int secondaryButton = 1 - primaryButton;
    platform::MouseButtonEvent events[kKeyEventBuffer];
    int count = mouse->ReadEvents(events, kKeyEventBuffer);
    if (count < 0) {
        mouse->Acquire();
        count = mouse->ReadEvents(events, kKeyEventBuffer);
    }
    bool doubled = false;
    if (count < 0) {
        gLocalInput.clickPending = false;  // what was clicked is lost
        count = 0;
    }
    for (int i = 0; i < count; ++i)
        if (events[i].button == primaryButton && events[i].pressed)
            doubled |= BookPress(step, gLocalInput.clickStep, gLocalInput.clickPending);
    input.buttons = static_cast<uint8_t>(Bit(reading.buttons[primaryButton] & kDownBit, kInputPrimary) |
                                         Bit(reading.buttons[secondaryButton] & kDownBit, kInputSecondary) |
                                         Bit(doubled, kInputDoubleClick));
    input.dx = Motion(reading.dx);
    input.dy = Motion(reading.dy);
}

bool ButtonHeld(const platform::JoystickState& state, int offset) {
    if (offset < kFirstButtonOffset || offset > kLastButtonOffset) return false;
    return (state.buttons[static_cast<size_t>(offset - kFirstButtonOffset)] & kDownBit) != 0;
}

// With the retry rule: a pad that cannot be read is opened again and read
// once more, which finds a pad unplugged and plugged in again.
bool ReadPad(int slot, platform::JoystickState& state) {
    platform::Joysticks* joysticks = platform::gMachine.joysticks;
    int& handle = gLocalInput.joystick[slot];
    if (!joysticks) return false;
    if (handle >= 0 && joysticks->Read(handle, state)) return true;
    if (handle >= 0) joysticks->Close(handle);
    handle = joysticks->Open(gLocalInput.identity[slot]);
    return handle >= 0 && joysticks->Read(handle, state);
}

void ReadJoystick(int slot, cParticipantInput& input) {
    platform::JoystickState state;
    if (!ReadPad(slot, state)) return;
    const cJoystickSlot& pad = gSettings.joystickSlots[slot];
    input.buttons = static_cast<uint8_t>(Bit(state.x < 0, kInputLeft) | Bit(state.x > 0, kInputRight) |
                                         Bit(state.y < 0, kInputUp) | Bit(state.y > 0, kInputDown) |
                                         Bit(ButtonHeld(state, pad.fire), kInputFire) |
                                         Bit(ButtonHeld(state, pad.jetpack), kInputJetpack) |
                                         Bit(ButtonHeld(state, pad.mine), kInputMine));
}

// A pad found at start-up for the slot, opened; none when it is not there
// or will not open.
bool OpenPad(int slot) {
    platform::Joysticks* joysticks = platform::gMachine.joysticks;
    if (!gInput.joystickIdentity[slot] || !joysticks) return false;
    gLocalInput.identity[slot] = *gInput.joystickIdentity[slot];
    gLocalInput.joystick[slot] = joysticks->Open(gLocalInput.identity[slot]);
    if (gLocalInput.joystick[slot] >= 0) return true;
    // A pad that is there but will not open (taken by another program, no
    // permission for its device file, unplugged since start-up) leaves its
    // player standing still, like a slot without a pad. The game goes on
    // for the others; the person is told once which pad it is.
    if (!gInput.openFailureTold[slot]) {
        gInput.openFailureTold[slot] = true;
        ReportWarning("Joystick %d (%s) cannot be opened; its player will stand still.", slot + 1,
                      gSettings.joystickSlots[slot].name.c_str());
    }
    return false;
}

}  // namespace

void ResetLocalInput() { gLocalInput = cLocalInput{}; }

bool KeyHeld(int key) { return key >= 0 && key < kKeyCount && (gInput.keyState[key] & kDownBit) != 0; }

std::vector<cParticipantSetup> SelectedParticipants() {
    std::vector<cParticipantSetup> participants;
    for (int slot = 0; slot < kParticipants; ++slot) {
        if (!gSettings.playerSelected[slot]) continue;
        cParticipantSetup p;
        p.slot = slot;
        p.kind = ControllerKindOfSlot(slot);
        p.name = gSettings.playerNames[slot];
        FitSettingText(p.name, kMaxPlayerName);
        participants.push_back(std::move(p));
    }
    return participants;
}

std::vector<cParticipantSetup> BeginLocalInput() {
    EndLocalInput();
    std::vector<cParticipantSetup> participants = SelectedParticipants();
    for (cParticipantSetup& p : participants) {
        if (p.kind == eControllerKind::Joystick && !OpenPad(p.slot - kKeySets - 1)) p.kind = eControllerKind::None;
        if (p.kind != eControllerKind::None)
            gLocalInput.participants = static_cast<uint8_t>(gLocalInput.participants | 1u << p.slot);
    }
    return participants;
}

void EndLocalInput() {
    platform::Joysticks* joysticks = platform::gMachine.joysticks;
    for (int& handle : gLocalInput.joystick) {
        if (handle >= 0 && joysticks) joysticks->Close(handle);
        handle = -1;
    }
    gLocalInput.participants = 0;
    gLocalInput.clickPending = false;
}

void ReadLocalInput(int32_t step, cInputRecord& record) {
    record = cInputRecord{};
    // The keyboard is read once for every set: a failed reading leaves
    // every key up, which lets the characters stand.
    ReadKeyboard(step);
    ReadKeySets(record);
    if (Plays(kKeySets)) ReadMouse(step, record.participants[kKeySets]);
    for (int slot = 0; slot < kJoystickSlots; ++slot)
        if (Plays(kKeySets + 1 + slot)) ReadJoystick(slot, record.participants[kKeySets + 1 + slot]);
}
