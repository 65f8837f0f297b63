/*
 * Lays out the live score panels and writes the final table. Each panel owns its texts and icons
 * but only refers to its player, so it can notice that the player has left and have itself
 * deleted. An update passes a falling line position from one group of rows to the next, marks the
 * strip it used, and then sorts the panel by score. The final table walks that same sorted list,
 * using shared column and row cursors that each cell or row moves on.
 */
#include "world/scores.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

#include "display/fonts.h"
#include "display/surfaces.h"
#include "objects/displayable.h"
#include "objects/text.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/controller.h"
#include "world/game_assets.h"
#include "world/inventory.h"
#include "world/player.h"

cScores gScores;

namespace {

constexpr platform::Colour kWhite{255, 255, 255};
constexpr platform::Colour kGrey{128, 128, 128};
// The side surfaces show 480 rows; a panel's lines count down from its top.
constexpr int kSideRows = 480;
constexpr int kIconX = 2;
// Blank rows below the score line.
constexpr int kScoreGap = 12;
constexpr int kLineGap = 2;
constexpr const char* kNoJoystickLines[] = {"no", "joystick"};

// Table layout: the header's first column, the rows' and the cross table's.
constexpr int kHeaderColumn = 190;
constexpr int kHeaderRowAboveWater = 440;
constexpr int kRowColumn = 20;
constexpr int kRowStep = 20;
constexpr int kCrossTableGap = 70;
constexpr int kCrossHeaderColumn = 90;
constexpr int kNameWidth = 170;
constexpr int kScoreWidth = 65;
constexpr int kDeathsWidth = 75;
constexpr int kStunsWidth = 65;
constexpr int kShotsWidth = 65;
constexpr int kHitWidth = 65;
constexpr int kCrossWidth = 70;

cText* NewText(cList** list, cSurface* surface) {
    auto* text = new cText(list);
    text->surface = surface;
    text->SetFont(gFonts.tiny);
    return text;
}

// Built without a list and then appended, so icons stand in order of creation. The image may be
// null, as for a weapon slot that starts empty.
cDisplayable* NewIcon(cList** list, cSurface* surface, const cImage* image) {
    auto* icon = new cDisplayable(nullptr);
    icon->InsertLast(list);
    icon->surface = surface;
    icon->SetImage(image);
    return icon;
}

const cImage* Icon(eIcon which) { return gAssets.icons[which].get(); }

// A player's own icon on the line of its deaths, where its type has one:
// it shows the mark of its suit, so that the panel reads as that player's.
const cImage* DeathsIcon(const cPlayer* player) {
    if (player && player->type)
        if (const cImage* own = player->type->GetSequence("PANEL ICON").first) return own;
    return Icon(kIconDeaths);
}

void SetNumber(cText* text, int value) {
    // Sixteen characters hold any 32-bit value: the longest, -2147483648, takes 11 and the
    // terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    text->SetText(buffer);
}

int Height(const cDisplayable& o) { return o.bottom - o.top; }  // -(rows - 1)

cScore* PanelOf(cList* node) { return static_cast<cScore*>(node); }

// A panel whose player has left counts as the lowest score until it goes.
int ScoreOf(const cList* node) {
    const cPlayer* player = static_cast<const cScore*>(node)->player;
    // Half of INT_MIN leaves room for the subtraction in Reposition: 100 - (-1073741824) still
    // fits in an int, where INT_MIN itself would overflow.
    return player ? player->score : INT_MIN / 2;
}

// The points the owner of the tallies scored against that opponent, if any.
const cScoreList* TallyOf(const cPlayer& owner, const cPlayer* opponent) {
    for (cList* node = owner.opponentTallies; node; node = node->Next()) {
        auto* tally = static_cast<const cScoreList*>(node);
        // A tally whose opponent has left refers to none. The table passes only players that are
        // present, so such a tally is not matched.
        if (tally->opponent == opponent) return tally;
    }
    return nullptr;
}

// The first three characters of a name, for the cross table.
void ShortName(const std::string& name, char (&out)[4]) {
    // A shorter name is taken whole: "Al" gives n = 2. std::string::copy writes no terminator, so
    // the next line must.
    const size_t n = name.size() < 3 ? name.size() : 3;
    name.copy(out, n);
    out[n] = 0;
}

}  // namespace

