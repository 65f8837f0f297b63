#pragma once
// The assets a game needs, made by LoadGameAssets and held until
// FreeGameAssets: the archives, the surfaces, the named pictures and icons,
// the definitions read from "WATER.KQS", the standard definitions and the
// pools that objects pick from.

#include <array>
#include <memory>

#include "defs/candidates.h"
#include "services/status.h"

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

    // The surfaces in gSurfaces were made here (not given by a test or a
    // tool), so freeing the assets deletes them.
    bool madeSurfaces = false;
};
extern cGameAssets gAssets;

// In this order: each archive (built first when missing), the surfaces, the
// named pictures and icons, the definitions, the standard definitions and
// the pools. The surfaces depend on the windowed flag and the settings read
// at this moment. The first failure of any of them ends the loading; what
// was made stays for FreeGameAssets.
cStatus LoadGameAssets();
// The definitions the game looks up itself (the projectiles, the water
// drop) and the pools it picks from. Each missing definition leaves its
// field none; the first one is the failure "Unable to find object
// \"%s\"/\"%s\"".
cStatus LookUpStandardDefinitions();
// Frees all of it; every global it made is none again.
void FreeGameAssets();
