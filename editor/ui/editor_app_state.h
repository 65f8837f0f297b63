#pragma once
// The state of the editor program that outlives its windows' single
// commands: the level the Quick Start dialog chose, whether the next new
// level is to be a random one, and how the world's state is written for a
// report. None is stored in the settings.

#include <string>

struct cEditorAppState {
    // Played by Play Level after a Quick Start choice, as NAME.kql in the
    // data folder.
    std::string quickStartLevel = "demo";
    // Set by New Random, consumed by the next new level.
    int randomLevelRequested = 0;
    // Writes the picture of the world's state to a file: given by the
    // program, for a network game that went out of step. None: no picture.
    void (*writeStateDump)(const std::string& path) = nullptr;
};
extern cEditorAppState gEditorApp;

void ResetEditorAppState();