// The panel constructor moves these values on. Without the reset, the next game's panels would
// start below the places used by the last game.
void ResetScoreLayout() {
    gScores.nextOnLeft = 1;
    gScores.leftOffset = kScorePanelMargin;
    gScores.rightOffset = kScorePanelMargin;
}

// --- panels ------------------------------------------------------------------

cScore::cScore(cPlayer* owner) : player(owner), leftSide(gScores.nextOnLeft) {
    surface = leftSide ? gSurfaces.left : gSurfaces.right;
    cList** texts = leftSide ? &gLists.leftTexts : &gLists.rightTexts;
    cList** icons = leftSide ? &gLists.leftIcons : &gLists.rightIcons;
    // A reference, so that the addition at the end moves the shared offset of this side. Four
    // panels in a row get left 2, right 2, left 122 and right 122.
    int& offset = leftSide ? gScores.leftOffset : gScores.rightOffset;
    // y holds the distance from the top of the side, not a drawing row; Update converts it. A
    // change of rank moves the panel in the list, not on the screen.
    SetPosition(kScorePanelMargin, offset);

    nameText = NewText(texts, surface);
    nameText->SetText(player ? player->name.c_str() : "");
    scoreText = NewText(texts, surface);
    scoreText->SetText("0");
    deathsIcon = NewIcon(icons, surface, DeathsIcon(player));
    deathsText = NewText(texts, surface);
    firstSlotIcon = NewIcon(icons, surface, nullptr);
    firstSlotText = NewText(texts, surface);
    secondSlotIcon = NewIcon(icons, surface, nullptr);
    secondSlotText = NewText(texts, surface);
    jetpackIcon = NewIcon(icons, surface, Icon(kIconJetpack));
    jetpackText = NewText(texts, surface);
    // Taken by reference to the pointer, so that the new text is stored in the member array.
    for (cText*& notice : noticeTexts) {
        notice = NewText(texts, surface);
        notice->SetFont(gFonts.narrow);
    }

    offset += kScorePanelSpacing;
    gScores.nextOnLeft = leftSide ? 0 : 1;
    InsertLast(&gLists.score);
}

cScore::~cScore() {
    // The casts give all entries one pointer type, which the braced list of the loop needs.
    for (cDisplayable* part : {static_cast<cDisplayable*>(nameText), static_cast<cDisplayable*>(scoreText),
                               deathsIcon, static_cast<cDisplayable*>(deathsText), firstSlotIcon,
                               static_cast<cDisplayable*>(firstSlotText), secondSlotIcon,
                               static_cast<cDisplayable*>(secondSlotText), jetpackIcon,
                               static_cast<cDisplayable*>(jetpackText), static_cast<cDisplayable*>(noticeTexts[0]),
                               static_cast<cDisplayable*>(noticeTexts[1])})
        delete part;
}

void cScore::RightAlign(cText* text, int lineY) const {
    const int width = surface ? surface->Width() : 0;
    // Only the difference of left and right counts, so the text's old position does not matter. On
    // a panel 40 wide, a text with right - left = 19 starts at 19 and ends at column 38.
    text->SetPosition(width + text->left - text->right - kLineGap, lineY);
}

int cScore::SlotLine(cList* slot, cDisplayable* icon, cText* text, int line) {
    const auto* entry = static_cast<const cInventory*>(slot);
    // An empty slot, or an entry without an icon, is blanked and takes up no row: the line comes
    // back unchanged and whatever follows moves up.
    if (!entry || !entry->icon) {
        icon->SetImage(nullptr);
        text->SetText("");
        return line;
    }
    icon->SetImage(entry->icon);
    icon->SetPosition(kIconX, line);
    if (entry->count > 0) {
        SetNumber(text, entry->count);
        RightAlign(text, line);
    }
    return line + Height(*icon) - kLineGap;
}

