/*
 * Loads everything a game needs in one pass and takes it down again. LoadGameAssets prepares the
 * archives, makes the surfaces, attaches the named pictures to them, then reads the definitions
 * and looks up the standard ones; later steps use what earlier ones made, so the order is fixed.
 * The results are kept in gAssets and gSurfaces. A failed step ends the loading without undoing
 * anything, and FreeGameAssets does the clearing up.
 */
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
cStatus PrepareArchives() {
    if (cStatus prepared = PrepareGravityMaps(); !prepared) return prepared;
    if (cStatus prepared = PrepareSoundArchive(); !prepared) return prepared;
    if (cStatus prepared = PrepareColourMaps(DisplayPalette()); !prepared) return prepared;
    return PrepareImageArchive(gDisplay.indexToPixel, gDisplay.transparent);
}

void CreateSurfaces() {
    gSurfaces.left = new cLeftSurface();
    gSurfaces.right = new cRightSurface();
    // Without parallax one surface serves as both play field and background, so the background
    // picture set later lands on the play field itself, and DeleteSurfaces must take care not to
    // delete it twice.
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
    // Surfaces that others put into gSurfaces leave madeSurfaces false and stay untouched here.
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

// The pictures the game knows by name: the grey colour map, the three
// surface pictures and the icons, looked up in this order.
cStatus FindNamedPictures() {
    const cResult<const uint8_t*> gray = FindColourMap("GRAY");
    if (!gray) return gray.Status();
    gAssets.gray = *gray;
    const std::pair<cBMP**, const char*> pictures[] = {
        {&gAssets.background, "BACKGR"}, {&gAssets.ambientLeft, "AMBIENT1"}, {&gAssets.ambientRight, "AMBIENT2"}};
    // A missing picture returns from this loop before any surface is given its picture; the fields
    // already filled stay set until FreeGameAssets.
    for (const auto& [picture, name] : pictures) {
        const cResult<cBMP*> found = FindImage(name);
        if (!found) return found.Status();
        *picture = *found;
    }
    gSurfaces.background->picture = gAssets.background;
    gSurfaces.left->picture = gAssets.ambientLeft;
    gSurfaces.right->picture = gAssets.ambientRight;
    for (int i = 0; i < kIconCount; ++i) {
        const cResult<cBMP*> found = FindImage(kIconNames[i]);
        if (!found) return found.Status();
        gAssets.icons[i] = std::make_unique<cImage>(*found);
    }
    // The pointer's origin is moved to its middle, rounded down: a bitmap 15 wide and 11 high gets
    // the origin (7, 5).
    cImage& pointer = *gAssets.icons[kInGamePointer];
    pointer.originX = pointer.bitmap->width / 2;
    pointer.originY = pointer.bitmap->height / 2;
    return {};
}

}  // namespace

cStatus LoadGameAssets() {
    if (cStatus prepared = PrepareArchives(); !prepared) return prepared;
    CreateSurfaces();
    if (cStatus found = FindNamedPictures(); !found) return found;
    InstallTypeTable();
    if (cStatus parsed = ParseFile("WATER.KQS", gAssets.definitionEntries); !parsed) return parsed;
    if (cStatus loaded = LoadDefinitions(gAssets.definitionEntries); !loaded) return loaded;
    return LookUpStandardDefinitions();
}

cStatus LookUpStandardDefinitions() {
    const struct {
        cProperties** field;
        const char* type;
        const char* name;
    } standard[] = {{&gAssets.mine, "MINE", "MINE"},
                    {&gAssets.bullet, "BULLET", "BULLET"},
                    {&gAssets.rocket, "ROCKET", "ROCKET"},
                    {&gAssets.thumper, "THUMPER", "THUMPER"},
                    {&gAssets.waterDrop, "FALLING SCENERY", "WATER DROP"}};
    cStatus status;
    for (const auto& definition : standard) {
        const cResult<cProperties*> found = LookUpProperties(definition.type, definition.name);
        *definition.field = found ? *found : nullptr;
        // A cStatus tests true while all is well, so status takes only the first failure. The loop
        // carries on regardless: with BULLET and ROCKET both missing, both fields become null, the
        // others are still looked up and the BULLET failure is returned.
        if (!found && status) status = found.Status();
    }
    // The pools are built even after a failed lookup above, so the caller gets them along with the
    // failure.
    gAssets.bubbles.BuildForTypeAndName("BUBBLE", nullptr);
    gAssets.flares.BuildForTypeAndName("FALLING", "FLARE");
    gAssets.hurting.BuildForTypeAndName("HURTING", nullptr);
    gAssets.rolling.BuildForTypeAndName("ROLLING", nullptr);
    gAssets.parts.BuildForTypeAndName("PARTS", nullptr);
    return status;
}

void FreeGameAssets() {
    FreeDefinitions();
    cList::DeleteAll(gAssets.definitionEntries);
    for (cCandidateList* pool : {&gAssets.bubbles, &gAssets.flares, &gAssets.hurting, &gAssets.rolling, &gAssets.parts})
        pool->Free();
    DeleteSurfaces();
    // The icons were made from pictures of the image archive, so they go before FreeImages.
    for (auto& icon : gAssets.icons) icon.reset();
    FreeDataObjects();
    FreeSoundArchive();
    FreeImages();
    // These were only looked up, never allocated here, so they are cleared and not deleted.
    gAssets.gray = nullptr;
    gAssets.background = gAssets.ambientLeft = gAssets.ambientRight = nullptr;
    gAssets.mine = gAssets.bullet = gAssets.rocket = gAssets.thumper = gAssets.waterDrop = nullptr;
}

