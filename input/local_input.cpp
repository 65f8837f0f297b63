/*
 * Turns the keyboard, mouse and joystick readings into one step's input record, using the key and
 * button choices in gSettings. BeginLocalInput marks in gLocalInput which slots play here,
 * ReadLocalInput then fills a record for those slots, and EndLocalInput clears the marks. The
 * slots run in a fixed order that the indexing relies on: the key sets, then the mouse, then the
 * joysticks.
 */
#include "input/local_input.h"

#include <algorithm>

#include "platform/platform.h"

cLocalInput gLocalInput;

namespace {

constexpr uint8_t kDownBit = 0x80;

// With participants at 5, binary 101, slots 0 and 2 play.
bool Plays(int slot) { return (gLocalInput.participants >> slot) & 1; }

uint8_t Bit(bool on, uint8_t bit) { return on ? bit : 0; }

void ReadKeySets(cInputRecord& record) {
    for (int set = 0; set < kKeySets; ++set) {
        if (!Plays(set)) continue;
        const cKeySet& keys = gSettings.keySets[set];
        uint8_t buttons = static_cast<uint8_t>(Bit(KeyHeld(keys.left), kInputLeft) | Bit(KeyHeld(keys.right), kInputRight) |
                                               Bit(KeyHeld(keys.up), kInputUp) | Bit(KeyHeld(keys.down), kInputDown) |
                                               Bit(KeyHeld(keys.fire), kInputFire));
        // The range check comes first because the stored key indexes a table. The double press is
        // used up here, so it asks for the jetpack in one step only; of two playing sets with the
        // same up key, the first gets it.
        if (keys.up >= 0 && keys.up < kKeyCount && gInput.doublePress[keys.up]) {
            buttons |= kInputJetpack;
            gInput.doublePress[keys.up] = 0;
        }
        record.participants[set].buttons = buttons;
    }
}

// Clamps before narrowing, so that a large motion is cut to the limit with its direction kept.
int16_t Motion(int counts) {
    return static_cast<int16_t>(std::clamp(counts, -kMostMouseMotion, kMostMouseMotion));
}

void ReadMouse(int32_t step, cParticipantInput& input) {
    platform::Mouse* mouse = gInput.mouse;
    if (!mouse) return;
    platform::MouseState reading;
    // A second failure leaves the input as ReadLocalInput has just cleared it: nothing held and no
    // motion.
    if (!mouse->ReadState(reading)) {
        mouse->Acquire();
        if (!mouse->ReadState(reading)) return;
    }
    // Reversed, primary is 1 and secondary 0; otherwise 0 and 1.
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
    // Every primary press is booked, even after one has doubled, so that the pending click stays
    // right: with none pending before, three quick presses in one reading give a double click and
    // leave the third pending.
    for (int i = 0; i < count; ++i)
        if (events[i].button == primaryButton && events[i].pressed)
            doubled |= BookPress(step, gLocalInput.clickStep, gLocalInput.clickPending);
    input.buttons = static_cast<uint8_t>(Bit(reading.buttons[primaryButton] & kDownBit, kInputPrimary) |
                                         Bit(reading.buttons[secondaryButton] & kDownBit, kInputSecondary) |
                                         Bit(doubled, kInputDoubleClick));
    input.dx = Motion(reading.dx);
    input.dy = Motion(reading.dy);
}

// An offset outside the button range reads as not held, and the check keeps the index below from
// going negative.
bool ButtonHeld(const platform::JoystickState& state, int offset) {
    if (offset < kFirstButtonOffset || offset > kLastButtonOffset) return false;
    return (state.buttons[static_cast<size_t>(offset - kFirstButtonOffset)] & kDownBit) != 0;
}

// The slot's reading of this step (ReadJoysticks) as its player's input.
void TakeJoystick(int slot, cParticipantInput& input) {
    const cJoystickReading& reading = gInput.joystickPort[static_cast<size_t>(slot)].reading;
    if (!reading.connected) {
        input.noDevice = true;
        return;
    }
    const platform::JoystickState& state = reading.state;
    const cJoystickSlot& pad = gSettings.joystickSlots[static_cast<size_t>(slot)];
    // An axis at exactly zero sets neither of its directions.
    input.buttons = static_cast<uint8_t>(Bit(state.x < 0, kInputLeft) | Bit(state.x > 0, kInputRight) |
                                         Bit(state.y < 0, kInputUp) | Bit(state.y > 0, kInputDown) |
                                         Bit(ButtonHeld(state, pad.fire), kInputFire) |
                                         Bit(ButtonHeld(state, pad.jetpack), kInputJetpack) |
                                         Bit(ButtonHeld(state, pad.mine), kInputMine));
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
    // The loop below only adds bits, so those of an earlier game have to be cleared first.
    EndLocalInput();
    std::vector<cParticipantSetup> participants = SelectedParticipants();
    for (const cParticipantSetup& p : participants)
        if (p.kind != eControllerKind::None)
            gLocalInput.participants = static_cast<uint8_t>(gLocalInput.participants | 1u << p.slot);
    TakePadMenuPresses();  // what was pressed before the game is no command in it
    return participants;
}

// clickStep may keep its old value, since BookPress looks at it only while a click is pending.
void EndLocalInput() {
    gLocalInput.participants = 0;
    gLocalInput.clickPending = false;
}

void ReadLocalInput(int32_t step, cInputRecord& record) {
    // Has to come first: the readers fill only the slots that play and may return early, which
    // leaves these defaults standing.
    record = cInputRecord{};
    // The keyboard is read once for every set: a failed reading leaves
    // every key up, which lets the characters stand.
    ReadKeyboard(step);
    ReadKeySets(record);
    if (Plays(kKeySets)) ReadMouse(step, record.participants[kKeySets]);
    // Every slot is read, played or not, so that the pads' menu buttons
    // count and a pad plugged in finds its slot.
    ReadJoysticks();
    for (int slot = 0; slot < kJoystickSlots; ++slot)
        if (Plays(kKeySets + 1 + slot)) TakeJoystick(slot, record.participants[kKeySets + 1 + slot]);
}
