/*
 * Sets up a whole game in a temporary folder and steps it frame by frame. The base constructor
 * opens sound, display and assets and loads the level; the derived constructors then add players
 * and render once. Each frame raises step, lets Steer() act and then moves the camera and the
 * world. The places of new bullets and effects are worked out from step and the scroll position,
 * without random numbers. The destructor ends the game before it removes the folder.
 */
#include "tests/support/play_scenes.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/random.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/surfaces.h"
#include "input/local_input.h"
#include "levels/level_file.h"
#include "play/play_mode.h"
#include "play/play_reset.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "world/bullet.h"
#include "world/camera.h"
#include "world/effect.h"
#include "world/player.h"
#include "world/quorvane.h"
#include "world/update_world.h"

namespace fs = std::filesystem;

namespace {

// Placed objects per 500 rows, over the whole shaft: about 300 of them
// overlap the 480 rows of the view wherever it is.
constexpr int kObjectsPer500Rows = 300;
constexpr int kShaftHeight = 20000;

// Scenery, platforms and ladders of the shipped definitions, evenly spread.
std::string BusyLevel() {
    const char* kinds[] = {"TYPE=GAME SCENERY 1;NAME=PIPE;",  "TYPE=GAME SCENERY 1;NAME=CABLES;",
                           "TYPE=GAME SCENERY 2;NAME=CHAIN;", "TYPE=GAME SCENERY 2;NAME=WEED;",
                           "TYPE=GAME SCENERY 3;NAME=LAMP;",  "TYPE=STRUCTURE;NAME=CATWALK 96;",
                           "TYPE=STRUCTURE;NAME=GIRDER 80;",  "TYPE=STAIRS;NAME=LADDER;"};
    std::ostringstream out;
    out << "TYPE=KROMBIT LEVEL;VERSION=3;\n";
    // 20000 / 500 * 300 gives 12000 records. Record 5, for instance, is a catwalk at X 40 + 485 %
    // 480 = 45 and Y 5 * 20000 / 12000 = 8; X stays within 40 to 519.
    const int count = kShaftHeight / 500 * kObjectsPer500Rows;
    for (int i = 0; i < count; ++i)
        out << kinds[i % 8] << "X=" << 40 + i * 97 % 480 << ";Y=" << i * kShaftHeight / count << ";\n";
    return out.str();
}

// The demo level with each of its object records there `copies` times, in
// the file's order; the level as it is for one.
std::string RepeatedDemo(const fs::path& dataFolder, int copies) {
    // Empty text makes cPlayScene play the copied demo.kql as it is.
    if (copies <= 1) return {};
    std::ifstream in(dataFolder / "demo.kql");
    std::string line, header, records;
    while (std::getline(in, line)) {
        // The header is kept apart so that it goes in once, ahead of the copies; blank lines are
        // dropped.
        if (line.rfind("TYPE=KROMBIT LEVEL", 0) == 0) header += line + "\n";
        else if (!line.empty()) records += line + "\n";
    }
    std::string level = header;
    for (int i = 0; i < copies; ++i) level += records;
    return level;
}

// Compares the type of each hazard, since the list is not for bullets alone.
int CountBullets() {
    int n = 0;
    for (cList* node = gLists.hazard; node; node = node->Next())
        n += static_cast<cGameObject*>(node)->type == gAssets.bullet;
    return n;
}

}  // namespace

int CountObjects(const cList* first) {
    int n = 0;
    for (; first; first = first->Next()) ++n;
    return n;
}

cPlayScene::cPlayScene(const fs::path& dataFolder, const char* level, std::string_view levelText) {
    machine.messages.echoToStderr = true;
    machine.Install();
    ResetPlayFloor();
    gFonts.raster = textRaster ? textRaster : &letters_;
    CreateFonts();
    char pattern[] = "/tmp/kqscene-XXXXXX";
    folder_ = mkdtemp(pattern);
    // An item the data folder lacks is passed over, which lets a generated level's name stand in
    // the list too.
    for (const char* item : {"WATER.KQS", "KROMBIT.PAL", "Bmp", "Wav", level})
        if (fs::exists(dataFolder / item)) fs::copy(dataFolder / item, folder_ / item, fs::copy_options::recursive);
    // levelText may view a temporary string made by the calling constructor, so it is written out
    // here and not kept.
    if (!levelText.empty()) {
        std::ofstream out(folder_ / level);
        out << levelText;
    }
    // The level is loaded by its bare name, so the copy must be the working folder by then.
    fs::current_path(folder_);
    CreateSoundDevice();
    EndOnFailure(OpenSoundDevice());
    gPlay.windowed = 0;
    EndOnFailure(OpenFullScreenDisplay());
    EndOnFailure(LoadGameAssets());
    StartLevel();
    // The level is loaded before play starts, as the play loop has it, so
    // that the objects above the view wait there instead of falling.
    EndOnFailure(LoadLevelFile(level, 0));
    gPlay.notPlaying = 0;
    CreateQuorvane();
}

