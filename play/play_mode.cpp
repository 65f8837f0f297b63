/*
 * Runs a game and draws it. PlayLocalGame and PlayGame begin a game and hand it to RunGame, which
 * on each pass takes messages, serves a seek, runs the steps the pacer finds due on the source's
 * records, and draws one frame if the world moved. ComposeFrame builds that frame from the
 * surfaces' kept pictures, redoing only dirty tiles where it can, and PresentFrame shows it.
 * gRender carries what the last frame left in the back buffer over to the next, so code that draws
 * there outside ComposeFrame has to clear gRender.composed. OpenPlayDisplay comes before play and
 * Shutdown after it.
 */
#include "play/play_mode.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "assets/images.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/screenshot.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "input/local_input.h"
#include "levels/level_file.h"
#include "objects/animatable.h"
#include "platform/platform.h"
#include "play/debug_outlines.h"
#include "play/game.h"
#include "play/rumble.h"
#include "play/step_pacer.h"
#include "play/step_source.h"
#include "replay/data_digest.h"
#include "replay/replay_folder.h"
#include "replay/replay_writer.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "world/bubble.h"
#include "world/camera.h"
#include "world/player.h"
#include "world/quorvane.h"
#include "world/scores.h"
#include "world/type_table.h"
#include "world/update_world.h"

cPlayMode gPlayMode;
cRenderState gRender;

namespace {

// Brings a surface's kept picture up to date; true when it repainted
// anything, which changes the frame. scrolled is set when its picture moved.
bool RefreshSurface(cSurface* surface, bool& scrolled) {
    scrolled |= surface->ScrollContents();
    const bool changed = surface->AnyDirty();
    surface->Draw();
    return changed;
}

// When no surface scrolled, the back buffer differs from the last frame only
// in the tiles repainted: only those are composed again, layer by layer.
void ComposeDirtyTiles(platform::Surface8& back, bool drawBackground, bool drawPlayField) {
    const uint8_t transparent = gDisplay.transparent;
    if (!gSettings.noParallax) {
        // Each layer takes over the other's dirty tiles, because a tile repainted in one has to be
        // composed from both.
        gSurfaces.background->MarkDirtyTilesOf(*gSurfaces.playField);
        gSurfaces.playField->MarkDirtyTilesOf(*gSurfaces.background);
        if (drawBackground && drawPlayField)
            gSurfaces.playField->CopyDirtyTilesOverToBackBuffer(back, *gSurfaces.background, transparent);
        else if (drawBackground)
            gSurfaces.background->CopyDirtyTilesToBackBuffer(back, transparent);
        else
            gSurfaces.background->FillDirtyScreenTiles(back, 0);
    }
    if (drawPlayField && (gSettings.noParallax || !drawBackground))
        gSurfaces.playField->CopyDirtyTilesToBackBuffer(back, transparent);
    gSurfaces.left->CopyDirtyTilesToBackBuffer(back, transparent);
    gSurfaces.right->CopyDirtyTilesToBackBuffer(back, transparent);
}

void DrawDistortions(cList* first) {
    for (cList* node = first; node; node = node->Next()) {
        auto* o = static_cast<cDisplayable*>(node);
        if (!o->image || !o->image->gravityMap) continue;
        const platform::PixelRect bent = o->DrawDistortion();
        if (bent.left >= bent.right || bent.top >= bent.bottom) continue;
        if (gRender.bentAreas < cRenderState::kBentAreas) {
            gRender.bent[gRender.bentAreas++] = bent;
            continue;
        }
        // The list is full, so its last rectangle grows to take in the new one: a last {50, 0, 60,
        // 15} joined by {10, 10, 20, 20} becomes {10, 0, 60, 20}.
        platform::PixelRect& all = gRender.bent[cRenderState::kBentAreas - 1];
        all = {std::min(all.left, bent.left), std::min(all.top, bent.top), std::max(all.right, bent.right),
               std::max(all.bottom, bent.bottom)};
    }
}

// What the last frame's distortions bent is composed again from the
// surfaces' kept pictures, which they never touch; false when tiles do not
// cover all of it.
bool MarkBentTiles() {
    bool covered = true;
    for (int i = 0; i < gRender.bentAreas; ++i)
        for (cSurface* s : {gSurfaces.background, gSurfaces.playField})
            if (s) covered &= s->MarkDirtyOnScreen(gRender.bent[i]);
    return covered;
}

// The editor's grid under the objects' outlines, its handles over them.
void DrawOverlay() {
    if (gEditorHooks.drawGrid) gEditorHooks.drawGrid();
    if (gSettings.debugInfo) DrawDebugOutlines();
    if (gEditorHooks.drawHandles) gEditorHooks.drawHandles();
}

uint32_t Now() { return platform::gMachine.clock->Milliseconds(); }

// Takes every window message waiting: F12 and the music are this
// machine's own business, the other keys go to the source.
void TakeMessages(cStepSource& source) {
    // The source is told whether the game is paused, since a local game resumes on keys that
    // otherwise do nothing.
    platform::WindowMessage message;
    while (platform::gMachine.messageQueue->Take(message)) {
        switch (message.kind) {
            case platform::WindowMessage::Kind::KeyDown:
                if (message.virtualKey == kKeyF12)
                    TakeScreenshot();
                else
                    source.Key(message.virtualKey, gGameClock.paused != 0);
                break;
            case platform::WindowMessage::Kind::MusicEnd:
                ReplayMusic();
                break;
            case platform::WindowMessage::Kind::Paint:  // the window paints itself
            case platform::WindowMessage::Kind::Other:
                break;
        }
    }
}

// A bar across the middle of the screen, filled to the part done.
void ShowProgress(int32_t done, int32_t all) {
    if (!gDisplay.open || !gDisplay.backBuffer || all <= 0) return;
    platform::Surface8& back = *gDisplay.backBuffer;
    const int width = 320, height = 12;
    const int left = (back.Width() - width) / 2, top = (back.Height() - height) / 2;
    const uint8_t frame = MatchColour(255, 255, 255), filled = MatchColour(160, 160, 160), empty = MatchColour(0, 0, 0);
    // The product is taken in 64 bits, and done is capped at all so that the bar stays in its
    // frame: 300 of 1200 steps fill 316 * 300 / 1200 = 79 pixels.
    const int full = static_cast<int>(int64_t{width - 4} * std::min(done, all) / all);
    for (int y = top; y < top + height; ++y) {
        uint8_t* row = back.Row(y) + left;
        for (int x = 0; x < width; ++x) {
            const bool edge = y == top || y == top + height - 1 || x == 0 || x == width - 1;
            row[x] = edge ? frame : (x >= 2 && x < 2 + full && y > top + 1 && y < top + height - 2) ? filled : empty;
        }
    }
    PresentBackBuffer();
    gRender.composed = nullptr;  // the next frame is composed whole
}

}  // namespace

