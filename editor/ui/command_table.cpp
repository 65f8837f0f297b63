/*
 * Binds each editor command to functions that carry it out and report its state. A row's run
 * function receives the frame and passes the work on to the document, the view or the frame, or
 * flips a flag in gSettings. The enabled and checked functions keep nothing of their own: they
 * read the same settings and objects that the run functions change, so a menu mark follows the
 * real state whoever changed it. Commands that would alter the level under a held mouse button
 * mostly ask the view's Pressed() first. CommandRow finds a row by the command's numeric value,
 * which makes the order of the table binding.
 */
#include "editor/ui/command_table.h"

#include <QMetaObject>
#include <QStatusBar>
#include <QToolBar>

#include "display/display_device.h"
#include "editor/model/grid.h"
#include "editor/model/reachability_tint.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "services/settings.h"

namespace {

using enum eEditorCommand;
using I = eToolIcon;

// The New flow runs as usual (the save prompt first) and the new level is
// then generated.
void NewRandomLevel(CMainFrame& frame) {
    // The wish for a random level travels through the shared application state, because the New
    // command takes no argument besides the frame. It has to be set before the queued call below
    // runs, or that call would be no different from a plain New.
    gEditorApp.randomLevelRequested = 1;
    // The queued connection lets this handler return first; New starts when the event loop next
    // gets to the call, so its save prompt does not open inside the click that asked for it. The
    // frame is also the context object: if it is destroyed before then, Qt drops the call, and the
    // captured reference is not used after the frame is gone.
    QMetaObject::invokeMethod(&frame, [&frame] { frame.Run(eEditorCommand::FileNew); }, Qt::QueuedConnection);
}

// The scroll keys are the view's.
template <eEditorCommand kKey>
void ScrollKey(CMainFrame& frame) {
    // The command is a template argument because a row holds a plain function pointer, and a
    // lambda that captured the key could not be converted to one. Each scroll row names its own
    // instance, such as ScrollKey<ScrollPageUp>. The view receives the command value itself, so a
    // new scroll key needs handling in OnScrollKey as well as a row here.
    frame.View().OnScrollKey(kKey);
}

// Ctrl and an arrow move the selection by a pixel, with Shift by the
// grid's step; up is up the level.
template <int kDx, int kDy>
void NudgeKey(CMainFrame& frame) {
    // The step is fixed at compile time for the same reason as the scroll key. Positive y points
    // up the level, against the usual direction of window coordinates: Ctrl+Up passes (0, 1) and
    // Ctrl+Down (0, -1). The rows with Shift pass kGridColumnStep sideways and kGridRowStep up or
    // down, so the two directions follow their own constants. Nothing is tested here; the rows
    // rely on CanNudge as their enabled rule.
    frame.View().OnNudge(kDx, kDy);
}

// A nudge needs something to move and no mouse press in progress. A drag keeps one undo step open
// from its first move to the release, and a nudge in between would shift the selection while the
// mouse is moving it. Cut and Delete follow the same two conditions. Copy asks only for a
// selection, as it leaves the level alone, and Undo and Redo repeat the press test in their run
// functions besides their enabled rules.
bool CanNudge(CMainFrame& frame) { return frame.View().AnySelected() && !frame.View().Pressed(); }

}  // namespace

