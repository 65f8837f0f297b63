#pragma once
// The random level generator. It lays platforms in rows one jump apart,
// each preferably within a jump of what is already there, then puts objects
// on top of and under the platforms, then scatters the objects that may
// stand anywhere. What it chooses comes from the placement class, weight,
// no-overlap flag and bounding box of every definition; how many of each
// class from the five class values below.
//
// Every random draw is one kq::rand() in a fixed order, so a seed makes the
// same level every time.

#include <cstdint>

class cProperties;

// How many objects of each placement class a level gets. For Platform and
// Any, 100 is about one object per row (one jump height); for On and Under
// about one per platform. Between has no effect. They live as long as the
// program and are not saved.
struct cRandomLevelProperties {
    int32_t platform = 140;
    int32_t on = 50;
    int32_t under = 20;
    int32_t between = 0;
    int32_t any = 150;
};
extern cRandomLevelProperties gRandomLevelProperties;
void ResetRandomLevelProperties();

// The level's geometry as the generator sees it.
inline constexpr int kRandomLevelHeight = 20000;
inline constexpr int kRandomRowHeight = 60;          // one jump
inline constexpr int kRandomStartScreenHeight = 480;  // the lowest screen
inline constexpr int kRandomFieldLeft = 25;           // the side margin
inline constexpr int kRandomFieldSpan = 510;          // x 25 to 534
inline constexpr int kRandomPlatformTries = 60;
inline constexpr int kRandomReachableTries = 30;  // of those, the first ones ask for a reachable place
inline constexpr int kRandomOnUnderTries = 30;
inline constexpr int kRandomAnywhereTries = 333;

inline constexpr const char* kNoPlatformsWarning = "Warning: No platforms created!";
inline constexpr const char* kImpossibleJumpsWarning = "Warning: Level contains impossible jumps!";

// Below 100: 1 with a chance of v in 100, else 0. From 100 on:
// (rand() mod (v / 2) + 3v / 4 + 50) / 100, so 100 gives 1, 140 one or two
// and 300 two to four.
int DrawCount(int32_t v);

// Whether a definition placed at (x, y) is within a rough jump of some
// rectangle already on its layer: the same height and at most 130 pixels
// apart, or at most 60 up or down and 65 apart. Always true on an empty
// layer.
bool IsReachable(int x, int y, const cProperties& definition);

// Places the definition at (x, y) with its linked objects, unless it must
// not overlap and its rectangle would overlap one already on its layer
// (rectangles that only touch do not overlap). The rectangle is recorded
// either way it is placed.
bool TryPlace(int x, int y, cProperties* definition);

// The passes, in the order the generator runs them. Each builds and frees
// its own candidate list. A class whose candidates all weigh nothing is
// treated as a class without candidates.
void PlacePlatforms();
void PlaceOnPlatforms();
void PlaceUnderPlatforms();
void PlaceAnywhere();

// Fills an empty world with a new level, after StartLevel: all passes,
// then the occupied lists are emptied, the editor rebuilds its handles if
// it is there, and the objects settle into the lists that match the view,
// as after loading a level.
void GenerateRandomLevel();
