#pragma once
// The machine the game runs on, as a set of seams. The application fills
// them with the real implementations, tests and the headless program with
// the headless ones. Game code reaches the machine only through here.

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/settings_store.h"
#include "platform/sound.h"

namespace platform {

struct Machine {
    Clock* clock = nullptr;
    Display* display = nullptr;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Joysticks* joysticks = nullptr;
    MessageQueue* messageQueue = nullptr;
    SoundDevice* sound = nullptr;  // none: the game runs silent
    Music* music = nullptr;
    Messages* messages = nullptr;
    SettingsStore* settings = nullptr;
};

// The seams in use; every member set before the game starts.
extern Machine gMachine;

}  // namespace platform
