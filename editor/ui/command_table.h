#pragma once
// The editor's commands, each in one row: as the person meets it (the menu
// text with its mnemonic, the keys, the text the status bar shows while the
// pointer is on the item, the tool tip of its toolbar button and its
// picture), where it stands in the menus and on the toolbar, what it does,
// and the rules of its enabled state and check mark. The main frame makes
// one action of each row and places it as the row says.

#include <array>
#include <cstddef>

#include "editor/ui/toolbar_icons.h"

enum class eEditorCommand {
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
    ReplaysKept,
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
    WatchReplay,
    ViewToolbar,
    ViewStatusBar,
    ViewOverview,
    ViewPalette,
    ViewProperties,
    BackgroundArea,
    GameArea,
    Grid,
    DebugInfo,
    Reachability,
    ZoomIn,
    ZoomOut,
    ActualSize,
    About,
    ScrollUp,
    ScrollDown,
    ScrollPageUp,
    ScrollPageDown,
    ScrollHome,
    ScrollEnd,
    ScrollLeft,
    ScrollRight,
    NudgeLeft,
    NudgeRight,
    NudgeUp,
    NudgeDown,
    NudgeLeftByGrid,
    NudgeRightByGrid,
    NudgeUpByGrid,
    NudgeDownByGrid,
    NextPane,
    PreviousPane,
    Count
};

inline constexpr size_t kCommandCount = static_cast<size_t>(eEditorCommand::Count);

class CMainFrame;

// Where a command's item stands in the menus: its menu (one of the menu
// bar's) and, for the items of a submenu, the submenu. A separator comes
// before the item when separatorBefore is set; for the first item of a
// submenu, before the submenu in its menu instead. The items of a menu come
// in the order of the table.
struct cMenuPlace {
    const char* menu = nullptr;  // null: in no menu
    const char* submenu = nullptr;
    bool separatorBefore = false;
};

// Everything about one command: what the person meets (menu text with its
// mnemonic, keys, status text, tool tip and picture), where it stands in the
// menus and on the toolbar, what it does, and when it is enabled and checked.
struct cCommandRow {
    eEditorCommand command;
    const char* menuText;    // null for commands reached by keys or the toolbar only
    const char* keys[2];     // in the notation of QKeySequence; the first is shown in the menu
    const char* statusText;
    const char* toolTip;     // null without a toolbar button
    eToolIcon icon;
    bool checkable;          // shows a check mark
    cMenuPlace place;
    // The button's place on the toolbar, group * 10 + place in the group;
    // 0 without a button. A separator stands between groups.
    int toolbar;
    void (*run)(CMainFrame& frame);
    // Null: always enabled, never checked.
    bool (*enabled)(CMainFrame& frame);
    bool (*checked)(CMainFrame& frame);
};

// One row per command, in the order of eEditorCommand.
extern const std::array<cCommandRow, kCommandCount> kCommandTable;

const cCommandRow& CommandRow(eEditorCommand command);

// The status text of the recent-file items.
inline constexpr const char* kRecentFileStatus = "Open this level";