void SeekGame(cStepSource& source, int32_t target) {
    // The world cannot be run backwards, so an earlier target is reached from step 0; the source
    // rewinds with it so that records and steps stay paired.
    if (target < gGame.step) {
        RestartGame();
        source.Rewind();
    }
    gSound.muted = true;
    const auto began = std::chrono::steady_clock::now();
    auto shown = began;
    // Read after a restart, so the bar measures the steps really to be run: back from 5000 to 4400
    // it counts 4400 of them, forward from 1000 to 1600 it counts 600.
    const int32_t from = gGame.step;
    while (gGame.step < target && !gPlay.notPlaying && !source.Ended()) {
        cInputRecord record;
        if (!source.Next(record)) break;
        RunStep(record);
        if (gGame.step % 256 != 0) continue;
        const auto now = std::chrono::steady_clock::now();
        // Nothing is shown in the first 150 ms, and then at most every 50 ms; the messages wait
        // for the same moment.
        if (now - began < std::chrono::milliseconds(150) || now - shown < std::chrono::milliseconds(50)) continue;
        shown = now;
        ShowProgress(gGame.step - from, target - from);
        // A key taken here can end the source, which stops this loop, or leave a new target for
        // RunGame's next pass.
        TakeMessages(source);
    }
    gSound.muted = false;
    RenderFrame();
}

void StartLevel() {
    RestartClock();
    ResetVideoCache();
    ResetScroll();
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->MarkAllDirty();
    gPlay.won = 0;
    gPlay.winner = nullptr;
    gPlay.winnerSlot = -1;
    ResetScoreLayout();
    // With composed null the first frame is composed whole, whatever the back buffer still holds.
    gRender = cRenderState{};
}

void EndLevel() {
    CloseMusic();
    DeleteAllObjects();
    PauseClock();
}

