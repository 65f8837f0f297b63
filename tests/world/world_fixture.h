#pragma once
// A small world for the movement, activation and level tests: the two
// play-field surfaces of a game, the object type table installed, sound
// off, and definitions written by the test itself.

#include <memory>
#include <string>

#include "assets/images.h"
#include "core/positionable.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "input/local_input.h"
#include "display/surfaces.h"
#include "objects/screen_surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "tests/support/game_test.h"
#include "world/camera.h"
#include "world/game_object.h"
#include "world/type_table.h"

class WorldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InstallTypeTable();
        gSound.soundOff = 1;
        field = std::make_unique<cGameSurface>(254);
        back = std::make_unique<cBackSurface>();
        gSurfaces.playField = field.get();
        gSurfaces.background = back.get();
        gPositionables.playField = field.get();
        ResetScroll();
        ResumeClock();
    }
    void TearDown() override {
        DeleteAllObjects();
        cList::DeleteAll(gLists.controller);
        cList::DeleteAll(entries);
        gSurfaces = cSurfaces{};
        GameTest::TearDown();
    }
    // A picture the definitions can name.
    static void AddBitmap(const char* name, int width, int height) {
        (new cBMP(name, width, height, 254))->InsertFirst(&gImages.list);
    }
    void Define(const std::string& text) {
        cList::DeleteAll(entries);
        ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "WATER.KQS", entries)));
        ASSERT_TRUE(Succeeded(LoadDefinitions(entries)));
    }
    // Lets the play clock run on by whole ticks of 16 ms.
    static void Ticks(int n) { AdvanceClock(16 * n); }
    // A game of the participants the settings select.
    static cGameSetup SelectedSetup() {
        cGameSetup setup;
        setup.participants = SelectedParticipants();
        return setup;
    }
    static int Count(cList* first) {
        int n = 0;
        for (cList* node = first; node; node = node->Next()) ++n;
        return n;
    }

    std::unique_ptr<cSurface> field, back;
    cList* entries = nullptr;
};
