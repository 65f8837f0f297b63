#include "play/play_mode.h"

#include "assets/colour_maps.h"
#include "assets/files.h"
#include "assets/gravity_maps.h"
#include "assets/images.h"
#include "core/animatable.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "defs/type_table.h"
#include "display/camera.h"
#include "display/debug_outlines.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/screenshot.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "platform/platform.h"
#include "play/game_clock.h"
#include "play/play_state.h"
#include "play/report.h"
#include "play/scores.h"
#include "play/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "world/bubble.h"
#include "world/player.h"
#include "world/quorvane.h"

cGameAssets gAssets;
cPlayMode gPlayMode;
cRenderState gRender;

namespace {

constexpr int kKeyPause = 19;
constexpr int kKeyEscape = 27;
constexpr int kKeyF12 = 123;

constexpr const char* kIconNames[kIconCount] = {"ICON_DEATHS", "ICON_MINE",    "ICON_SPREAD_GUN", "ICON_JETPACK",
                                                "ICON_ROCKET", "ICON_THUMPER", "IN_GAME_POINTER"};

// Each archive is built from its loose files or computed when missing or
// damaged, then loaded; the order matters, since the colour maps use the
// display's palette and the pictures its pixel values.
void PrepareArchives() {
    PrepareGravityMaps();
    PrepareSoundArchive();
    PrepareColourMaps(DisplayPalette());
    PrepareImageArchive(gDisplay.indexToPixel, gDisplay.transparent);
}

void CreateSurfaces() {
    gSurfaces.left = new cLeftSurface();
    gSurfaces.right = new cRightSurface();
    if (gSettings.noParallax) {
        gSurfaces.playField = new cNonParallaxSurface();
        gSurfaces.background = gSurfaces.playField;
    } else {
        gSurfaces.playField = new cGameSurface(gDisplay.transparent);
        gSurfaces.background = new cBackSurface();
    }
    if (gPlay.windowed || gSettings.debugInfo) gSurfaces.info = new cInfoSurface();
    gPositionables.playField = gSurfaces.playField;
}

void DeleteSurfaces() {
    if (gSurfaces.background != gSurfaces.playField) delete gSurfaces.background;
    delete gSurfaces.playField;
    delete gSurfaces.left;
    delete gSurfaces.right;
    delete gSurfaces.info;
    gSurfaces = cSurfaces{};
    gPositionables.playField = nullptr;
}

void LookUpStandardDefinitions() {
    gAssets.mine = FindProperties("MINE", "MINE");
    gAssets.bullet = FindProperties("BULLET", "BULLET");
    gAssets.rocket = FindProperties("ROCKET", "ROCKET");
    gAssets.thumper = FindProperties("THUMPER", "THUMPER");
    gAssets.waterDrop = FindProperties("FALLING SCENERY", "WATER DROP");
    gAssets.bubbles.BuildForTypeAndName("BUBBLE", nullptr);
    gAssets.flares.BuildForTypeAndName("FALLING", "FLARE");
    gAssets.hurting.BuildForTypeAndName("HURTING", nullptr);
    gAssets.rolling.BuildForTypeAndName("ROLLING", nullptr);
    gAssets.parts.BuildForTypeAndName("PARTS", nullptr);
}

bool BoxChanged(const cDisplayable& o, int left, int top, int right, int bottom) {
    return o.left != left || o.top != top || o.right != right || o.bottom != bottom;
}

// Brings a surface's kept picture up to date; true when it repainted
// anything, which changes the frame.
bool RefreshSurface(cSurface* surface) {
    surface->ScrollContents();
    const bool changed = surface->AnyDirty();
    surface->Draw();
    return changed;
}

bool DrawDistortions(cList* first) {
    bool any = false;
    for (cList* node = first; node; node = node->Next()) {
        auto* o = static_cast<cDisplayable*>(node);
        if (o->image && o->image->gravityMap) {
            o->DrawDistortion();
            any = true;
        }
    }
    return any;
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

}  // namespace

void LoadGameAssets() {
    PrepareArchives();
    CreateSurfaces();
    gAssets.gray = FindColourMap("GRAY");
    gAssets.background = FindImage("BACKGR");
    gAssets.ambientLeft = FindImage("AMBIENT1");
    gAssets.ambientRight = FindImage("AMBIENT2");
    gSurfaces.background->picture = gAssets.background;
    gSurfaces.left->picture = gAssets.ambientLeft;
    gSurfaces.right->picture = gAssets.ambientRight;
    for (int i = 0; i < kIconCount; ++i) gAssets.icons[i] = std::make_unique<cImage>(FindImage(kIconNames[i]));
    cImage& pointer = *gAssets.icons[kInGamePointer];
    pointer.originX = pointer.bitmap->width / 2;
    pointer.originY = pointer.bitmap->height / 2;
    InstallTypeTable();
    ParseFile("WATER.KQS", gAssets.definitionEntries);
    LoadDefinitions(gAssets.definitionEntries);
    LookUpStandardDefinitions();
}

void FreeGameAssets() {
    FreeDefinitions();
    cList::DeleteAll(gAssets.definitionEntries);
    for (cCandidateList* pool : {&gAssets.bubbles, &gAssets.flares, &gAssets.hurting, &gAssets.rolling, &gAssets.parts})
        pool->Free();
    DeleteSurfaces();
    for (auto& icon : gAssets.icons) icon.reset();
    FreeDataObjects();
    FreeSoundArchive();
    FreeImages();
    gAssets.gray = nullptr;
    gAssets.background = gAssets.ambientLeft = gAssets.ambientRight = nullptr;
    gAssets.mine = gAssets.bullet = gAssets.rocket = gAssets.thumper = gAssets.waterDrop = nullptr;
}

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

void DeleteAllObjects() {
    // Several rows share one list set; a list emptied once is simply empty
    // the second time.
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        for (cList** list : {row->activeList, row->belowViewList, row->aboveViewList}) cList::DeleteAll(*list);
    for (cList** list : {&gLists.score, &gLists.bubble, &gLists.player, &gLists.quorvane, &gLists.infoText,
                         &gLists.leftIcons, &gLists.leftTexts, &gLists.rightIcons, &gLists.rightTexts,
                         &gLists.parts, &gLists.effect})
        cList::DeleteAll(*list);
}

void UpdateList(cList* first) {
    for (cList* node = first; node;) {
        auto* o = static_cast<cAnimatable*>(node);
        const int left = o->left, top = o->top, right = o->right, bottom = o->bottom;
        const int keep = o->Update();
        cList* next = node->Next();  // an update may move the object within its list
        cSurface* surface = o->surface;
        if (keep) {
            if (o->redraw || BoxChanged(*o, left, top, right, bottom)) {
                o->redraw = 0;
                if (surface) {
                    surface->MarkDirty(left, top, right, bottom);
                    surface->MarkDirty(o->left, o->top, o->right, o->bottom);
                }
            }
        } else {
            if (surface && BoxChanged(*o, left, top, right, bottom)) surface->MarkDirty(left, top, right, bottom);
            delete o;
        }
        node = next;
    }
}

void UpdateWorld() {
    FreeBubbleTick();
    for (cList* list : {gLists.background1, gLists.background2, gLists.scenery1, gLists.scenery2, gLists.scenery3,
                        gLists.structure, gLists.stairs, gLists.bubble, gLists.bonus, gLists.hazard,
                        gLists.quorvane, gLists.parts, gLists.effect, gLists.player})
        UpdateList(list);
    UpdateScorePanels();
}

void RenderFrame() {
    if (!gDisplay.open || !gDisplay.backBuffer) return;
    platform::Surface8& back = *gDisplay.backBuffer;
    UpdateVideoCache();
    const bool editing = gPlay.notPlaying == 1;
    const bool drawBackground = !gSettings.noParallax && !(editing && !gSettings.backgroundArea);
    const bool drawPlayField = gSettings.noParallax || !editing || gSettings.gameArea;
    const bool drawInfo = gSurfaces.info && (gSettings.debugInfo || editing);

    // The back buffer keeps the last frame; it is composed again only when a
    // surface repainted something, the overlay is drawn, or a distortion
    // bent the last one. A still picture costs next to nothing.
    bool changed = gRender.composed != &back || gRender.distorted || drawInfo;
    if (drawBackground) changed |= RefreshSurface(gSurfaces.background);
    if (drawPlayField) changed |= RefreshSurface(gSurfaces.playField);
    changed |= RefreshSurface(gSurfaces.left);
    changed |= RefreshSurface(gSurfaces.right);
    if (changed) {
        if (!gSettings.noParallax) {
            if (drawBackground)
                gSurfaces.background->CopyToBackBuffer(back, gDisplay.transparent);
            else
                gSurfaces.background->FillScreenArea(back, 0);
        }
        if (drawPlayField) gSurfaces.playField->CopyToBackBuffer(back, gDisplay.transparent);
        gSurfaces.left->CopyToBackBuffer(back, gDisplay.transparent);
        gSurfaces.right->CopyToBackBuffer(back, gDisplay.transparent);
        if (drawInfo) {
            gSurfaces.info->ClearToColour(gDisplay.transparent);
            if (gSettings.debugInfo) DrawDebugOutlines();
            gSurfaces.info->CopyToBackBuffer(back, gDisplay.transparent);
        }
        gRender.composed = &back;
    }
    bool distorted = false;
    if (!gSettings.noParallax && !gPlay.windowed && !gSettings.lowDetailLevel) {
        distorted |= DrawDistortions(gLists.hazard);
        distorted |= DrawDistortions(gLists.effect);
    }
    gRender.distorted = distorted;
    if (gPlay.windowed && !gDisplay.clipperAttached) AttachClipper();
    if (changed || distorted)
        PresentBackBuffer();
    else
        PresentBackBufferAgain();
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->ClearDirty();
}

void PlayLoop() {
    gPlay.notPlaying = 0;
    CreateMouseDevice();
    AcquireMouseDevice();
    CreateQuorvane();
    CreatePlayers();
    PlayMusic("MAIN", true);
    RenderFrame();
    ResumeClock();
    while (gPlay.notPlaying == 0) {
        if (gPlayMode.beforeFrame) gPlayMode.beforeFrame();
        HandleOneMessage();
        AcquireMouseDevice();
        if (gGameClock.paused) {
            // Escape while paused ends play without another frame.
            if (gPlay.notPlaying == 0) platform::gMachine.messageQueue->Idle();
            continue;
        }
        PlayAmbience();
        UpdateCamera();
        UpdateWorld();
        if (gPlay.won) {
            // The players and their panels leave in the frame the game is won.
            cList::DeleteAll(gLists.bubble);
            cList::DeleteAll(gLists.player);
            cList::DeleteAll(gLists.score);
        }
        RenderFrame();
    }
    PauseClock();
    ReleaseMouseDevice();
}

void PlayLevelFile(const char* path, bool windowed) {
    gPlay.windowed = windowed ? 1 : 0;
    if (windowed)
        OpenWindowDisplay();
    else
        OpenFullScreenDisplay();
    LoadGameAssets();
    StartLevel();
    LoadLevelFile(path, 0);
    PlayLoop();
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
