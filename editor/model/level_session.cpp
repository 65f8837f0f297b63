/*
 * Takes the current world down, runs the caller's steps in its place and loads the world back. The
 * view is restored only once the objects and the tint are there.
 */
#include "editor/model/level_session.h"

#include "display/surfaces.h"
#include "editor/model/level_aside.h"
#include "editor/model/reachability_tint.h"
#include "play/play_mode.h"
#include "services/report.h"

bool RunWithLevelAside(cAutosave& autosave, const cAsideSteps& steps) {
    const int scroll = gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0;
    const int sideways = steps.keepSideways ? steps.sideways : 0;
    cLevelAside aside(autosave);
    if (!aside.Take()) return false;
    // Without another display the level keeps running into the play step, and the EndLevel after
    // it is the first; with one, it ends before its display closes.
    const bool otherDisplay = static_cast<bool>(steps.openOtherDisplay);
    cStatus game;
    if (otherDisplay) {
        EndLevel();
        if (steps.closeDisplay) steps.closeDisplay();
        steps.openOtherDisplay();
        StartLevel();
    }
    if (steps.play) game = steps.play(aside.Text());
    EndLevel();
    if (otherDisplay && steps.openEditorDisplay) {
        if (steps.closeDisplay) steps.closeDisplay();
        steps.openEditorDisplay();
    }
    StartLevel();
    aside.Restore();
    gReachabilityTint.Refresh();
    if (steps.restoreView) steps.restoreView(sideways, scroll);
    if (!game) ReportWarning("%s", game.Message().c_str());
    return true;
}
