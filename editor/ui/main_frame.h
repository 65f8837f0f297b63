#pragma once
// The main window of the editor: the menus and the toolbar with every
// command, the status bar, the level view in the middle, and the commands
// that are not the view's: the document's, the options', the dialogs' and
// the switch between editing and play.

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/model/level_session.h"
#include "editor/ui/command_table.h"
#include "services/settings.h"

class QAction;
class QDockWidget;
class QLabel;
class COverviewPanel;
class CObjectPalette;
class CPropertiesPanel;
class QMenu;
class QToolBar;
class CKrombitDoc;
class CKrombitView;
class cAutosave;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    CKrombitDoc& Document() { return *doc_; }
    CKrombitView& View() { return *view_; }
    QToolBar& ToolBar() { return *toolBar_; }
    QAction& Action(eEditorCommand command) { return *actions_[static_cast<size_t>(command)]; }
    // The actions of the recent files in the File menu, first the newest.
    QAction& RecentFileAction(int index) { return *recentActions_[index]; }

    // Runs a command as its menu item, key or button does; nothing while a
    // game runs.
    void Run(eEditorCommand command);
    // The view takes the keyboard back once a command is done (a dialog,
    // a box or a button had it), unless a panel's field is being typed in.
    void FocusViewAfterCommand();
    // Brings every action's enabled state and check mark up to date.
    void UpdateCommandUi();
    // Sizes the window so that the view's client area shows the whole
    // 640 x 480 picture at the view's zoom, and centres it on its screen.
    void SizeToView();
    // The window as it first opens: at the zoom kept in the settings, or
    // without one at the largest that fits the screen (never larger than
    // fits), sized to the view.
    void SizeToFit();
    // From now on a level file dropped onto the window is opened.
    void AcceptDroppedFiles();
    // Opens a dropped level (after the save prompt). Files of another kind
    // are ignored.
    void OpenDroppedFile(const std::string& path);
    // Posts the Quick Start command: the dialog opens as soon as the event
    // loop runs.
    void PostQuickStart();
    // True while a game runs inside one of the play commands.
    bool IsPlaying() const { return playing_; }

    // The play commands and the display's re-initialisation.
    void PlayFromHere();
    void PlayLevel();
    // Play > Watch Replay...: a file dialog on the replays folder, then the
    // chosen replay watched in full screen.
    void OnWatchReplay();
    // Watches a replay in full screen, as Play Level plays a level; a file
    // that is no replay, or one of another version or other data, is a
    // warning and plays nothing.
    void WatchReplayFile(const std::string& path);
    // Saves the level, frees the game and the display, makes the change,
    // opens the display again and loads the level back.
    void ReinitialiseDisplay(const std::function<void()>& change);

    // Closes the window as File > Exit does, without the save prompt: the
    // level's changes stay in the autosave for the next start.
    void EndWithoutAsking();
    bool EndedWithoutAsking() const { return endWithoutAsking_; }
    // From now on the settings are written whenever they changed, as the
    // program goes idle; the first failure is said once.
    void KeepSettingsWhenChanged() {
        keepsSettings_ = true;
        KeepSettings();
    }
    // Writes the settings and the recent files when they changed.
    void KeepSettings();

    // The panels beside the view.
    enum class ePanel { Overview, Palette, Properties };
    QDockWidget& Panel(ePanel panel);
    void TogglePanel(ePanel panel);
    bool PanelShown(ePanel panel);
    COverviewPanel& Overview() { return *overview_; }
    CObjectPalette& Palette() { return *palette_; }
    CPropertiesPanel& Properties() { return *properties_; }
    // The pictures were loaded (anew): the palette and the overview take
    // theirs.
    void PanelsForNewDisplay();
    // The level changed: the overview is drawn again once the program is
    // idle.
    void LevelChanged() { overviewStale_ = true; }
    // The status bar's fields: the pointer's level point and what is
    // under it, and how many things are selected.
    QLabel& PointerField() { return *pointerField_; }
    QLabel& UnderPointerField() { return *underField_; }
    QLabel& SelectionField() { return *selectionField_; }

    // The commands of the table that are the window's own.
    void ToggleLayer(bool& visible, bool background);
    void ToggleParallax();
    void ToggleVideoHardware();
    void OnGamma();
    void OnAbout();

    // The Quick Start dialog and what it asks for.
    void OnQuickStart();
    // The other dialogs of the editor (players, random level properties)
    // are opened here.
    void OnSelectPlayers();
    void OnRandomLevelProperties();
    // Settings > Replays Kept...: how many games the replays folder keeps,
    // 0 for none recorded.
    void OnReplaysKept();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreatePanels();
    void CreateStatusFields();
    // The panels and the status bar's fields follow the level, the view and
    // the selection.
    void UpdatePanels();
    void UpdateTitle();
    void UpdateRecentFiles();
    void OpenRecentFile(int index);
    // Every action off while a game runs, so that nothing starts another.
    void BeginPlay();
    void EndPlay();

    CKrombitDoc* doc_;
    CKrombitView* view_;
    QToolBar* toolBar_ = nullptr;
    COverviewPanel* overview_ = nullptr;
    CObjectPalette* palette_ = nullptr;
    CPropertiesPanel* properties_ = nullptr;
    std::array<QDockWidget*, 3> docks_{};
    QLabel* pointerField_ = nullptr;
    QLabel* underField_ = nullptr;
    QLabel* selectionField_ = nullptr;
    bool overviewStale_ = true;
    int shownSelection_ = -1;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    std::array<QAction*, kCommandCount> actions_{};
    std::array<QAction*, 4> recentActions_{};
    // The undo and redo steps the two commands are named after.
    QString undoStep_, redoStep_;
    bool stepsNamed_ = false;
    QAction* noRecentFile_ = nullptr;
    // The autosave, which also carries the level through a game or a new
    // display.
    cAutosave& LevelCopy();
    // The steps of the editor's own display and view around a game or a
    // new display.
    cAsideSteps EditorSteps();
    // Those steps with the full screen in place of the editor's display, and
    // the window back afterwards: Play Level and Watch Replay.
    cAsideSteps FullScreenSteps();

    bool playing_ = false;
    bool endWithoutAsking_ = false;
    bool keepsSettings_ = false;
    bool settingsWarned_ = false;
    cSettings keptSettings_;
    std::vector<std::string> keptRecentFiles_;
    bool settingsKept_ = false;
    bool closeAfterPlay_ = false;
    bool acceptsDrops_ = false;
};
