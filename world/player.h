#pragma once
// The character of one participant: a name, a score, the points scored
// against each opponent, and the controller that steers it. A player is
// never removed during a game: when it drowns it comes back after a pause,
// rising out of the water in a bubble. The first player to rise above the
// top edge of the level wins.

#include <cstdint>
#include <string>

#include "services/game_setup.h"
#include "world/character.h"

class cController;  // input/: the device that steers a player

// The points a player scored against one opponent.
class cScoreList : public cList {
public:
    // Appended to the tallies whose head is given.
    cScoreList(cList** tallies, int32_t points, cGameObject* opponent);

    int32_t points = 0;
    cObjectRef<cGameObject> opponent;  // a player; none once it has left
};

inline constexpr int32_t kNewPlayerNameTicks = 252;
inline constexpr int32_t kRespawnNameTicks = 189;
inline constexpr int kWinningPoints = 100;
// The bubble of an entering player rises at 120 + rand() mod 40 pixels per second.
inline constexpr int kEntryBubbleSpeed = 120;
inline constexpr int kEntryBubbleSpread = 40;

class cPlayer : public cCharacter {
public:
    // Appended to the player list. Takes the controller (may be none) and
    // resets it, starts the player in a bubble on the water, shows the name
    // for 252 ticks and makes the player's score panel.
    cPlayer(cProperties* type, const char* name, cController* controller, int slot = -1);
    // Deletes the controller and the tallies; the score panel stays (play
    // mode deletes the panels).
    ~cPlayer() override;
    // Always keeps the player: a drowned one comes back in a new bubble.
    int Update() override;
    void AddScore(int points, cGameObject* source) override;
    // With "No Armor" any damage stuns at once.
    void Hurt(int amount) override;

    // The tally against that opponent, or none.
    cScoreList* TallyAgainst(const cGameObject* opponent) const;

    std::string name;  // at most 15 characters
    int32_t score = 0;
    int32_t hits = 0;  // AddScore calls that named a player
    cList* opponentTallies = nullptr;  // cScoreList, owned, in order of first score
    cController* controller = nullptr;  // owned; none steers nothing
    int slot = -1;  // the participant's place in the setup and the input records

private:
    void SendInBubble();
};

// The type test of the scoring: whether a game object is a player.
cPlayer* AsPlayer(cGameObject* object);

// The controller of participant 0..7 (keyboard sets for 0 to 2, the mouse
// for 3, joystick slots 1 to 4 for 4 to 7); made by the input subsystem.
cController* CreateController(int participant);

struct cPlayers {
    // How CreatePlayers makes a participant's controller; a maker that gives
    // none leaves that player standing still. Tests put their own here.
    cController* (*createController)(int participant) = CreateController;
};
extern cPlayers gPlayers;
// Back to the input subsystem's controllers.
void ResetPlayers();

// At the start of a game: one player for every participant of the setup,
// the "PLAYER" definitions dealt out in turn among them.
void CreatePlayers(const cGameSetup& setup);
