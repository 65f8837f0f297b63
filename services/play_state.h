#pragma once
// The state of play mode that the rest of the game reads: whether a game is
// running, whether it runs in a window, and who has won.

#include "core/list.h"
#include "core/object_ref.h"

class cPlayer;

struct cPlayState {
    int notPlaying = 1;   // 1 while the editor is shown; 0 during play
    int windowed = 1;     // 1 in a window (the editor, play in a window); 0 in full screen
    int quickStart = 0;   // set by the quick-start choice before it starts a game
    // 1 once a player has reached the top. The players leave in that frame;
    // the winner names that player while it is still there.
    int won = 0;
    cObjectRef<cPlayer> winner;
    int winnerSlot = -1;  // the winner's participant slot, kept after it left

};
extern cPlayState gPlay;

// Every object of a running game is in exactly one of these lists. The world
// update visits the first fifteen in this order; drawing order is the
// surfaces' business.
struct cObjectLists {
    cList* background1 = nullptr;
    cList* background2 = nullptr;
    cList* scenery1 = nullptr;   // game scenery 1 and dripping scenery
    cList* scenery2 = nullptr;   // game scenery 2 and falling scenery
    cList* scenery3 = nullptr;
    cList* structure = nullptr;  // platforms, moving platforms, catapults
    cList* stairs = nullptr;
    cList* bubble = nullptr;
    cList* bonus = nullptr;
    cList* hazard = nullptr;     // hazards and the weapons' projectiles
    cList* quorvane = nullptr;
    cList* parts = nullptr;
    cList* effect = nullptr;
    cList* player = nullptr;
    cList* score = nullptr;

    cList* controller = nullptr;
    cList* infoText = nullptr;
    cList* leftIcons = nullptr;
    cList* leftTexts = nullptr;
    cList* rightIcons = nullptr;
    cList* rightTexts = nullptr;
};
extern cObjectLists gLists;

void ResetPlayState();
