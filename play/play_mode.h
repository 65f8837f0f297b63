#pragma once
// Play mode: the assets a game needs, the start and end of a level, the
// world update, the frame render and the loop that runs a game until Escape.

#include <array>
#include <memory>

#include "core/list.h"
#include "levels/candidates.h"

class cBMP;
class cImage;
class cProperties;

enum eIcon { kIconDeaths, kIconMine, kIconSpreadGun, kIconJetpack, kIconRocket, kIconThumper, kInGamePointer, kIconCount };

struct cGameAssets {
    const uint8_t* gray = nullptr;  // the colour map of invulnerable characters
    cBMP* background = nullptr;     // "BACKGR"
    cBMP* ambientLeft = nullptr;    // "AMBIENT1"
    cBMP* ambientRight = nullptr;   // "AMBIENT2"
    std::array<std::unique_ptr<cImage>, kIconCount> icons;
    cList* definitionEntries = nullptr;  // the entries read from "WATER.KQS"

    cProperties* mine = nullptr;
    cProperties* bullet = nullptr;
    cProperties* rocket = nullptr;
    cProperties* thumper = nullptr;
    cProperties* waterDrop = nullptr;

    cCandidateList bubbles, flares, hurting, rolling, parts;
};
extern cGameAssets gAssets;

struct cPlayMode {
    // Runs at the start of every pass of the play loop; the headless
    // program moves its clock and its scripted input here.
    void (*beforeFrame)() = nullptr;
};
extern cPlayMode gPlayMode;

// What the last frame left in the back buffer.
struct cRenderState {
    const void* composed = nullptr;  // the back buffer the surfaces were last copied into
    bool distorted = false;          // the last frame was bent by gravity maps
};
extern cRenderState gRender;

void LoadGameAssets();
void FreeGameAssets();
void StartLevel();
void EndLevel();
void DeleteAllObjects();

void UpdateWorld();
void UpdateList(cList* first);
void RenderFrame();
void PlayLoop();

// Plays one level from a file until Escape, in full screen or in a window:
// what the command line asks for. The world stays as play left it until
// Shutdown.
void PlayLevelFile(const char* path, bool windowed);

// Releases everything, in order; run at a normal exit and by a fatal error.
void Shutdown();
