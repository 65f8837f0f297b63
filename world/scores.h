#pragma once
// The score panels on the two side panels of the screen, and the table of
// the end of a game. Every player has one panel: name, score, deaths, the
// two weapon slots with their counts and the jetpack fuel, refreshed every
// unpaused frame; a player whose joystick is missing has "no joystick" in
// place of the counters below the score. The panels stand in the score
// list in descending score;
// the leader's name flashes. When a player wins, the table of every
// player's counters and of the points each scored against each other is
// written onto the play field.

#include <cstdint>

#include "core/object_ref.h"
#include "core/positionable.h"

class cDisplayable;
class cPlayer;
class cText;

// Where the next panel goes, and the cursors of the table being written.
struct cScores {
    int nextOnLeft = 1;       // 1: the next panel goes to the left side
    int leftOffset = 2;       // the next panel's y offset on each side
    int rightOffset = 2;
    int columnCursor = 0;     // the table's next cell
    int rowCursor = 0;
};
extern cScores gScores;

// A panel is this tall on its side; four fit on the 480 rows of a side.
inline constexpr int kScorePanelSpacing = 120;
inline constexpr int kScorePanelMargin = 2;
// The leader's name is grey for 31 of every 63 ticks of 16 ms.
inline constexpr int kLeaderFlashPeriod = 63;
inline constexpr int kLeaderFlashGrey = 32;
// One displayed unit of jetpack fuel.
inline constexpr int kFuelPerUnit = 63;

// At the start of every game, before any player is made: panels start on
// the left, at y offset 2 on both sides.
void ResetScoreLayout();

class cScore : public cPositionable {
public:
    // On the side whose turn it is, below the panels already there; sides
    // alternate. Appended to the score list.
    explicit cScore(cPlayer* player);
    // Deletes the panel's icons and texts.
    ~cScore() override;
    // Lays the panel out for the player's current counters, marks it for
    // redraw and moves it to its place in the score list. 1, or 0 once its
    // player has left: the panel then goes too.
    int Update();

    cObjectRef<cPlayer> player;  // none once the player has left
    int32_t leftSide;
    int32_t previousEnd = 0;
    cDisplayable* deathsIcon = nullptr;
    cDisplayable* firstSlotIcon = nullptr;
    cDisplayable* secondSlotIcon = nullptr;
    cDisplayable* jetpackIcon = nullptr;
    cText* nameText = nullptr;
    cText* scoreText = nullptr;
    cText* deathsText = nullptr;
    cText* firstSlotText = nullptr;
    cText* secondSlotText = nullptr;
    cText* jetpackText = nullptr;
    // "no" and "joystick", one a line: the panel is 40 pixels wide.
    cText* noticeTexts[2] = {nullptr, nullptr};

    // Moves the panel to its place by score; it never passes an equal score.
    void Reposition();

private:
    // Puts a text's rightmost column two pixels inside the panel's edge.
    void RightAlign(cText* text, int lineY) const;
    // One weapon slot's line; the new line position.
    int SlotLine(cList* slot, cDisplayable* icon, cText* text, int line);
    // The counters under the score, or the notice of a missing device in
    // their place; the new line position.
    int CounterLines(int line);
    int NoticeLines(int line);
};

// Updates every panel of the score list, in list order; play mode calls it
// after all other object lists in every unpaused frame. A panel may move
// within the list while it is updated.
void UpdateScorePanels();

// One cell of the end-of-game table at the cursors, in the normal font in
// the info text list; right-aligned cells end at the column cursor plus
// width. Advances the column cursor by width.
void AddTableCell(int width, int rightAligned, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The end-of-game table: the panels sorted by score, a row of counters per
// player, then the points each player scored against each other. Nothing
// while there is no winner.
void ShowFinalScores();
