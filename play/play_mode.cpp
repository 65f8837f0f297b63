#include "play/play_mode.h"

#include <algorithm>

#include "assets/images.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/screenshot.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "objects/animatable.h"
#include "platform/platform.h"
#include "play/debug_outlines.h"
#include "play/rumble.h"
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

constexpr int kKeyPause = 19;
constexpr int kKeyEscape = 27;
constexpr int kKeyF12 = 123;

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

// Acts on at most one window message; anything else is dropped.
void HandleOneMessage() {
    platform::WindowMessage message;
    if (!platform::gMachine.messageQueue->Take(message)) return;
    switch (message.kind) {
        case platform::WindowMessage::Kind::KeyDown:
            if (message.virtualKey == kKeyPause) TogglePause();
            else if (message.virtualKey == kKeyEscape) gPlay.notPlaying = 1;
            else if (message.virtualKey == kKeyF12) TakeScreenshot();
            else ResumeClock();  // any other key ends a pause
            break;
        case platform::WindowMessage::Kind::MusicEnd:
            ReplayMusic();
            break;
        case platform::WindowMessage::Kind::Paint:  // the window paints itself
        case platform::WindowMessage::Kind::Other:
            break;
    }
}

// What the pads ask of the game, as their menu buttons: Start pauses and
// resumes, Back ends the game as Escape does, and so do A and B once the
// table of the end is shown, so that nobody needs the keyboard between two
// games.
void HandlePadButtons() {
    const uint8_t pressed = TakePadMenuPresses();
    if (pressed & platform::kPadStart) TogglePause();
    if (pressed & platform::kPadSelect) gPlay.notPlaying = 1;
    if (gPlay.won && (pressed & (platform::kPadAccept | platform::kPadBack))) gPlay.notPlaying = 1;
}

}  // namespace

void StartLevel() {
    PauseClock();
    ResetVideoCache();
    ResetScroll();
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->MarkAllDirty();
    gPlay.won = 0;
    gPlay.winner = nullptr;
    ResetScoreLayout();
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
    if (drawBackground) changed |= RefreshSurface(gSurfaces.background, scrolled);
    if (drawPlayField) changed |= RefreshSurface(gSurfaces.playField, scrolled);
    changed |= RefreshSurface(gSurfaces.left, scrolled);
    changed |= RefreshSurface(gSurfaces.right, scrolled);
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

void PlayLoop() {
    gPlay.notPlaying = 0;
    CreateMouseDevice();
    AcquireMouseDevice();
    DeleteAllHandles();
    CreateQuorvane();
    CreatePlayers();
    StartRumble();
    TakePadMenuPresses();  // what was pressed before the game is no command in it
    PlayMusic("MAIN", true);
    RenderFrame();
    ResumeClock();
    while (gPlay.notPlaying == 0) {
        if (gPlayMode.beforeFrame) gPlayMode.beforeFrame();
        HandleOneMessage();
        ReadJoysticks();
        HandlePadButtons();
        AcquireMouseDevice();
        if (gGameClock.paused) {
            // Escape while paused ends play without another frame.
            if (gPlay.notPlaying == 0) platform::gMachine.messageQueue->Idle();
            continue;
        }
        PlayAmbience();
        UpdateCamera();
        UpdateWorld();
        RumbleForHurts();
        if (gPlay.won) {
            // The players and their panels leave in the frame the game is won.
            cList::DeleteAll(gLists.bubble);
            cList::DeleteAll(gLists.player);
            cList::DeleteAll(gLists.score);
        }
        RenderFrame();
        KeepPace();
    }
    PauseClock();
    StopRumble();
    ReleaseMouseDevice();
}

cStatus PlayLevelFile(const char* path, bool windowed) {
    gPlay.windowed = windowed ? 1 : 0;
    if (cStatus opened = windowed ? OpenWindowDisplay() : OpenFullScreenDisplay(); !opened) return opened;
    if (cStatus loaded = LoadGameAssets(); !loaded) return loaded;
    StartLevel();
    if (cStatus loaded = LoadLevelFile(path, 0); !loaded) return loaded;
    PlayLoop();
    return {};
}

void Shutdown() {
    EndLevel();
    EndInput();
    CloseAllMusic();
    FreeGameAssets();
    DeleteFonts();
    CloseSoundDevice();
    CloseDisplay();
}
