// A busy frame of play with the game's own pictures: eight players flying up
// with their jetpacks, about a hundred bullets and fifty effects in the air,
// some three hundred placed objects near the view and the camera rising
// after the players. One iteration is one frame: the camera, the world
// update and the frame render.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/random.h"
#include "display/camera.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/surfaces.h"
#include "levels/level_file.h"
#include "platform/headless/headless.h"
#include "play/game_clock.h"
#include "play/play_mode.h"
#include "play/play_state.h"
#include "play/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "world/bullet.h"
#include "world/effect.h"
#include "world/player.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPlayers = 8;
constexpr int kBullets = 100;
constexpr int kEffects = 50;
// Placed objects per 500 rows, over the whole shaft: about 300 of them
// overlap the 480 rows of the view wherever it is.
constexpr int kObjectsPer500Rows = 300;
constexpr int kShaftHeight = 20000;

cController* NoController(int) { return nullptr; }

// Letters one pixel wide: the names and numbers need pictures, not a face.
class BlockLetters : public platform::TextRaster {
public:
    int CreateFont(const platform::FontRequest& request) override { return request.height; }
    void DeleteFont(int) override {}
    bool Measure(int font, std::string_view text, int& width, int& height) override {
        width = static_cast<int>(text.size()) * font / 2;
        height = font;
        return true;
    }
    bool Render(int font, std::string_view text, platform::TextCoverage& out) override {
        Measure(font, text, out.width, out.height);
        out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 1);
        return true;
    }
};

// Scenery, platforms and ladders of the shipped definitions, evenly spread.
void WriteBusyLevel(const fs::path& path) {
    const char* kinds[] = {"TYPE=GAME SCENERY 1;NAME=PIPE;",  "TYPE=GAME SCENERY 1;NAME=CABLES;",
                           "TYPE=GAME SCENERY 2;NAME=CHAIN;", "TYPE=GAME SCENERY 2;NAME=WEED;",
                           "TYPE=GAME SCENERY 3;NAME=LAMP;",  "TYPE=STRUCTURE;NAME=CATWALK 96;",
                           "TYPE=STRUCTURE;NAME=GIRDER 80;",  "TYPE=STAIRS;NAME=LADDER;"};
    std::ofstream out(path);
    out << "TYPE=KROMBIT LEVEL;VERSION=3;\n";
    const int count = kShaftHeight / 500 * kObjectsPer500Rows;
    for (int i = 0; i < count; ++i)
        out << kinds[i % 8] << "X=" << 40 + i * 97 % 480 << ";Y=" << i * kShaftHeight / count << ";\n";
}

int CountBullets() {
    int n = 0;
    for (cList* node = gLists.hazard; node; node = node->Next())
        n += static_cast<cGameObject*>(node)->type == gAssets.bullet;
    return n;
}

int Count(const cList* first) {
    int n = 0;
    for (; first; first = first->Next()) ++n;
    return n;
}

int CountActive() {
    return Count(gLists.scenery1) + Count(gLists.scenery2) + Count(gLists.scenery3) + Count(gLists.structure) +
           Count(gLists.stairs);
}

struct cBusyGame {
    platform::HeadlessMachine machine;
    BlockLetters letters;
    fs::path folder;

    cBusyGame() {
        machine.messages.echoToStderr = true;
        machine.Install();
        ResetSettings();
        ResetPlayState();
        ResetPlayers();
        ResetCamera();
        ResetSound();
        ResetMusic();
        ResetDisplay();
        kq::ResetRandom();
        ResetFonts();
        gFonts.raster = &letters;
        CreateFonts();
        char pattern[] = "/tmp/kqbench-XXXXXX";
        folder = mkdtemp(pattern);
        for (const char* item : {"WATER.KQS", "KROMBIT.PAL", "Bmp", "Wav"})
            fs::copy(fs::path(KQ_DATA_DIR) / item, folder / item, fs::copy_options::recursive);
        WriteBusyLevel(folder / "busy.kql");
        fs::current_path(folder);
        gPlay.windowed = 0;
        gPlay.notPlaying = 0;
        OpenFullScreenDisplay();
        LoadGameAssets();
        StartLevel();
        LoadLevelFile("busy.kql", 0);
        for (int i = 0; i < kPlayers; ++i) gSettings.playerSelected[i] = true;
        gPlayers.createController = NoController;
        CreatePlayers();
        cList::DeleteAll(gLists.bubble);  // out of the entry bubbles at once
        int slot = 0;
        for (cList* node = gLists.player; node; node = node->Next(), ++slot) {
            auto* p = static_cast<cPlayer*>(node);
            p->SetPosition(50 + slot * 62, 150 + slot % 3 * 40);
            p->previousY = p->y;
            p->jetpackFuel = 1 << 30;
            p->JetpackOn();
        }
        ResumeClock();
        RenderFrame();
    }
    ~cBusyGame() {
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        DeleteFonts();
        ResetFonts();
        ResetPlayers();
        fs::current_path("/");
        fs::remove_all(folder);
        platform::gMachine = platform::Machine{};
    }

    // What the players' controllers and the shooting would have done.
    void Steer(int step) {
        cList* firstPlayer = gLists.player;
        for (cList* node = firstPlayer; node; node = node->Next()) {
            auto* p = static_cast<cPlayer*>(node);
            if (!p->jetpackOn && !p->IsStunned() && !p->capturedBy && !p->dead) p->JetpackOn();
            if (p->jetpackOn) p->FlyUp();
        }
        const int water = gSurfaces.playField->ScrollPosition();
        for (int n = CountBullets(); n < kBullets; ++n) {
            const int row = water + 20 + (step * 7 + n * 37) % 440;
            const bool right = (step + n) % 2 == 0;
            new cBullet(right ? 30 : 530, row, cFixed(right ? 0 : 128), static_cast<cPlayer*>(firstPlayer));
        }
        for (int n = Count(gLists.effect); n < kEffects; ++n)
            new cEffect(40 + (step * 13 + n * 53) % 480, water + 20 + (step * 11 + n * 29) % 440, gAssets.bullet,
                        n % 2 ? "EXPLODE" : "TRAIL", 0);
    }
};

void BM_BusyFrame(benchmark::State& state) {
    cBusyGame game;
    int step = 0;
    double bullets = 0, effects = 0, placed = 0, players = 0;
    const int startScroll = gSurfaces.playField->ScrollPosition();
    for (auto _ : state) {
        ++step;
        game.machine.clock.Advance(16);
        game.Steer(step);
        UpdateCamera();
        UpdateWorld();
        RenderFrame();
        bullets += CountBullets();
        effects += Count(gLists.effect);
        placed += CountActive();
        players += Count(gLists.player);
    }
    const double frames = static_cast<double>(step);
    state.counters["bullets"] = bullets / frames;
    state.counters["effects"] = effects / frames;
    state.counters["placed_near_view"] = placed / frames;
    state.counters["players"] = players / frames;
    state.counters["rise_px"] = gSurfaces.playField->ScrollPosition() - startScroll;
}
// A fixed run of 2000 frames: half a minute of play, the view rising about
// 2500 rows, far from the top where the game would be won.
BENCHMARK(BM_BusyFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
