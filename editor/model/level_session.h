#pragma once
// The editor's session around whatever takes the world from it: Play From
// Here, Play Level (and the Quick Start's games) and a new display. One
// sequence for all of them: the level is set aside (in memory and in the
// autosave), ends, what comes in its place runs, and the level is loaded
// back and shown where the view stood. The window gives the steps that are
// its own (the displays, the game, the view); the sequence is the same
// whatever they are.

#include <functional>
#include <string>

#include "services/status.h"

class cAutosave;

struct cAsideSteps {
    // A new display around the level's absence: the editor's display and
    // the game's assets are closed once the level has ended, and this opens
    // the one to use instead (the full screen, or the window with a changed
    // option) with its assets. None: the display stays (Play From Here).
    std::function<void()> closeDisplay;
    std::function<void()> openOtherDisplay;
    // The game, given the text of the level set aside; it begins its own
    // world from whatever level it plays. None for a display change. A game
    // that cannot begin (its level cannot be read) gives the failure, which
    // is said in a warning once the level set aside is back.
    std::function<cStatus(const std::string& level)> play;
    // After a game on another display: that display closed and the
    // editor's opened again. None: the display opened instead stays.
    std::function<void()> openEditorDisplay;
    // The view where it stood: sideways at x, the level row S at the bottom.
    std::function<void(int x, int scroll)> restoreView;
    // Whether the view's sideways position comes back too (a display
    // change) or the view comes back at the left (after a game).
    bool keepSideways = false;
    int sideways = 0;
};

// Runs the sequence. False, with nothing changed, when the level could not
// be set aside (the warning has been shown).
bool RunWithLevelAside(cAutosave& autosave, const cAsideSteps& steps);
