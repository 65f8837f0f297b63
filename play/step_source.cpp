#include "play/step_source.h"

#include "input/local_input.h"
#include "play/game.h"

bool cLocalSource::Next(cInputRecord& record) {
    ReadLocalInput(gGame.step, record);
    record.commands = commands_;
    commands_ = 0;
    return true;
}

void cLocalSource::Key(int virtualKey, bool paused) {
    if (virtualKey == kKeyPause)
        commands_ |= kCommandPause;
    else if (virtualKey == kKeyEscape)
        commands_ |= kCommandEscape;
    else if (paused)
        commands_ |= kCommandResume;  // any other key ends a pause
}
