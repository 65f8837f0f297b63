/*
 * Returns process-wide state to its start values by running the modules' own resets in turn, the
 * core floor's last.
 */
#include "services/services_reset.h"

#include "core/core_reset.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "services/input_record.h"
#include "services/play_state.h"
#include "services/settings.h"

void ResetServicesFloor() {
    ResetEditorHooks();
    ResetPlayState();
    ResetSettings();
    ResetGameClock();
    ResetStepInput();
    ResetCoreFloor();
}
