#include "world/game_assets.h"

#include "assets/colour_maps.h"
#include "assets/files.h"
#include "assets/gravity_maps.h"
#include "assets/images.h"
#include "assets/output_folder.h"
#include "core/positionable.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "objects/screen_surfaces.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "world/type_table.h"

cGameAssets gAssets;

namespace {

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
    gAssets.madeSurfaces = true;
}

void DeleteSurfaces() {
    if (!gAssets.madeSurfaces) return;
    gAssets.madeSurfaces = false;
    if (gSurfaces.background != gSurfaces.playField) delete gSurfaces.background;
    delete gSurfaces.playField;
    delete gSurfaces.left;
    delete gSurfaces.right;
    delete gSurfaces.info;
    gSurfaces = cSurfaces{};
    gPositionables.playField = nullptr;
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
    LookUpStandardDefinitions(FindProperties);
}

void LookUpStandardDefinitions(cProperties* (*find)(const char* type, const char* name)) {
    gAssets.mine = find("MINE", "MINE");
    gAssets.bullet = find("BULLET", "BULLET");
    gAssets.rocket = find("ROCKET", "ROCKET");
    gAssets.thumper = find("THUMPER", "THUMPER");
    gAssets.waterDrop = find("FALLING SCENERY", "WATER DROP");
    gAssets.bubbles.BuildForTypeAndName("BUBBLE", nullptr);
    gAssets.flares.BuildForTypeAndName("FALLING", "FLARE");
    gAssets.hurting.BuildForTypeAndName("HURTING", nullptr);
    gAssets.rolling.BuildForTypeAndName("ROLLING", nullptr);
    gAssets.parts.BuildForTypeAndName("PARTS", nullptr);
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