// Needs a player, which Update has checked. It clears the notice first, since the previous update
// may have shown it in these same rows.
int cScore::CounterLines(int line) {
    for (cText* notice : noticeTexts) notice->SetText("");
    deathsIcon->SetImage(DeathsIcon(player));
    deathsIcon->SetPosition(kIconX, line);
    SetNumber(deathsText, player->deaths);
    RightAlign(deathsText, line);
    line += Height(*deathsIcon) - kLineGap;

    line = SlotLine(player->firstSlot, firstSlotIcon, firstSlotText, line);
    line = SlotLine(player->secondSlot, secondSlotIcon, secondSlotText, line);

    if (player->jetpackFuel > 0) {
        jetpackIcon->SetImage(Icon(kIconJetpack));
        jetpackIcon->SetPosition(kIconX, line);
        // Rounds up, so that any fuel left shows as at least 1: 1 gives 63 / 63 = 1, 63 still
        // gives 1, and 64 gives 126 / 63 = 2.
        SetNumber(jetpackText, (player->jetpackFuel + kFuelPerUnit - 1) / kFuelPerUnit);
        RightAlign(jetpackText, line);
        line += Height(*jetpackIcon) - kLineGap;
    } else {
        jetpackIcon->SetImage(nullptr);
        jetpackText->SetText("");
    }
    return line;
}

// The counterpart of CounterLines: it blanks every counter before writing the notice, so the two
// layouts never overlap.
int cScore::NoticeLines(int line) {
    deathsIcon->SetImage(nullptr);
    deathsText->SetText("");
    // Passing no slot uses the blanking branch of SlotLine; the returned line is the one passed in
    // and can be ignored.
    SlotLine(nullptr, firstSlotIcon, firstSlotText, line);
    SlotLine(nullptr, secondSlotIcon, secondSlotText, line);
    jetpackIcon->SetImage(nullptr);
    jetpackText->SetText("");
    for (int i = 0; i < 2; ++i) {
        noticeTexts[i]->SetText(kNoJoystickLines[i]);
        RightAlign(noticeTexts[i], line);
        line += Height(*noticeTexts[i]) - kLineGap;
    }
    return line;
}

int cScore::Update() {
    // The 0 makes UpdateScorePanels delete the panel.
    if (!player) return 0;
    const int scroll = surface ? surface->ScrollPosition() : 0;
    // Rows count upward from the scroll position. With scroll 0, a panel at offset 2 starts at row
    // 478 and the one at offset 122 starts at 358.
    int line = scroll - y + kSideRows;

    RightAlign(nameText, line);
    platform::Colour colour = kWhite;
    // The leader is the head of the list. The name turns grey at clock 512, where 512 / 16 = 32,
    // and white again at 1008, where 63 mod 63 = 0.
    if (gLists.score == this && (ReadClock() / 16) % kLeaderFlashPeriod >= kLeaderFlashGrey) colour = kGrey;
    nameText->SetColour(colour);
    // Height is negative, so adding it moves down: a text of 10 rows changes the line by -9 - 2 =
    // -11.
    line += Height(*nameText) - kLineGap;

    SetNumber(scoreText, player->score);
    RightAlign(scoreText, line);
    line += Height(*scoreText) - kScoreGap;

    // A player without any controller gets the counters, not the notice.
    const bool lacksDevice = player->controller && player->controller->LacksDevice();
    line = lacksDevice ? NoticeLines(line) : CounterLines(line);

    // The strip from the name down to the lower of this and the previous
    // end: a line that went away and a line that came both get redrawn.
    if (surface) {
        // The smaller value is the lower row. If the panel now ends at 400 but ended at 380
        // before, the strip reaches 380 and clears the vanished line. A previous end of 0 means
        // that none is recorded yet.
        const int end = previousEnd == 0 || line < previousEnd ? line : previousEnd;
        surface->MarkDirty(0, nameText->top, surface->Width(), end);
    }
    previousEnd = line;

    // The order in the list changes only after drawing, so the flash above goes by the rank from
    // before this update.
    Reposition();
    return 1;
}

void cScore::Reposition() {
    RepositionDescending([](const cList* a, const cList* b) { return ScoreOf(a) - ScoreOf(b); });
}

void UpdateScorePanels() {
    for (cList* node = gLists.score; node;) {
        cList* next = node->Next();  // taken first: the update may move the panel
        if (!PanelOf(node)->Update()) delete PanelOf(node);
        node = next;
    }
}

// --- end-of-game table -------------------------------------------------------

