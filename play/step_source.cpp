/*
 * Makes each step's record from this machine's input, joining it with the commands that keys and
 * pads gave since the last step.
 */
#include "play/step_source.h"

#include "input/devices.h"
#include "input/local_input.h"
#include "platform/input.h"
#include "play/game.h"
#include "services/play_state.h"

bool cLocalSource::Next(cInputRecord& record) {
    ReadLocalInput(gGame.step, record);
    // Key presses gather in commands_ between steps and are cleared once taken, so each reaches
    // one record only.
    record.commands = static_cast<uint8_t>(commands_ | PadCommands(TakePadMenuPresses(), gPlay.won != 0));
    commands_ = 0;
    return true;
}

uint8_t PadCommands(uint8_t pressed, bool won) {
    uint8_t commands = 0;
    if (pressed & platform::kPadStart) commands |= kCommandPause;
    if (pressed & platform::kPadSelect) commands |= kCommandEscape;
    // Once the game is won, Accept and Back leave it as well.
    if (won && (pressed & (platform::kPadAccept | platform::kPadBack))) commands |= kCommandEscape;
    return commands;
}

void cLocalSource::Key(int virtualKey, bool paused) {
    if (virtualKey == kKeyPause)
        commands_ |= kCommandPause;
    else if (virtualKey == kKeyEscape)
        commands_ |= kCommandEscape;
    else if (paused)
        commands_ |= kCommandResume;  // any other key ends a pause
}