// Rows must stand in the order of eEditorCommand, so a new command goes to the same place in both.
// A row too many does not compile, but a missing one leaves the last row zeroed, with a null run
// function. Menu order follows the table, while toolbar order follows the numbers: Snap to Grid
// has 42, group 4 place 2, and so comes after Grid with 41 although its row is far earlier. A
// doubled ampersand in a menu text shows as one. With noParallax set, both layer rows are disabled
// yet checked, whatever their own flags say.
const std::array<cCommandRow, kCommandCount> kCommandTable{{
    {FileNew, "&New", {"Ctrl+N"}, "Create an empty level", "New", I::New, false, {"&File"}, 11,
     [](CMainFrame& f) { f.Document().FileNew(); },
     nullptr, nullptr},
    {NewRandom, nullptr, {}, "Create a random level", "New Random Level", I::NewRandom, false, {}, 12,
     [](CMainFrame& f) { NewRandomLevel(f); },
     nullptr, nullptr},
    {FileOpen, "&Open...", {"Ctrl+O"}, "Open a level", "Open", I::Open, false, {"&File"}, 13,
     [](CMainFrame& f) { f.Document().FileOpen(); },
     nullptr, nullptr},
    {FileSave, "&Save", {"Ctrl+S"}, "Save this level", "Save", I::Save, false, {"&File"}, 14,
     [](CMainFrame& f) { f.Document().FileSave(); },
     nullptr, nullptr},
    {FileSaveAs, "Save &As...", {"Ctrl+Shift+S"}, "Save this level with a new name", nullptr, I::None, false, {"&File"}, 0,
     [](CMainFrame& f) { f.Document().FileSaveAs(); },
     nullptr, nullptr},
    {FileExit, "E&xit", {"Ctrl+Q"}, "Quit Krombit Quorvane; prompts to save the level", nullptr, I::None, false, {"&File", nullptr, true}, 0,
     [](CMainFrame& f) { f.close(); },
     nullptr, nullptr},
    {EditUndo, "&Undo", {"Ctrl+Z", "Alt+Backspace"}, "Undo the last action", nullptr, I::None, false, {"&Edit"}, 0,
     [](CMainFrame& f) { if (!f.View().Pressed()) f.Document().Undo(); },
     [](CMainFrame& f) { return f.Document().CanUndo() && !f.View().Pressed(); }, nullptr},
    {EditRedo, "&Redo", {"Ctrl+Shift+Z", "Ctrl+Y"}, "Redo the action undone last", nullptr, I::None, false, {"&Edit"}, 0,
     [](CMainFrame& f) { if (!f.View().Pressed()) f.Document().Redo(); },
     [](CMainFrame& f) { return f.Document().CanRedo() && !f.View().Pressed(); }, nullptr},
    {EditCut, "Cu&t", {"Ctrl+X", "Shift+Del"}, "Cut the selection and put it on the Clipboard", "Cut", I::Cut, false, {"&Edit", nullptr, true}, 21,
     [](CMainFrame& f) { f.View().OnEditCut(); },
     [](CMainFrame& f) { return f.View().AnySelected() && !f.View().Pressed(); }, nullptr},
    {EditCopy, "&Copy", {"Ctrl+C", "Ctrl+Ins"}, "Copy the selection and put it on the Clipboard", "Copy", I::Copy, false, {"&Edit"}, 22,
     [](CMainFrame& f) { f.View().OnEditCopy(); },
     [](CMainFrame& f) { return f.View().AnySelected(); }, nullptr},
    {EditPaste, "&Paste", {"Ctrl+V", "Shift+Ins"}, "Insert Clipboard contents", "Paste", I::Paste, false, {"&Edit"}, 23,
     [](CMainFrame& f) { f.View().OnEditPaste(); },
     [](CMainFrame& f) { return f.View().CanPaste() && !f.View().Pressed(); }, nullptr},
    {EditDelete, "&Delete", {"Del"}, "Delete current selection", nullptr, I::None, false, {"&Edit"}, 0,
     [](CMainFrame& f) { f.View().OnEditDelete(); },
     [](CMainFrame& f) { return f.View().AnySelected() && !f.View().Pressed(); }, nullptr},
    {SelectAll, "Select &All", {"Ctrl+A"}, "Select every object of the visible layers", nullptr, I::None, false, {"&Edit"}, 0,
     [](CMainFrame& f) { f.View().OnSelectAll(); },
     nullptr, nullptr},
    {SnapToGrid, "&Snap to Grid", {"S"}, "Snaps objects to the vertical grid after moving", "Snap to Grid", I::SnapToGrid, true, {"&Edit", nullptr, true}, 42,
     [](CMainFrame&) { gSettings.snapToGrid = !gSettings.snapToGrid; },
     nullptr, [](CMainFrame&) { return gSettings.snapToGrid; }},
    {NewObject, "&New Object...", {"Space", "O"}, "Add a new object to the level", "New Object", I::NewObject, false, {"&Edit", nullptr, true}, 51,
     [](CMainFrame& f) { f.View().OnNewObject(); },
     [](CMainFrame& f) { return !f.View().Pressed(); }, nullptr},
    {SelectPlayers, "&Players...", {}, "Select players and controls", "Players", I::Players, false, {"&Settings"}, 61,
     [](CMainFrame& f) { f.OnSelectPlayers(); },
     nullptr, nullptr},
    {RandomLevel, "&Random Level...", {}, "Change the properties for a random level", nullptr, I::None, false, {"&Settings"}, 0,
     [](CMainFrame& f) { f.OnRandomLevelProperties(); },
     nullptr, nullptr},
    {ReplaysKept, "Replays &Kept...", {}, "Set how many recorded games the replays folder keeps", nullptr, I::None, false, {"&Settings"}, 0,
     [](CMainFrame& f) { f.OnReplaysKept(); },
     nullptr, nullptr},
    {Sound, "&Sound", {}, "Toggle sound", nullptr, I::None, false, {"&Settings", "&Sound && Music", true}, 0,
     [](CMainFrame&) {},
     [](CMainFrame&) { return false; }, nullptr},
    {Music, "&Music", {}, "Toggle music", nullptr, I::None, false, {"&Settings", "&Sound && Music"}, 0,
     [](CMainFrame&) {},
     [](CMainFrame&) { return false; }, nullptr},
    {Gamma, "Set &Gamma Correction", {}, "Adjust the light level for optimal viewing", nullptr, I::None, false, {"&Settings", "&Game Options"}, 0,
     [](CMainFrame& f) { f.OnGamma(); },
     nullptr, nullptr},
    {VideoHardware, "Use Video &Hardware", {}, "In some cases not using the video hardware gives better results", nullptr, I::None, true, {"&Settings", "&Game Options", true}, 0,
     [](CMainFrame& f) { f.ToggleVideoHardware(); },
     [](CMainFrame&) { return gDisplay.hardwareBlit != 0; }, [](CMainFrame&) { return gDisplay.hardwareBlit != 0 && !gSettings.noBlitHardware; }},
    {Parallax, "Use Parallax &Scrolling", {}, "If you turn this off you will get a much higher frame rate", nullptr, I::None, true, {"&Settings", "&Game Options"}, 0,
     [](CMainFrame& f) { f.ToggleParallax(); },
     nullptr, [](CMainFrame&) { return !gSettings.noParallax; }},
    {LowDetail, "Low &Detail Level", {}, "Some unimportant parts of the game are not shown anymore", nullptr, I::None, true, {"&Settings", "&Game Options", true}, 0,
     [](CMainFrame&) { gSettings.lowDetailLevel = !gSettings.lowDetailLevel; },
     nullptr, [](CMainFrame&) { return gSettings.lowDetailLevel; }},
    {PlayerNames, "Always Show Player &Names", {}, "Always show names so you can easily identify who's who", nullptr, I::None, true, {"&Settings", "&Game Options"}, 0,
     [](CMainFrame&) { gSettings.namesVisible = !gSettings.namesVisible; },
     nullptr, [](CMainFrame&) { return gSettings.namesVisible; }},
    {NoArmor, "No &Armor For Players", {}, "When checked players will die from one hit", nullptr, I::None, true, {"&Settings", "&Game Options"}, 0,
     [](CMainFrame&) { gSettings.noArmor = !gSettings.noArmor; },
     nullptr, [](CMainFrame&) { return gSettings.noArmor; }},
    {RisingWater, "&Rising Water", {}, "When checked the water rises by itself, faster and faster, whatever the players do", nullptr, I::None, true, {"&Settings", "&Game Options"}, 0,
     [](CMainFrame&) { gSettings.risingWater = !gSettings.risingWater; },
     nullptr, [](CMainFrame&) { return gSettings.risingWater; }},
    {QuickStart, "&Quickstart Menu...", {}, "Quick selection menu to play Krombit Quorvane", nullptr, I::None, false, {"&Play"}, 0,
     [](CMainFrame& f) { f.OnQuickStart(); },
     nullptr, nullptr},
    {PlayFromHere, "Play From &Here", {"P"}, "Play this level from the current point in the editor", "Play From Here", I::PlayFromHere, false, {"&Play", nullptr, true}, 71,
     [](CMainFrame& f) { f.PlayFromHere(); },
     nullptr, nullptr},
    {PlayLevel, "Play &Level", {"Ctrl+P"}, "Play this level from the start in full screen mode", "Play Level", I::PlayLevel, false, {"&Play"}, 72,
     [](CMainFrame& f) { f.PlayLevel(); },
     nullptr, nullptr},
    {WatchReplay, "&Watch Replay...", {}, "Watch a recorded game again in full screen mode", nullptr, I::None, false, {"&Play", nullptr, true}, 0,
     [](CMainFrame& f) { f.OnWatchReplay(); },
     nullptr, nullptr},
    {ViewToolbar, "&Toolbar", {}, "Show or hide the toolbar", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) { f.ToolBar().setVisible(f.ToolBar().isHidden()); },
     nullptr, [](CMainFrame& f) { return !f.ToolBar().isHidden(); }},
    {ViewStatusBar, "&Status Bar", {}, "Show or hide the status bar", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) { f.statusBar()->setVisible(f.statusBar()->isHidden()); },
     nullptr, [](CMainFrame& f) { return !f.statusBar()->isHidden(); }},
    {ViewOverview, "O&verview", {}, "Show or hide the whole level beside the view", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) { f.TogglePanel(CMainFrame::ePanel::Overview); },
     nullptr, [](CMainFrame& f) { return f.PanelShown(CMainFrame::ePanel::Overview); }},
    {ViewPalette, "Object &Palette", {}, "Show or hide the objects to drag onto the level", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) { f.TogglePanel(CMainFrame::ePanel::Palette); },
     nullptr, [](CMainFrame& f) { return f.PanelShown(CMainFrame::ePanel::Palette); }},
    {ViewProperties, "Properti&es", {}, "Show or hide the properties of the selection", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) { f.TogglePanel(CMainFrame::ePanel::Properties); },
     nullptr, [](CMainFrame& f) { return f.PanelShown(CMainFrame::ePanel::Properties); }},
    {BackgroundArea, "&Background Area", {"1"}, "Toggle the background area for editing", "Background Area", I::BackgroundArea, true, {"&View", nullptr, true}, 31,
     [](CMainFrame& f) { f.ToggleLayer(gSettings.backgroundArea, true); },
     [](CMainFrame&) { return !gSettings.noParallax; }, [](CMainFrame&) { return gSettings.backgroundArea || gSettings.noParallax; }},
    {GameArea, "Ga&me Area", {"2"}, "Toggle the game area for editing", "Game Area", I::GameArea, true, {"&View"}, 32,
     [](CMainFrame& f) { f.ToggleLayer(gSettings.gameArea, false); },
     [](CMainFrame&) { return !gSettings.noParallax; }, [](CMainFrame&) { return gSettings.gameArea || gSettings.noParallax; }},
    {Grid, "&Grid", {"G"}, "Toggle the grid, two lines is as far as a character can jump", "Grid", I::Grid, true, {"&View", nullptr, true}, 41,
     [](CMainFrame& f) { gSettings.grid = !gSettings.grid; f.View().Invalidate(); },
     nullptr, [](CMainFrame&) { return gSettings.grid; }},
    {DebugInfo, "&Debug info", {"D"}, "Toggle debug info", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) { gSettings.debugInfo = !gSettings.debugInfo; f.View().Invalidate(); },
     nullptr, [](CMainFrame&) { return gSettings.debugInfo; }},
    {Reachability, "&Reachability", {"R"}, "Tint the platforms a character cannot reach on foot from the start", nullptr, I::None, true, {"&View"}, 0,
     [](CMainFrame& f) {
         // The new state is the opposite of what the tint itself reports, and the row's check mark
         // asks the same On(), so the two cannot drift apart. Unlike the grid and the debug info,
         // this switch is not a flag in gSettings; code that needs to know whether the tint is
         // shown has to ask gReachabilityTint.
         gReachabilityTint.SetOn(!gReachabilityTint.On());
         // Comes after the switch, so that the view is drawn with the new state. The grid and
         // debug rows do the same after flipping their flags.
         f.View().Invalidate();
         // Goes to the frame, and so reaches further than the view; the grid and debug rows do
         // without it. Nothing in this handler edits an object of the level, so here the call
         // reports a change in how the level looks.
         f.LevelChanged();
     },
     nullptr, [](CMainFrame&) { return gReachabilityTint.On(); }},
    {ZoomIn, "Zoom &In", {"Ctrl++", "Ctrl+="}, "Show the level larger, by one whole factor more", nullptr, I::None, false, {"&View", nullptr, true}, 0,
     [](CMainFrame& f) { f.View().ChooseZoom(f.View().Zoom() + 1); },
     [](CMainFrame& f) { return f.View().Zoom() < kMaxZoom; }, nullptr},
    {ZoomOut, "Zoom &Out", {"Ctrl+-"}, "Show the level smaller, by one whole factor less", nullptr, I::None, false, {"&View"}, 0,
     [](CMainFrame& f) { f.View().ChooseZoom(f.View().Zoom() - 1); },
     [](CMainFrame& f) { return f.View().Zoom() > 1; }, nullptr},
    {ActualSize, "&Actual Size", {"Ctrl+0"}, "Show the level one to one, as a game in a window at its own size", nullptr, I::None, false, {"&View"}, 0,
     [](CMainFrame& f) { f.View().ChooseZoom(1); },
     [](CMainFrame& f) { return f.View().Zoom() != 1; }, nullptr},
    {About, "&About Krombit Quorvane...", {}, "Display program information, version number and copyright", nullptr, I::None, false, {"&Help"}, 0,
     [](CMainFrame& f) { f.OnAbout(); },
     nullptr, nullptr},
    {ScrollUp, nullptr, {"Up"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollUp>, nullptr, nullptr},
    {ScrollDown, nullptr, {"Down"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollDown>, nullptr, nullptr},
    {ScrollPageUp, nullptr, {"PgUp"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollPageUp>, nullptr, nullptr},
    {ScrollPageDown, nullptr, {"PgDown"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollPageDown>, nullptr, nullptr},
    {ScrollHome, nullptr, {"Home"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollHome>, nullptr, nullptr},
    {ScrollEnd, nullptr, {"End"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollEnd>, nullptr, nullptr},
    {ScrollLeft, nullptr, {"Left"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollLeft>, nullptr, nullptr},
    {ScrollRight, nullptr, {"Right"}, nullptr, nullptr, I::None, false, {}, 0, ScrollKey<ScrollRight>, nullptr, nullptr},
    {NudgeLeft, nullptr, {"Ctrl+Left"}, nullptr, nullptr, I::None, false, {}, 0, NudgeKey<-1, 0>, CanNudge, nullptr},
    {NudgeRight, nullptr, {"Ctrl+Right"}, nullptr, nullptr, I::None, false, {}, 0, NudgeKey<1, 0>, CanNudge, nullptr},
    {NudgeUp, nullptr, {"Ctrl+Up"}, nullptr, nullptr, I::None, false, {}, 0, NudgeKey<0, 1>, CanNudge, nullptr},
    {NudgeDown, nullptr, {"Ctrl+Down"}, nullptr, nullptr, I::None, false, {}, 0, NudgeKey<0, -1>, CanNudge, nullptr},
    {NudgeLeftByGrid, nullptr, {"Ctrl+Shift+Left"}, nullptr, nullptr, I::None, false, {}, 0,
     NudgeKey<-kGridColumnStep, 0>, CanNudge, nullptr},
    {NudgeRightByGrid, nullptr, {"Ctrl+Shift+Right"}, nullptr, nullptr, I::None, false, {}, 0,
     NudgeKey<kGridColumnStep, 0>, CanNudge, nullptr},
    {NudgeUpByGrid, nullptr, {"Ctrl+Shift+Up"}, nullptr, nullptr, I::None, false, {}, 0, NudgeKey<0, kGridRowStep>,
     CanNudge, nullptr},
    {NudgeDownByGrid, nullptr, {"Ctrl+Shift+Down"}, nullptr, nullptr, I::None, false, {}, 0,
     NudgeKey<0, -kGridRowStep>, CanNudge, nullptr},
    {NextPane, nullptr, {"F6"}, "Switch to the next window pane", nullptr, I::None, false, {}, 0,
     [](CMainFrame& f) { f.View().setFocus(); },
     nullptr, nullptr},
    {PreviousPane, nullptr, {"Shift+F6"}, "Switch back to the previous window pane", nullptr, I::None, false, {}, 0,
     [](CMainFrame& f) { f.View().setFocus(); },
     nullptr, nullptr},
}};

// The command's value is used directly as the index, with no search and no comparison with the
// row's own command field. Two rows swapped by mistake would therefore answer for each other: a
// lookup of FileNew, value 0, returns whatever stands first. The index is not checked either, and
// Count is one past the last row, so it must not be passed. The reference points into the constant
// table and stays valid while the program runs.
const cCommandRow& CommandRow(eEditorCommand command) { return kCommandTable[static_cast<size_t>(command)]; }
