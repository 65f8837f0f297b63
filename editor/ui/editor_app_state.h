#pragma once
// The state of the editor program that outlives its windows' single
// commands: the level the Quick Start dialog chose, and whether the next
// new level is to be a random one. Neither is stored in the settings.

#include <string>

struct cEditorAppState {
    // Played by Play Level after a Quick Start choice, as NAME.kql in the
    // data folder.
    std::string quickStartLevel = "demo";
    // Set by New Random, consumed by the next new level.
    int randomLevelRequested = 0;
};
extern cEditorAppState gEditorApp;

void ResetEditorAppState();
