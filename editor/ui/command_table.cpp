/*
 * Holds the fixed texts, keys and pictures of the editor's commands, and hands out single rows by
 * reference. The data is constant and the strings are literals, so a row's address and its texts
 * stay valid for the whole run and need no freeing. A lookup goes by position alone: the enum
 * value is the index, and the row's own command field is not consulted.
 */
#include "editor/ui/command_table.h"

namespace {

using enum eCommand;
using I = eToolIcon;

}  // namespace

// The extern declaration in the header gives this const table external linkage; without it, const
// would keep the table private to this unit. A null means the command lacks that text: NewRandom
// has a tool tip but no menu text, and the scrolling rows have nothing but a key. Empty braces
// leave both keys null, and a single entry leaves the second null. A tool tip and a picture come
// together: rows with a null tip carry I::None. No key text stands in two rows; Qt treats a
// shortcut shared by two active actions as ambiguous and triggers neither.
const std::array<cCommandRow, kCommandCount> kCommandTable{{
    {FileNew, "&New", {"Ctrl+N"}, "Create an empty level", "New", I::New, false},
    {NewRandom, nullptr, {}, "Create a random level", "New Random Level", I::NewRandom, false},
    {FileOpen, "&Open...", {"Ctrl+O"}, "Open a level", "Open", I::Open, false},
    {FileSave, "&Save", {"Ctrl+S"}, "Save this level", "Save", I::Save, false},
    {FileSaveAs, "Save &As...", {}, "Save this level with a new name", nullptr, I::None, false},
    {FileExit, "E&xit", {}, "Quit Krombit Quorvane; prompts to save the level", nullptr, I::None, false},
    {EditUndo, "&Undo", {"Ctrl+Z", "Alt+Backspace"}, "Undo the last action", nullptr, I::None, false},
    {EditCut, "Cu&t", {"Ctrl+X", "Shift+Del"}, "Cut the selection and put it on the Clipboard", "Cut", I::Cut, false},
    {EditCopy, "&Copy", {"Ctrl+C", "Ctrl+Ins"}, "Copy the selection and put it on the Clipboard", "Copy", I::Copy,
     false},
    {EditPaste, "&Paste", {"Ctrl+V", "Shift+Ins"}, "Insert Clipboard contents", "Paste", I::Paste, false},
    {EditDelete, "&Delete", {"Del"}, "Delete current selection", nullptr, I::None, false},
    {SnapToGrid, "&Snap to Grid", {"S"}, "Snaps objects to the vertical grid after moving", "Snap to Grid",
     I::SnapToGrid, true},
    {NewObject, "&New Object...", {"Space", "O"}, "Add a new object to the level", "New Object", I::NewObject, false},
    {SelectPlayers, "&Players...", {}, "Select players and controls", "Players", I::Players, false},
    {RandomLevel, "&Random Level...", {}, "Change the properties for a random level", nullptr, I::None, false},
    {Sound, "&Sound", {}, "Toggle sound", nullptr, I::None, false},
    {Music, "&Music", {}, "Toggle music", nullptr, I::None, false},
    {Gamma, "Set &Gamma Correction", {}, "Adjust the light level for optimal viewing", nullptr, I::None, false},
    {VideoHardware, "Use Video &Hardware", {}, "In some cases not using the video hardware gives better results",
     nullptr, I::None, true},
    {Parallax, "Use Parallax &Scrolling", {}, "If you turn this off you will get a much higher frame rate", nullptr,
     I::None, true},
    {LowDetail, "Low &Detail Level", {}, "Some unimportant parts of the game are not shown anymore", nullptr,
     I::None, true},
    {PlayerNames, "Always Show Player &Names", {}, "Always show names so you can easily identify who's who",
     nullptr, I::None, true},
    {NoArmor, "No &Armor For Players", {}, "When checked players will die from one hit", nullptr, I::None, true},
    {QuickStart, "&Quickstart Menu...", {}, "Quick selection menu to play Krombit Quorvane", nullptr, I::None,
     false},
    {PlayFromHere, "Play From &Here", {"P"}, "Play this level from the current point in the editor",
     "Play From Here", I::PlayFromHere, false},
    {PlayLevel, "Play &Level", {"Ctrl+P"}, "Play this level from the start in full screen mode", "Play Level",
     I::PlayLevel, false},
    {ViewToolbar, "&Toolbar", {}, "Show or hide the toolbar", nullptr, I::None, true},
    {ViewStatusBar, "&Status Bar", {}, "Show or hide the status bar", nullptr, I::None, true},
    {BackgroundArea, "&Background Area", {"1"}, "Toggle the background area for editing", "Background Area",
     I::BackgroundArea, true},
    {GameArea, "Ga&me Area", {"2"}, "Toggle the game area for editing", "Game Area", I::GameArea, true},
    {Grid, "&Grid", {"G"}, "Toggle the grid, two lines is as far as a character can jump", "Grid", I::Grid, true},
    {DebugInfo, "&Debug info", {"D"}, "Toggle debug info", nullptr, I::None, true},
    {About, "&About Krombit Quorvane...", {}, "Display program information, version number and copyright", nullptr,
     I::None, false},
    {ScrollUp, nullptr, {"Up"}, nullptr, nullptr, I::None, false},
    {ScrollDown, nullptr, {"Down"}, nullptr, nullptr, I::None, false},
    {ScrollPageUp, nullptr, {"PgUp"}, nullptr, nullptr, I::None, false},
    {ScrollPageDown, nullptr, {"PgDown"}, nullptr, nullptr, I::None, false},
    {ScrollHome, nullptr, {"Home"}, nullptr, nullptr, I::None, false},
    {ScrollEnd, nullptr, {"End"}, nullptr, nullptr, I::None, false},
    {ScrollLeft, nullptr, {"Left"}, nullptr, nullptr, I::None, false},
    {ScrollRight, nullptr, {"Right"}, nullptr, nullptr, I::None, false},
    {NextPane, nullptr, {"F6"}, "Switch to the next window pane", nullptr, I::None, false},
    {PreviousPane, nullptr, {"Shift+F6"}, "Switch back to the previous window pane", nullptr, I::None, false},
}};

// A direct index with no search, so the place of a row matters and not just its contents: FileOpen
// has the value 2 and yields the third row. Moving a row or an enumerator changes what is
// returned. The index is not checked, so eCommand::Count must not be passed, being one past the
// last element.
const cCommandRow& CommandRow(eCommand command) { return kCommandTable[static_cast<size_t>(command)]; }
