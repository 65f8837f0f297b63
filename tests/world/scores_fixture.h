#pragma once
// The character world with the two side panels and the panels' icons, and
// players that are out of their entry bubbles at once.

#include <memory>
#include <string>
#include <vector>

#include "assets/images.h"
#include "tests/world/character_fixture.h"
#include "world/game_assets.h"
#include "world/scores.h"

class ScoresTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        left = std::make_unique<cLeftSurface>();
        right = std::make_unique<cRightSurface>();
        gSurfaces.left = left.get();
        gSurfaces.right = right.get();
        Icon(kIconDeaths, "ICON_DEATHS", 12, 10);
        Icon(kIconJetpack, "ICON_JETPACK", 12, 8);
        Icon(kIconSpreadGun, "ICON_SPREAD_GUN", 14, 6);
        Icon(kIconMine, "ICON_MINE", 10, 7);
        gPlay.won = 0;
        gPlay.winner = nullptr;
    }
    void TearDown() override {
        gPlay.won = 0;
        gPlay.winner = nullptr;
        CharacterTest::TearDown();
        for (auto& icon : gAssets.icons) icon.reset();
    }
    static void Icon(eIcon which, const char* name, int width, int height) {
        auto* bitmap = new cBMP(name, width, height, 254);
        bitmap->InsertFirst(&gImages.list);
        gAssets.icons[which] = std::make_unique<cImage>(bitmap);
    }
    // A player standing free at (x, y), its entry bubble gone, steered by
    // the controller given (it takes it).
    cPlayer* Player(const char* name, int x = 100, int y = 500, cController* controller = nullptr) {
        auto* p = new cPlayer(hero, name, controller);
        cList::DeleteAll(gLists.bubble);
        p->SetPosition(x, y);
        p->previousX = x;
        p->previousY = y;
        return p;
    }
    static cScore* PanelOf(const cPlayer* p) {
        for (cList* node = gLists.score; node; node = node->Next())
            if (static_cast<cScore*>(node)->player == p) return static_cast<cScore*>(node);
        return nullptr;
    }
    // The names of the panels' players, in score list order.
    static std::string Order() {
        std::string names;
        for (cList* node = gLists.score; node; node = node->Next()) {
            if (!names.empty()) names += ' ';
            names += static_cast<cScore*>(node)->player->name;
        }
        return names;
    }

    std::unique_ptr<cSurface> left, right;
};
