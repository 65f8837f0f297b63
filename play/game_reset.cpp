/*
 * Tears the game down in order of dependence, then overwrites the remaining global records with
 * fresh values. Objects go first, then the editor, level and asset state, and the display, input
 * and play records after them. A new global record needs its own line here, or its value carries
 * over into the next run.
 */
#include "play/game_reset.h"

#include "assets/files.h"
#include "assets/images.h"
#include "assets/output_folder.h"
#include "core/positionable.h"
#include "core/random.h"
#include "defs/properties.h"
#include "defs/type_table.h"
#include "display/camera.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/primitives.h"
#include "display/screenshot.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "levels/occupied.h"
#include "levels/random_level.h"
#include "play/editor_hooks.h"
#include "play/game_assets.h"
#include "play/game_clock.h"
#include "play/play_mode.h"
#include "play/play_state.h"
#include "play/scores.h"
#include "play/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "world/bubble.h"
#include "world/movable.h"
#include "world/player.h"

void ResetGameState() {
    // What the lists own goes first: destructors still read definitions,
    // pictures and surfaces.
    DeleteAllObjects();
    // DeleteAllObjects does not name the controller list, so it is emptied here.
    cList::DeleteAll(gLists.controller);
    ResetCollisionIndexes();
    ResetEditorHooks();
    ResetLevelFile();
    ResetOccupied();
    ResetRandomLevelProperties();
    FreeGameAssets();
    gSurfaces = cSurfaces{};  // any a caller lent the game are its own
    ResetWaitingLists();
    ResetDefinitions();
    ResetImages();
    FreeDataObjects();
    ResetSound();
    ResetMusic();
    ResetDisplay();
    ResetFonts();
    ResetPrimitives();
    ResetScreenshots();
    gOutputFolder = cOutputFolder{};
    ResetPositionables();
    ResetCamera();
    ResetInputDevices();
    ResetPlayers();
    gBubbleSpawner = cBubbleSpawner{};
    gScores = cScores{};
    // Forgetting the composed buffer makes the next ComposeFrame draw everything, even if a new
    // back buffer lands at the same address.
    gRender = cRenderState{};
    gPlayMode = cPlayMode{};
    ResetPlayState();
    ResetSettings();
    ResetGameClock();
    kq::ResetRandom();
}
