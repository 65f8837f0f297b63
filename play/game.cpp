/*
 * Starts a game from a setup and advances it one input record at a time. BeginGame reads the
 * level, clears the world, applies the options and random seeds, and places the objects; RunStep
 * then applies a record's commands and moves the clock, ambience, camera and world in that order.
 * Progress is kept in gGame, while gPlay says whether play is on and whether it is won.
 */
#include "play/game.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/random.h"
#include "input/local_input.h"
#include "levels/level_file.h"
#include "play/play_mode.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "world/bubble.h"
#include "world/camera.h"
#include "world/player.h"
#include "world/quorvane.h"
#include "world/type_table.h"
#include "world/update_world.h"
#include "world/weapon.h"

cGame gGame;

void ResetGame() { gGame = cGame{}; }

uint8_t GameOptionsOfSettings() {
    return static_cast<uint8_t>((gSettings.noArmor ? kOptionNoArmor : 0) |
                                (gSettings.lowDetailLevel ? kOptionLowDetail : 0) |
                                (gSettings.noParallax ? kOptionNoParallax : 0) |
                                (gSettings.risingWater ? kOptionRisingWater : 0));
}

// All four settings are overwritten: a clear bit turns its setting off.
void ApplyGameOptions(uint8_t options) {
    gSettings.noArmor = options & kOptionNoArmor;
    gSettings.lowDetailLevel = options & kOptionLowDetail;
    gSettings.noParallax = options & kOptionNoParallax;
    gSettings.risingWater = options & kOptionRisingWater;
}

cGameSetup LocalGameSetup(std::string levelText, uint32_t seed, int32_t startScroll) {
    cGameSetup setup;
    setup.level = std::move(levelText);
    setup.seed = seed;
    setup.startScroll = std::clamp(startScroll, 0, kMostStartScroll);
    setup.options = GameOptionsOfSettings();
    setup.participants = BeginLocalInput();
    return setup;
}

std::string LevelNameOf(const std::string& path) {
    // "levels/a.b.kql" gives "a.b"; a leading dot is kept, so ".kql" stays whole.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

uint32_t NextGameSeed(std::optional<uint32_t> fixedSeed) {
    if (fixedSeed) return *fixedSeed;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // The high half is folded into the low one before the cut to 32 bits, so that the upper bits
    // still affect the seed.
    return static_cast<uint32_t>(micros ^ (micros >> 32));
}

cStatus BeginGame(const cGameSetup& setup, const std::string& levelName) {
    // The level is read whole before anything of the world goes; a parse
    // error names it as the level file it was, NAME.kql.
    cLevelRecords level;
    // Empty text skips the read; a failed read returns before gGame or the world is touched.
    if (!setup.level.empty())
        if (cStatus read = level.ReadText(setup.level, (levelName + ".kql").c_str(), 0); !read) return read;
    // RestartGame passes gGame.setup itself, which needs no copy onto itself.
    if (&setup != &gGame.setup) gGame.setup = setup;
    gGame.levelName = levelName;
    gGame.step = 0;
    gGame.winStep = -1;
    gPlay.notPlaying = 1;  // the level loads as the editor would load it
    DeleteAllObjects();
    StartLevel();
    ApplyGameOptions(gGame.setup.options);
    // Seeded before Place, so that any draws from this generator while objects are placed repeat
    // with the same setup.
    kq::srand(gGame.setup.seed);
    gSound.ambienceRandom.seed = gGame.setup.seed;
    gBubbleSpawner = cBubbleSpawner{};
    gHitSearch = cHitSearch{};
    gStepInput = cInputRecord{};
    level.Place();
    if (gGame.setup.startScroll > 0) SetScroll(cFixed(gGame.setup.startScroll));
    gCamera.lastTick = ReadTicks();
    gPlay.notPlaying = 0;
    DeleteAllHandles();
    CreateQuorvane();
    CreatePlayers(gGame.setup);
    return {};
}

void RestartGame() {
    // The game began from this setup once: its level reads again.
    EndOnFailure(BeginGame(gGame.setup, gGame.levelName));
    ResumeClock();
}

bool RunStep(const cInputRecord& record) {
    gStepInput = FitInputToSetup(gGame.setup, record);
    // The step is counted even when the clock is paused and false is returned.
    ++gGame.step;
    const uint8_t commands = gStepInput.commands;
    if (commands & kCommandPause) TogglePause();
    if (commands & kCommandResume) ResumeClock();
    // The rest of this step still runs unless the clock is paused.
    if (commands & kCommandEscape) gPlay.notPlaying = 1;
    if (gGameClock.paused) return false;
    StepClock();
    PlayAmbience();
    UpdateCamera();
    UpdateWorld();
    if (gPlay.won) {
        // BeginGame set winStep to -1, so only the first winning step is recorded, even if won
        // stays set afterwards.
        if (gGame.winStep < 0) gGame.winStep = gGame.step;
        // The players and their panels leave in the step the game is won.
        cList::DeleteAll(gLists.bubble);
        cList::DeleteAll(gLists.player);
        cList::DeleteAll(gLists.score);
    }
    return true;
}
