#pragma once
// The editor's commands as the person meets them: the menu text with its
// mnemonic, the keys, the text the status bar shows while the pointer is
// on the item, the tool tip of its toolbar button and its picture. The main
// frame makes one action of each row and places it in its menu.

#include <array>
#include <cstddef>

#include "editor/ui/toolbar_icons.h"

enum class eCommand {
    FileNew,
    NewRandom,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileExit,
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    EditDelete,
    SelectAll,
    SnapToGrid,
    NewObject,
    SelectPlayers,
    RandomLevel,
    Sound,
    Music,
    Gamma,
    VideoHardware,
    Parallax,
    LowDetail,
    PlayerNames,
    NoArmor,
    RisingWater,
    QuickStart,
    PlayFromHere,
    PlayLevel,
    ViewToolbar,
    ViewStatusBar,
    BackgroundArea,
    GameArea,
    Grid,
    DebugInfo,
    Reachability,
    About,
    ScrollUp,
    ScrollDown,
    ScrollPageUp,
    ScrollPageDown,
    ScrollHome,
    ScrollEnd,
    ScrollLeft,
    ScrollRight,
    NextPane,
    PreviousPane,
    Count
};

inline constexpr size_t kCommandCount = static_cast<size_t>(eCommand::Count);

struct cCommandRow {
    eCommand command;
    const char* menuText;    // null for commands reached by keys or the toolbar only
    const char* keys[2];     // in the notation of QKeySequence; the first is shown in the menu
    const char* statusText;
    const char* toolTip;     // null without a toolbar button
    eToolIcon icon;
    bool checkable;          // shows a check mark
};

// One row per command, in the order of eCommand.
extern const std::array<cCommandRow, kCommandCount> kCommandTable;

const cCommandRow& CommandRow(eCommand command);

// The status text of the recent-file items.
inline constexpr const char* kRecentFileStatus = "Open this level";
