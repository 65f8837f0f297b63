/*
 * Runs the players: entry in a bubble, steering, scoring and return after drowning. CreatePlayers
 * builds one player per participant, and the constructor puts it in the player list and sends it
 * in. Each update runs the character, brings it back if that has ended, checks for the win and
 * hands over to the controller. AddScore keeps the total and, when the source is a player, one
 * tally per opponent.
 */
#include "world/player.h"

#include <vector>

#include "core/random.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "objects/text.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/bubble.h"
#include "world/controller.h"
#include "world/scores.h"

cPlayers gPlayers;

void ResetPlayers() { gPlayers = cPlayers{}; }

cScoreList::cScoreList(cList** tallies, int32_t p, cGameObject* o) : points(p), opponent(o) { InsertLast(tallies); }

cPlayer* AsPlayer(cGameObject* object) { return dynamic_cast<cPlayer*>(object); }

cPlayer::cPlayer(cProperties* definition, const char* playerName, cController* steering, int participant)
    : cCharacter(definition), controller(steering), slot(participant) {
    InsertLast(&gLists.player);
    if (controller) controller->Reset();
    SendInBubble();
    name = playerName ? playerName : "";
    FitSettingText(name, kMaxPlayerName);
    ShowLabel(name.c_str(), kNewPlayerNameTicks);
    score = 0;
    hits = 0;
    new cScore(this);
}

cPlayer::~cPlayer() {
    // The player owns its controller and its tallies.
    delete controller;
    cList::DeleteAll(opponentTallies);
}

void cPlayer::SendInBubble() {
    const int speed = kq::rand() % kEntryBubbleSpread + kEntryBubbleSpeed;
    new cBubble(cFixed(speed), this);
}

int cPlayer::Update() {
    // The base's 0 is answered with a respawn instead of being passed on, so this update itself
    // never ends a player.
    if (!cCharacter::Update()) {
        // Drowned 189 ticks ago: back into the game in a new bubble.
        ResetCharacter();
        if (controller) controller->Reset();
        SendInBubble();
        ShowLabel(name.c_str(), kRespawnNameTicks);
    }
    if (gSettings.namesVisible && label->look.Empty()) ShowLabel(name.c_str(), kNewPlayerNameTicks);
    const cSurface* field = gSurfaces.playField;
    // The won flag lets just the first player found at the top score the win.
    if (field && y >= field->WorldHeight() && !gPlay.won) {
        gPlay.won = 1;
        gPlay.winner = this;
        gPlay.winnerSlot = slot;
        // There is no source, so the points enter the score but no tally or hit count.
        AddScore(kWinningPoints, nullptr);
        ShowFinalScores();
    }
    if (controller) controller->Control(this);
    return 1;
}

void cPlayer::AddScore(int points, cGameObject* source) {
    score += points;
    // A null source or one that is not a player stops here. Two calls of 50 against the same
    // player leave one tally of 100 and add 2 to hits.
    if (!AsPlayer(source)) return;
    if (cScoreList* tally = TallyAgainst(source)) tally->points += points;
    else new cScoreList(&opponentTallies, points, source);
    ++hits;
}

void cPlayer::Hurt(int amount) {
    if (gSettings.noArmor && amount > 0) amount = 1000;
    cCharacter::Hurt(amount);
}

cScoreList* cPlayer::TallyAgainst(const cGameObject* opponent) const {
    for (cList* node = opponentTallies; node; node = node->Next()) {
        auto* tally = static_cast<cScoreList*>(node);
        if (tally->opponent == opponent) return tally;
    }
    return nullptr;
}

void CreatePlayers(const cGameSetup& setup) {
    // The definitions are dealt out in turn, counting only the participants
    // who take part.
    std::vector<cProperties*> definitions;
    for (cProperties* d = FirstProperties("PLAYER", nullptr); d; d = NextProperties()) definitions.push_back(d);
    // The modulo below needs at least one definition.
    if (definitions.empty()) return;
    size_t next = 0;
    for (const cParticipantSetup& participant : setup.participants) {
        cController* controller = participant.kind != eControllerKind::None && gPlayers.createController
                                      ? gPlayers.createController(participant.slot)
                                      : nullptr;
        new cPlayer(definitions[next], participant.name.c_str(), controller, participant.slot);
        // With two definitions, three participants get 0, 1 and 0.
        next = (next + 1) % definitions.size();
    }
}