bool ComposeFrame() {
    if (!gDisplay.open || !gDisplay.backBuffer) return false;
    platform::Surface8& back = *gDisplay.backBuffer;
    UpdateVideoCache();
    // The editor's settings can hide either layer; in play they do not count. With No Parallax the
    // background is not drawn and the play field is drawn regardless.
    const bool editing = gPlay.notPlaying == 1;
    const bool drawBackground = !gSettings.noParallax && !(editing && !gSettings.backgroundArea);
    const bool drawPlayField = gSettings.noParallax || !editing || gSettings.gameArea;
    const bool drawInfo = gSurfaces.info && (gSettings.debugInfo || editing);

    // The back buffer keeps the last frame; it is composed again only where
    // a surface repainted something or a distortion bent the last one, and
    // whole when the overlay is drawn. A still picture costs next to nothing.
    const bool whole = gRender.composed != &back || drawInfo;
    bool scrolled = false;
    bool changed = whole || gRender.bentAreas > 0;
    // Every surface drawn is refreshed even once changed is true, since the copying below takes
    // the kept pictures as up to date.
    if (drawBackground) changed |= RefreshSurface(gSurfaces.background, scrolled);
    if (drawPlayField) changed |= RefreshSurface(gSurfaces.playField, scrolled);
    changed |= RefreshSurface(gSurfaces.left, scrolled);
    changed |= RefreshSurface(gSurfaces.right, scrolled);
    // MarkBentTiles stands last, so it marks tiles only while the partial way is still open; if
    // they do not cover the bent parts, the whole frame is composed.
    if (changed && !whole && !scrolled && MarkBentTiles()) {
        ComposeDirtyTiles(back, drawBackground, drawPlayField);
    } else if (changed) {
        const bool layered = !gSettings.noParallax && drawBackground && drawPlayField;
        if (layered)
            gSurfaces.playField->CopyOverToBackBuffer(back, *gSurfaces.background, gDisplay.transparent);
        else if (!gSettings.noParallax && drawBackground)
            gSurfaces.background->CopyToBackBuffer(back, gDisplay.transparent);
        else if (!gSettings.noParallax)
            gSurfaces.background->FillScreenArea(back, 0);
        if (drawPlayField && !layered) gSurfaces.playField->CopyToBackBuffer(back, gDisplay.transparent);
        gSurfaces.left->CopyToBackBuffer(back, gDisplay.transparent);
        gSurfaces.right->CopyToBackBuffer(back, gDisplay.transparent);
        if (drawInfo) {
            gSurfaces.info->ClearToColour(gDisplay.transparent);
            DrawOverlay();
            gSurfaces.info->CopyToBackBuffer(back, gDisplay.transparent);
        }
        gRender.composed = &back;
    }
    gRender.bentAreas = 0;
    if (!gSettings.noParallax && !gPlay.windowed && !gSettings.lowDetailLevel) {
        DrawDistortions(gLists.hazard);
        DrawDistortions(gLists.effect);
    }
    // The marks are dropped only now, because the refreshing, the tile copying and the bent areas
    // all work from them.
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->ClearDirty();
    return changed || gRender.bentAreas > 0;
}

void PresentFrame(bool changed) {
    if (!gDisplay.open || !gDisplay.backBuffer) return;
    if (gPlay.windowed && !gDisplay.clipperAttached) AttachClipper();
    if (changed)
        PresentBackBuffer();
    else
        PresentBackBufferAgain();
}

void RenderFrame() { PresentFrame(ComposeFrame()); }

cStatus PlayGame(const cGameSetup& setup, const std::string& levelName, cStepSource& source, cReplayWriter* recorder) {
    if (cStatus begun = BeginGame(setup, levelName); !begun) return begun;
    RunGame(source, recorder);
    return {};
}