cPlayScene::~cPlayScene() {
    EndLevel();
    FreeGameAssets();
    CloseDisplay();
    CloseSoundDevice();
    DeleteFonts();
    ResetPlayFloor();
    fs::current_path("/");
    fs::remove_all(folder_);
    platform::gMachine = platform::Machine{};
}

void cPlayScene::Frame() {
    UpdateOnly();
    RenderFrame();
}

void cPlayScene::UpdateOnly() {
    // Raised before Steer(), so the first frame works with step 1.
    ++step;
    StepClock();
    Steer();
    PlayAmbience();
    UpdateCamera();
    UpdateWorld();
}

cBusyScene::cBusyScene(const fs::path& dataFolder) : cBusyScene(dataFolder, "busy.kql", BusyLevel(), kPlayers) {}

cBusyScene::cBusyScene(const fs::path& dataFolder, int players, int copies)
    : cBusyScene(dataFolder, copies > 1 ? "repeated.kql" : "demo.kql", RepeatedDemo(dataFolder, copies), players) {}

cBusyScene::cBusyScene(const fs::path& dataFolder, const char* level, std::string_view levelText, int players)
    : cPlayScene(dataFolder, level, levelText) {
    // Chooses the first `players` slots and clears the rest before SelectedParticipants() is
    // asked.
    for (size_t i = 0; i < gSettings.playerSelected.size(); ++i) gSettings.playerSelected[i] = static_cast<int>(i) < players;
    cGameSetup setup;
    setup.participants = SelectedParticipants();
    CreatePlayers(setup);
    cList::DeleteAll(gLists.bubble);  // out of the entry bubbles at once
    int slot = 0;
    for (cList* node = gLists.player; node; node = node->Next(), ++slot) {
        auto* p = static_cast<cPlayer*>(node);
        // Slots stand 62 apart at three staggered heights: slot 7 gets X 50 + 434 = 484 and Y 150
        // + 40 = 190.
        p->SetPosition(50 + slot * 62, 150 + slot % 3 * 40);
        // Being put in place must not look like a vertical move.
        p->previousY = p->y;
        p->jetpackFuel = 1 << 30;
        p->JetpackOn();
    }
    ResumeClock();
    RenderFrame();
}

void cBusyScene::Steer() {
    cList* firstPlayer = gLists.player;
    for (cList* node = firstPlayer; node; node = node->Next()) {
        auto* p = static_cast<cPlayer*>(node);
        if (!p->jetpackOn && !p->IsStunned() && !p->capturedBy && !p->dead) p->JetpackOn();
        if (p->jetpackOn) p->FlyUp();
    }
    const int water = gSurfaces.playField->ScrollPosition();
    // Counts on from the bullets still in flight, so only the missing ones are made. At step 1, n
    // = 1 starts at X 30 with angle 0, 20 + 44 = 64 rows above the scroll position, and n = 2 at X
    // 530 with angle 128.
    for (int n = CountBullets(); n < kBullets; ++n) {
        const int row = water + 20 + (step * 7 + n * 37) % 440;
        const bool right = (step + n) % 2 == 0;
        new cBullet(right ? 30 : 530, row, cFixed(right ? 0 : 128), static_cast<cPlayer*>(firstPlayer));
    }
    // Topped up in the same way; odd n gives an explosion, even n a trail.
    for (int n = CountObjects(gLists.effect); n < kEffects; ++n)
        new cEffect(40 + (step * 13 + n * 53) % 480, water + 20 + (step * 11 + n * 29) % 440, gAssets.bullet,
                    n % 2 ? "EXPLODE" : "TRAIL", 0);
    // Comes on top of kEffects. At step 40 it appears at X 100 + 1240 % 360 = 260, and 100 + 680 %
    // 280 = 220 rows up.
    if (step % kExplosionEvery == 0)
        new cEffect(100 + step * 31 % 360, water + 100 + step * 17 % 280, gAssets.rocket, "EXPLODE", 0);
}

cQuietScene::cQuietScene(const fs::path& dataFolder, int copies)
    : cPlayScene(dataFolder, copies > 1 ? "repeated.kql" : "demo.kql", RepeatedDemo(dataFolder, copies)) {
    cGameSetup setup;
    setup.participants = SelectedParticipants();
    CreatePlayers(setup);
    ResumeClock();
    RenderFrame();
    // Steer() does nothing in this scene, so these frames only let the game settle; step is 400
    // when the constructor returns.
    for (int i = 0; i < 400; ++i) Frame();
}
