#pragma once
// The small world of the weapon, inventory and bonus tests: the standard
// projectile types, one definition of each bonus, characters that stand
// where they are put and write down the points they are given, and a
// platform to rest things on. The water level is at 800, so the visible
// play field covers 800 to 1279.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/fonts.h"
#include "platform/headless/block_text_raster.h"
#include "platform/text_raster.h"
#include "tests/world/world_fixture.h"
#include "world/character.h"
#include "world/game_assets.h"
#include "world/update_world.h"
#include "world/weapon.h"

// A character in the player list that records its points instead of
// keeping a score.
class cTarget : public cCharacter {
public:
    cTarget(cProperties* type, int tx, int ty) : cCharacter(type) {
        InsertLast(&gLists.player);
        SetPosition(tx, ty);
        previousX = tx;
        previousY = ty;
        invulnerableUntil = 0;  // fresh characters shrug off damage for a while
    }
    void AddScore(int points, cGameObject* source) override { scores.emplace_back(points, source); }

    std::vector<std::pair<int, cGameObject*>> scores;
};

class WeaponTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gFonts.raster = &raster;
        CreateFonts();
        AddBitmap("FX", 4, 4);
        // The weapons themselves show no picture, so their boxes are their
        // positions; their effects show one frame each, by label.
        const std::string effects = "LABEL=FIRE;IMAGE=FX;LABEL=TRAIL;IMAGE=FX;LABEL=EXPLODE;IMAGE=FX;"
                                    "LABEL=EXPLOSIONS;IMAGE=FX;LABEL=PICKUP;IMAGE=FX;LABEL=SPLASH;IMAGE=FX;";
        const std::string bonus = "RADIUS=6;LINE=-3,6,3,6;" + effects;
        Define("TYPE=PLAYER;NAME=P;LABEL=STANDING;RADIUS=10;LABEL=DUCKED;RADIUS=6;"
               "TYPE=BULLET;NAME=BULLET;RADIUS=2;*ARMOR_POWER=10;*SCORE_VALUE=5;" + effects +
               "TYPE=BULLET;NAME=HEAVY;RADIUS=2;*ARMOR_POWER=100;*SCORE_VALUE=5;" + effects +
               "TYPE=BULLET;NAME=SHRAPNEL;RADIUS=2;*PARTS_ON_KILL=3;" + effects +
               "TYPE=PARTS;NAME=BIT;"
               "TYPE=BULLET;NAME=KNOCKER;RADIUS=2;*PUSH_POWER=20;*INSTANT_PUSH_SPEED=30;*IGNORE_PLATFORMS=0.5;"
               "TYPE=ROCKET;NAME=ROCKET;RADIUS=3;*ARMOR_POWER=40;*SCORE_VALUE=20;" + effects +
               "TYPE=MINE;NAME=MINE;RADIUS=4;LINE=-3,4,3,4;*ARMOR_POWER=60;*SCORE_VALUE=30;" + effects +
               "TYPE=THUMPER;NAME=THUMPER;RADIUS=4;LINE=-3,4,3,4;*ARMOR_POWER=70;" + effects +
               "TYPE=BUBBLE;NAME=B;RADIUS=12;"
               "TYPE=STRUCTURE;NAME=LEDGE;LINE=-200,0,200,0;"
               "TYPE=STRUCTURE;NAME=BLOCK;RADIUS=8;"
               "TYPE=BONUS;NAME=MINE;" + bonus + "TYPE=BONUS;NAME=SPREAD;" + bonus +
               "TYPE=BONUS;NAME=JETPACK;" + bonus + "TYPE=BONUS;NAME=ROCKET;" + bonus +
               "TYPE=BONUS;NAME=THUMPER;" + bonus + "TYPE=BONUS;NAME=HEALTH;" + bonus +
               "TYPE=BONUS;NAME=GOLD;" + bonus);
        gAssets.bullet = FindProperties("BULLET", "BULLET");
        gAssets.rocket = FindProperties("ROCKET", "ROCKET");
        gAssets.mine = FindProperties("MINE", "MINE");
        gAssets.thumper = FindProperties("THUMPER", "THUMPER");
        SetScroll(cFixed(800));
    }
    void TearDown() override {
        DeleteAllObjects();
        gAssets.bubbles.Free();
        gAssets.parts.Free();
        gAssets.bullet = gAssets.rocket = gAssets.mine = gAssets.thumper = nullptr;
        for (auto& icon : gAssets.icons) icon.reset();
        WorldTest::TearDown();
    }
    cTarget* Player(int px, int py) { return new cTarget(FindProperties("PLAYER", "P"), px, py); }
    cGameObject* Ledge(int ly) { return CreateObject(280, ly, FindProperties("STRUCTURE", "LEDGE"), false); }
    cGameObject* Block(int bx, int by) { return CreateObject(bx, by, FindProperties("STRUCTURE", "BLOCK"), false); }
    // Effects of that type showing the frame of that label.
    static int Effects(const cProperties* type, const char* label) {
        int n = 0;
        for (cList* node = gLists.effect; node; node = node->Next()) {
            const auto* e = static_cast<const cGameObject*>(node);
            if (e->type == type && e->image && e->image->label == label) ++n;
        }
        return n;
    }
    platform::BlockTextRaster raster;

    static cProperties* Def(const char* type, const char* name) { return FindProperties(type, name); }
    // One world update of a list: the objects reporting 0 are deleted.
    static void Update(cList*& first) { UpdateList(first); }
};