void AddTableCell(int width, int rightAligned, const char* format, ...) {
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);

    auto* text = new cText(&gLists.infoText);
    text->SetText(buffer);
    // The text is set first because its width is needed here. With the cursor at 190, a cell width
    // of 65 and right - left = 30, x is 225 and the text ends at 255.
    const int x = rightAligned ? gScores.columnCursor + width - (text->right - text->left) : gScores.columnCursor;
    text->SetPosition(x, gScores.rowCursor);
    if (text->image && text->surface) text->surface->MarkDirty(text->left, text->top, text->right, text->bottom);
    gScores.columnCursor += width;
}

void ShowFinalScores() {
    if (!gPlay.won) return;

    // Into descending order: every panel that beats its predecessor moves up.
    for (;;) {
        // Moving a panel changes the links being walked, so each pass finds one climber, moves it
        // and searches again from the head.
        cList* climber = nullptr;
        for (cList* node = gLists.score; node && !climber; node = node->Next())
            if (node->Prev() && ScoreOf(node) > ScoreOf(node->Prev())) climber = node;
        // The strict comparison lets the loop end: Reposition never passes an equal score, so a
        // tie counted as a climber would be found forever.
        if (!climber) break;
        PanelOf(climber)->Reposition();
    }

    // 190 is the row column 20 plus the name width 170, which puts each heading over its numbers.
    gScores.columnCursor = kHeaderColumn;
    // Later rows subtract from this. With scroll 1000 and eight players, the heading is at 1440,
    // the last counter row at 1280, the cross heading at 1210 and its last row at 1050.
    gScores.rowCursor = (gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0) + kHeaderRowAboveWater;
    AddTableCell(kScoreWidth, 1, "Score");
    AddTableCell(kDeathsWidth, 1, "Deaths");
    AddTableCell(kStunsWidth, 1, "Stuns");
    AddTableCell(kShotsWidth, 1, "Shots");
    // The text is a printf format, so the doubled sign prints as one.
    AddTableCell(kHitWidth, 1, "Hit %%");

    // Only the panels of players still in the game have a row; a panel
    // whose player left goes at its next update.
    for (cList* node = gLists.score; node; node = node->Next()) {
        if (!PanelOf(node)->player) continue;
        const cPlayer& p = *PanelOf(node)->player;
        gScores.rowCursor -= kRowStep;
        gScores.columnCursor = kRowColumn;
        // The name goes in as an argument, so a percent sign in it is printed and not read as a
        // format.
        AddTableCell(kNameWidth, 0, "%s", p.name.c_str());
        AddTableCell(kScoreWidth, 1, "%d", p.score);
        AddTableCell(kDeathsWidth, 1, "%d", p.deaths);
        AddTableCell(kStunsWidth, 1, "%d", p.stuns);
        AddTableCell(kShotsWidth, 1, "%d", p.shots);
        // Whole percent, rounded down: 3 hits from 8 shots give 300 / 8 = 37. No shots shows 0 and
        // avoids dividing by zero.
        AddTableCell(kHitWidth, 1, "%d", p.shots ? p.hits * 100 / p.shots : 0);
    }

    gScores.rowCursor -= kCrossTableGap;
    gScores.columnCursor = kCrossHeaderColumn;
    char name[4];
    // Headings and cells walk the same list with the same skip of departed players, which keeps
    // the columns aligned.
    for (cList* node = gLists.score; node; node = node->Next()) {
        if (!PanelOf(node)->player) continue;
        ShortName(PanelOf(node)->player->name, name);
        AddTableCell(kCrossWidth, 1, "%s", name);
    }
    for (cList* row = gLists.score; row; row = row->Next()) {
        if (!PanelOf(row)->player) continue;
        const cPlayer& r = *PanelOf(row)->player;
        gScores.rowCursor -= kRowStep;
        gScores.columnCursor = kRowColumn;
        ShortName(r.name, name);
        AddTableCell(kCrossWidth, 0, "%s", name);
        for (cList* column = gLists.score; column; column = column->Next()) {
            if (!PanelOf(column)->player) continue;
            // The row is the scorer and the column the opponent. A dash means that no tally
            // exists, which differs from a tally of 0 points.
            if (const cScoreList* tally = TallyOf(r, PanelOf(column)->player))
                AddTableCell(kCrossWidth, 1, "%d", tally->points);
            else
                AddTableCell(kCrossWidth, 1, "-");
        }
    }
}