void RunGame(cStepSource& source, cReplayWriter* recorder) {
    CreateMouseDevice();
    AcquireMouseDevice();
    StartRumble();
    PlayMusic("MAIN", true);
    // The first frame is drawn before the clock resumes, and the pacer starts after both, so that
    // loading and drawing do not fall due as steps.
    RenderFrame();
    ResumeClock();
    cStepPacer pacer;
    pacer.Start(Now());
    while (gPlay.notPlaying == 0) {
        if (gPlayMode.beforeFrame) gPlayMode.beforeFrame();
        TakeMessages(source);
        AcquireMouseDevice();
        if (source.Ended()) break;
        if (const int32_t target = source.SeekTarget(); target >= 0) {
            SeekGame(source, target);
            // The pacer starts afresh, or the time the seek took would come due as steps to catch
            // up.
            pacer.Start(Now());
            continue;
        }
        const int pace = source.Pace();
        // Due counts its steps as taken even at pace 0, so a held replay does not catch up
        // afterwards. At pace 4, 2 steps due become 8.
        const int due = pacer.Due(Now()) * pace;
        bool moved = false;
        int ran = 0;
        for (; ran < due && gPlay.notPlaying == 0; ++ran) {
            cInputRecord record;
            // The pacer counts steps before the pace multiplies them, so the rest is divided back,
            // rounded up: 8 due at pace 4 with 3 run gives back (8 - 3 + 3) / 4 = 2.
            if (!source.Next(record)) {
                // Not known yet: these steps run as soon as it is.
                if (pace > 0) pacer.GiveBack((due - ran + pace - 1) / pace);
                break;
            }
            // Escape while paused ends play without another frame; while
            // running, the step it came in is completed and shown.
            const bool stepped = RunStep(record);
            // Paused steps are recorded too, so that records and steps stay in line when the
            // replay is played.
            if (recorder) recorder->Step(gStepInput);
            if (stepped && source.AtThisMachine()) RumbleForHurts();
            moved |= stepped;
        }
        if (moved) {
            RenderFrame();
            KeepPace();
        } else if (gPlay.notPlaying == 0) {
            platform::gMachine.messageQueue->Idle(pacer.UntilNext(Now()));
        }
    }
    PauseClock();
    StopRumble();
    ReleaseMouseDevice();
}

cStatus PlayLocalGame(std::string levelText, const std::string& levelName, int32_t startScroll) {
    // This opens the pads, so both ways out below call EndLocalInput.
    const cGameSetup setup = LocalGameSetup(std::move(levelText), NextGameSeed(gPlayMode.seed), startScroll);
    // A level that cannot be read is no game, and leaves no replay.
    if (cStatus begun = BeginGame(setup, levelName); !begun) {
        EndLocalInput();
        return begun;
    }
    std::string path = gPlayMode.recordTo;
    // Room is made for the new file: with 10 replays kept, the folder is tidied to 9 first. A path
    // in recordTo skips the tidying; without one, 0 kept means no replay.
    if (path.empty() && gSettings.replaysKept > 0 && TidyReplayFolder(gReplays.folder, gSettings.replaysKept - 1))
        path = NewReplayPath(gReplays.folder, levelName, std::time(nullptr));
    cReplayWriter writer;
    if (!path.empty()) {
        cReplayHeader header;
        header.programVersion = ProgramVersion();
        header.dataDigest = DataDigest();
        header.levelName = levelName;
        header.setup = setup;
        writer.Begin(path, header);
    }
    cLocalSource source;
    // A writer that failed to begin does not stop the game, which is then played unrecorded.
    RunGame(source, path.empty() || writer.Failed() ? nullptr : &writer);
    EndLocalInput();
    // The winner and the winning step are known only now, and are -1 when nobody won. A replay
    // that fails is only a warning: the game was played, so the status is still success.
    if (!path.empty() && !writer.Finish(gPlay.winnerSlot, gGame.winStep))
        ReportWarning("Unable to write the replay %s", path.c_str());
    return {};
}

cStatus OpenPlayDisplay(bool windowed) {
    gPlay.windowed = windowed ? 1 : 0;
    if (cStatus opened = windowed ? OpenWindowDisplay() : OpenFullScreenDisplay(); !opened) return opened;
    return LoadGameAssets();
}

cStatus PlayLevelFile(const char* path, bool windowed) {
    if (cStatus opened = OpenPlayDisplay(windowed); !opened) return opened;
    // The display is already open when reading the level fails, and it stays open until Shutdown.
    cResult<std::string> text = ReadLevelFileText(path);
    if (!text) return text.Status();
    return PlayLocalGame(std::move(*text), LevelNameOf(path), 0);
}

// Objects point at their images, so EndLevel deletes them before FreeGameAssets runs; the display
// closes last.
void Shutdown() {
    EndLevel();
    EndInput();
    CloseAllMusic();
    FreeGameAssets();
    DeleteFonts();
    CloseSoundDevice();
    CloseDisplay();
}
