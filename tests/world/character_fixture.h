#pragma once
// A world for the character and player tests: the play field with its water
// at y 800, ledges and stairs to stand and climb on, a text raster for the
// labels, the GRAY map, a bubble pool, and two character types.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/display_device.h"
#include "display/fonts.h"
#include "objects/text.h"
#include "platform/headless/block_text_raster.h"
#include "tests/world/world_fixture.h"
#include "world/character.h"
#include "world/game_assets.h"
#include "world/inventory.h"
#include "world/player.h"
#include "world/scores.h"
#include "world/stairs.h"
#include "world/structure.h"

// A character that writes down the points it is given.
class cScoringCharacter : public cCharacter {
public:
    using cCharacter::cCharacter;
    void AddScore(int points, cGameObject* source) override { scores.emplace_back(points, source); }
    std::vector<std::pair<int, cGameObject*>> scores;
};

// HERO: a foot line at its position, a body circle of radius 10 centred 10
// above it (5 when ducked, centred 5 above), kick circles 14 to either
// side, firing spots, and one frame for most sequences (two for walking,
// turning and climbing) and a splash, each frame 6 ticks. OTHER: a bare second type.
inline const char* const kCharacterDefinitions =
    "TYPE=STRUCTURE;NAME=LEDGE;LINE=-200,0,200,0;"
    "TYPE=STAIRS;NAME=LADDER;CIRCLE=0,0,30;"
    "TYPE=BULLET;NAME=BULLET;RADIUS=2;"
    "TYPE=BUBBLE;NAME=FOAM;LABEL=MOVING;IMAGE=FOG;RADIUS=12;"
    "TYPE=PLAYER;NAME=HERO;"
    "LINE=-5,0,5,0;"
    "LABEL=STANDING;CIRCLE=0,-10,10;"
    "LABEL=DUCKED;CIRCLE=0,-5,5;"
    "LABEL=KICK LEFT;CIRCLE=-14,-10,6;"
    "LABEL=KICK RIGHT;CIRCLE=14,-10,6;"
    "LABEL=WALK FIRE LEFT;SPOT=-9,-12;"
    "LABEL=WALK FIRE RIGHT;SPOT=9,-12;"
    "LABEL=WALK LEFT;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=WALK RIGHT;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=WALK LEFT RIGHT;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JUMP LEFT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JUMP RIGHT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JET LEFT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JET RIGHT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=DUCK LEFT;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=DUCK RIGHT;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=WALK FIRE LEFT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=WALK FIRE RIGHT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=STUNNED;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=CAPTURED;IMAGE=BODY;DELAY=0.1;"
    "LABEL=CLIMBING;IMAGE=BODY;DELAY=0.1;IMAGE=BODY;DELAY=0.1;"
    "LABEL=KICK LEFT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=KICK RIGHT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JET ON LEFT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JET ON RIGHT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JET OFF LEFT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=JET OFF RIGHT;IMAGE=BODY;DELAY=0.1;"
    "LABEL=SPLASH;IMAGE=FOG;DELAY=0.1;"
    "TYPE=PLAYER;NAME=OTHER;LINE=-5,0,5,0;LABEL=STANDING;CIRCLE=0,-10,10;";

inline constexpr int kWater = 800;

class CharacterTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        gFonts.raster = &raster;
        CreateFonts();
        gDisplay.transparent = 254;
        gray.fill(7);
        gAssets.gray = gray.data();
        ResetScoreLayout();
        AddBitmap("BODY", 10, 20);
        AddBitmap("FOG", 8, 8);
        Define(kCharacterDefinitions);
        hero = FindProperties("PLAYER", "HERO");
        gAssets.bullet = FindProperties("BULLET", "BULLET");
        gAssets.bubbles.BuildForTypeAndName("BUBBLE", nullptr);
        SetScroll(cFixed(kWater));
    }
    void TearDown() override {
        WorldTest::TearDown();
        gAssets.bubbles.Free();
        gAssets.bullet = nullptr;
        gAssets.gray = nullptr;
    }

    cStructure* Ledge(int x, int y) { return new cStructure(x, y, FindProperties("STRUCTURE", "LEDGE"), nullptr); }
    cStairs* Ladder(int x, int y) { return new cStairs(x, y, FindProperties("STAIRS", "LADDER")); }
    // A character of the HERO type in the player list, where kicks find it.
    template <typename T = cCharacter>
    T* Hero(int x, int y) {
        auto* c = new T(hero);
        c->InsertLast(&gLists.player);
        c->SetPosition(x, y);
        return c;
    }
    // Frames of that many ticks for one character.
    void Frames(cCharacter* c, int frames, int ticks = 1) {
        for (int i = 0; i < frames; ++i) {
            Ticks(ticks);
            c->Update();
        }
    }
    // Lets a new character's invulnerability run out, standing where it is.
    void PastInvulnerability(cCharacter* c) { Frames(c, kInvulnerableTime, 1); }
    // The images shown now and after each of the frames, each run of the
    // same image written once.
    std::vector<const cImage*> Shows(cCharacter* c, int frames, int ticks) {
        std::vector<const cImage*> seen{c->image};
        for (int i = 0; i < frames; ++i) {
            Frames(c, 1, ticks);
            if (c->image != seen.back()) seen.push_back(c->image);
        }
        return seen;
    }
    static bool Runs(const std::vector<const cImage*>& seen, const std::vector<const cImage*>& run) {
        return std::search(seen.begin(), seen.end(), run.begin(), run.end()) != seen.end();
    }
    static std::string Label(const cCharacter* c) { return c->label->Text(); }
    static const cImage* FirstOf(const cCharacter* c, eCharacterSequence s) { return c->sequences[s].first; }
    static const cImage* LastOf(const cCharacter* c, eCharacterSequence s) { return c->sequences[s].last; }

    platform::BlockTextRaster raster;
    std::array<uint8_t, 65536> gray{};
    cProperties* hero = nullptr;
};
