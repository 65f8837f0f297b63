#include "editor/ui/main_frame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractSpinBox>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include <filesystem>

#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/autosave.h"
#include "editor/model/handle_set.h"
#include "editor/model/level_aside.h"
#include "editor/model/level_session.h"
#include "editor/model/reachability_tint.h"
#include "editor/model/selection_properties.h"
#include "editor/ui/about_box.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/gamma_dialog.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/object_palette.h"
#include "editor/ui/overview_panel.h"
#include "editor/ui/properties_panel.h"
#include "editor/ui/quick_start.h"
#include "editor/ui/random_level_dialog.h"
#include "editor/ui/select_players_dialog.h"
#include "editor/ui/wait_cursor.h"
#include "levels/level_file.h"
#include "levels/random_level.h"
#include "platform/qt/game_window.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "platform/platform.h"
#include "platform/user_folders.h"
#include "play/watch_replay.h"
#include "replay/replay_folder.h"
#include "replay/replay_reader.h"
#include "services/play_state.h"
#include "services/report.h"
#include "services/settings.h"
#include "world/game_assets.h"

namespace {

constexpr const char* kAppTitle = "Krombit Quorvane";
constexpr const char* kIdleText = "Ready";
// The side panel beside the play field, in picture pixels.
constexpr int kSidePanel = 40;
// The height of a window manager's title bar, for a window not shown yet.
constexpr int kTitleBarGuess = 32;
constexpr const char* kNoParallaxWarning =
    "This mode is meant to speed up the game on slow computers.\n\nTHE LEVEL EDITOR WILL GIVE INPREDICTABLE "
    "RESULTS.\n\nDO NOT EDIT IN THIS MODE!!";

bool IsLevelFileName(const QString& path) { return QFileInfo(path).suffix().compare("kql", Qt::CaseInsensitive) == 0; }

// The first local file of a drop, when it is a level file.
QString DroppedLevel(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        return IsLevelFileName(path) ? path : QString();
    }
    return {};
}

// How a recent file is named in the File menu: a level of the data folder
// by its name, any other by its path, the home folder written as "~".
QString RecentFileText(int index, const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    QString shown = file.absoluteFilePath();
    if (file.absolutePath() == QFileInfo(".").absoluteFilePath()) {
        shown = file.fileName();
    } else {
        const QString home = QDir::homePath();
        if (!home.isEmpty() && shown.startsWith(home + "/")) shown = "~" + shown.mid(home.size());
    }
    shown.replace("&", "&&");
    return QString("&%1 %2").arg(index + 1).arg(shown);
}

// The two surfaces a layer toggle marks for a full redraw.
cSurface* LayerSurface(bool background) { return background ? gSurfaces.background : gSurfaces.playField; }

// Ends the play state of the window however the command ends.
class cPlayScope {
public:
    cPlayScope(std::function<void()> begin, std::function<void()> end) : end_(std::move(end)) { begin(); }
    ~cPlayScope() { end_(); }
    cPlayScope(const cPlayScope&) = delete;
    cPlayScope& operator=(const cPlayScope&) = delete;

private:
    std::function<void()> end_;
};

}  // namespace

CMainFrame::CMainFrame() {
    setObjectName("MainFrame");
    doc_ = new CKrombitDoc(this);
    view_ = new CKrombitView(*doc_, this);
    setCentralWidget(view_);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreatePanels();
    CreateStatusFields();
    statusBar()->showMessage(kIdleText);

    connect(doc_, &CKrombitDoc::titleChanged, this, &CMainFrame::UpdateTitle);
    connect(doc_, &CKrombitDoc::titleChanged, this, &CMainFrame::UpdateRecentFiles);
    connect(doc_, &CKrombitDoc::levelReplaced, view_, &CKrombitView::OnInitialUpdate);
    for (auto signal : {&CKrombitDoc::levelReplaced, &CKrombitDoc::levelRestored, &CKrombitDoc::levelEdited})
        connect(doc_, signal, this, &CMainFrame::LevelChanged);
    connect(view_, &CKrombitView::scrolled, this, [this] {
        // The play field's columns in view.
        const int first = std::max(view_->ScrollX(), kSidePanel) - kSidePanel;
        const int end = std::min(view_->ScrollX() + view_->ClientSize().width(), CKrombitView::kPictureWidth - kSidePanel) -
                        kSidePanel;
        overview_->ShowWindow(CKrombitView::PlayFieldScroll(), first, std::max(0, end - first));
    });
    connect(view_, &CKrombitView::pointerMoved, this, [this](int x, int y, const QString& name) {
        pointerField_->setText(QString("x %1, y %2").arg(x).arg(y));
        underField_->setText(name);
    });
    // The enabled states and check marks follow the world whenever the
    // program is idle, as menus and buttons are looked at.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::UpdateCommandUi);
    UpdateTitle();
    UpdateRecentFiles();
    UpdateCommandUi();
}

CMainFrame::~CMainFrame() {
    // The panels hide as the window goes; the window's own state is gone
    // by then.
    for (QDockWidget* dock : docks_)
        if (dock) dock->disconnect(this);
}

void CMainFrame::CreateActions() {
    for (const cCommandRow& row : kCommandTable) {
        auto* action = new QAction(this);
        action->setObjectName(QString("command%1").arg(static_cast<int>(row.command)));
        if (row.menuText) action->setText(row.menuText);
        else if (row.toolTip) action->setText(row.toolTip);
        QList<QKeySequence> keys;
        for (const char* key : row.keys)
            if (key) keys << QKeySequence(key);
        action->setShortcuts(keys);
        if (row.statusText) action->setStatusTip(row.statusText);
        if (row.toolTip) action->setToolTip(row.toolTip);
        if (row.icon != eToolIcon::None) action->setIcon(ToolbarIcon(row.icon));
        action->setCheckable(row.checkable);
        const eEditorCommand command = row.command;
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        // Keys work whether or not the command has a menu item.
        addAction(action);
        actions_[static_cast<size_t>(row.command)] = action;
    }
    for (int i = 0; i < static_cast<int>(recentActions_.size()); ++i) {
        auto* action = new QAction(this);
        action->setStatusTip(kRecentFileStatus);
        connect(action, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
        recentActions_[i] = action;
    }
    noRecentFile_ = new QAction("Recent File", this);
    noRecentFile_->setEnabled(false);
}

void CMainFrame::CreateMenus() {
    // The menus and their items as the table places them.
    std::map<std::string, QMenu*> menus;
    auto menuOf = [&](const char* title) {
        QMenu*& menu = menus[title];
        if (!menu) menu = menuBar()->addMenu(title);
        return menu;
    };
    for (const cCommandRow& row : kCommandTable) {
        const cMenuPlace& place = row.place;
        if (!place.menu) continue;
        QMenu* menu = menuOf(place.menu);
        if (row.command == eEditorCommand::FileExit) {
            // The recent files stand before Exit.
            fileMenu_ = menu;
            recentSeparator_ = menu->addSeparator();
            menu->addAction(noRecentFile_);
            for (QAction* action : recentActions_) menu->addAction(action);
        }
        if (place.submenu) {
            const std::string key = std::string(place.menu) + "/" + place.submenu;
            QMenu*& submenu = menus[key];
            if (!submenu) {
                if (place.separatorBefore) menu->addSeparator();
                submenu = menu->addMenu(place.submenu);
            } else if (place.separatorBefore) {
                submenu->addSeparator();
            }
            menu = submenu;
        } else if (place.separatorBefore) {
            menu->addSeparator();
        }
        menu->addAction(&Action(row.command));
    }
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("ToolBar");
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    std::vector<const cCommandRow*> buttons;
    for (const cCommandRow& row : kCommandTable)
        if (row.toolbar) buttons.push_back(&row);
    std::sort(buttons.begin(), buttons.end(), [](const cCommandRow* a, const cCommandRow* b) { return a->toolbar < b->toolbar; });
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0 && buttons[i]->toolbar / 10 != buttons[i - 1]->toolbar / 10) toolBar_->addSeparator();
        toolBar_->addAction(&Action(buttons[i]->command));
    }
    connect(toolBar_, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::CreatePanels() {
    setDockNestingEnabled(true);
    auto dock = [this](ePanel panel, const char* title, const char* name, QWidget* content, Qt::DockWidgetArea area) {
        auto* widget = new QDockWidget(title, this);
        widget->setObjectName(name);
        widget->setWidget(content);
        widget->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        addDockWidget(area, widget);
        connect(widget, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandUi);
        docks_[static_cast<size_t>(panel)] = widget;
    };
    palette_ = new CObjectPalette(this);
    palette_->placeInMiddle = [this](cProperties& definition) {
        view_->PlaceObject(definition);
        FocusViewAfterCommand();
    };
    properties_ = new CPropertiesPanel(this);
    properties_->setField = [this](eSelectionField field, int value) { return view_->SetSelectionField(field, value); };
    overview_ = new COverviewPanel(this);
    overview_->scrollTo = [this](int levelY) {
        if (!playing_ && !view_->Pressed()) view_->ScrollTo(view_->ScrollX(), levelY - CKrombitView::kPictureHeight / 2);
    };
    dock(ePanel::Palette, "Objects", "PaletteDock", palette_, Qt::LeftDockWidgetArea);
    dock(ePanel::Properties, "Properties", "PropertiesDock", properties_, Qt::LeftDockWidgetArea);
    dock(ePanel::Overview, "Overview", "OverviewDock", overview_, Qt::RightDockWidgetArea);
    splitDockWidget(&Panel(ePanel::Palette), &Panel(ePanel::Properties), Qt::Vertical);
    resizeDocks({&Panel(ePanel::Palette), &Panel(ePanel::Properties)}, {3, 2}, Qt::Vertical);
}

void CMainFrame::CreateStatusFields() {
    pointerField_ = new QLabel(this);
    underField_ = new QLabel(this);
    selectionField_ = new QLabel(this);
    pointerField_->setMinimumWidth(fontMetrics().horizontalAdvance("x 559, y 19999") + 8);
    underField_->setMinimumWidth(fontMetrics().horizontalAdvance("MMMMMMMMMMMM"));
    pointerField_->setToolTip("Where the pointer is in the level");
    underField_->setToolTip("The object under the pointer");
    selectionField_->setToolTip("How many objects are selected");
    for (QLabel* field : {underField_, pointerField_, selectionField_}) statusBar()->addPermanentWidget(field);
}

QDockWidget& CMainFrame::Panel(ePanel panel) { return *docks_[static_cast<size_t>(panel)]; }

void CMainFrame::TogglePanel(ePanel panel) {
    QDockWidget& dock = Panel(panel);
    dock.setVisible(dock.isHidden());
}

bool CMainFrame::PanelShown(ePanel panel) { return !Panel(panel).isHidden(); }

void CMainFrame::UpdatePanels() {
    if (overviewStale_) {
        overviewStale_ = false;
        overview_->Refresh();
    }
    properties_->Show(SummariseSelection());
    int selected = 0;
    ForEachHandle([&](cEditable& h) {
        selected += h.selected;
        return true;
    });
    if (selected != shownSelection_) {
        shownSelection_ = selected;
        selectionField_->setText(selected ? QString("%1 selected").arg(selected) : QString());
    }
}

void CMainFrame::PanelsForNewDisplay() {
    overview_->Forget();
    overviewStale_ = true;
    palette_->Rebuild();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(doc_->Title() + "[*] - " + kAppTitle);
    setWindowModified(doc_->IsModified());
}

void CMainFrame::UpdateRecentFiles() {
    const std::vector<std::string>& entries = doc_->RecentFiles().Entries();
    noRecentFile_->setVisible(entries.empty());
    for (int i = 0; i < static_cast<int>(recentActions_.size()); ++i) {
        QAction* action = recentActions_[i];
        const bool used = i < static_cast<int>(entries.size());
        action->setVisible(used);
        if (used) action->setText(RecentFileText(i, entries[i]));
    }
    if (keepsSettings_) KeepSettings();
}

void CMainFrame::OpenRecentFile(int index) {
    if (playing_) return;
    const std::vector<std::string>& entries = doc_->RecentFiles().Entries();
    if (index >= static_cast<int>(entries.size())) return;
    const std::string path = entries[index];
    // A level that is gone leaves the list, as the person learns from the
    // box; the level being edited stays.
    if (!QFileInfo(QString::fromStdString(path)).isReadable()) {
        doc_->RecentFiles().Remove(path);
        UpdateRecentFiles();
        ReportWarning("The level %s cannot be opened any more; it has been taken off the list of recent files.",
                      path.c_str());
        return;
    }
    // One that is there but is no level is said in a box and stays on the
    // list, to be opened again once it is mended.
    doc_->OpenLevel(path);
    UpdateRecentFiles();
}

void CMainFrame::UpdateCommandUi() {
    if (playing_) return;
    // Whatever changed the settings came through here too.
    if (keepsSettings_) KeepSettings();
    using enum eEditorCommand;
    // Each state is set once: an action switched off and on again would
    // repaint its buttons, and this runs whenever the program goes idle.
    for (const cCommandRow& row : kCommandTable) {
        QAction& action = Action(row.command);
        action.setEnabled(row.enabled ? row.enabled(*this) : true);
        if (row.checkable) action.setChecked(row.checked && row.checked(*this));
    }
    for (QAction* action : recentActions_) action->setEnabled(true);
    // The steps are named after what they take back or do again, named
    // anew only when they change: this runs at every idle moment.
    auto name = [](const char* command, const QString& step) {
        return step.isEmpty() ? QString(command) : QString("%1 %2").arg(command, step);
    };
    const QString undoStep = doc_->UndoText(), redoStep = doc_->RedoText();
    if (!stepsNamed_ || undoStep != undoStep_ || redoStep != redoStep_) {
        Action(EditUndo).setText(name(CommandRow(EditUndo).menuText, undoStep));
        Action(EditRedo).setText(name(CommandRow(EditRedo).menuText, redoStep));
        undoStep_ = undoStep;
        redoStep_ = redoStep;
        stepsNamed_ = true;
    }
    UpdatePanels();
}

void CMainFrame::Run(eEditorCommand command) {
    if (playing_) return;
    CommandRow(command).run(*this);
    UpdateCommandUi();
    FocusViewAfterCommand();
}

void CMainFrame::FocusViewAfterCommand() {
    // After a dialog, a box or a button, the keys are the view's again;
    // text being typed into a panel's field stays where it is.
    QWidget* focus = QApplication::focusWidget();
    if (QApplication::activeModalWidget() || playing_) return;
    if (focus && focus->window() == this && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus)))
        return;
    view_->setFocus();
}

void CMainFrame::ToggleVideoHardware() {
    // There is no video memory here, so the option can never be switched.
    if (gDisplay.hardwareBlit) ReinitialiseDisplay([] { gSettings.noBlitHardware = !gSettings.noBlitHardware; });
}

void CMainFrame::ToggleLayer(bool& visible, bool background) {
    if (gSettings.noParallax) return;
    visible = !visible;
    if (cSurface* surface = LayerSurface(background)) surface->MarkAllDirty();
    // The handles of a hidden layer go, selected or not; those of a shown
    // one come back.
    DropHiddenLayers();
    view_->Invalidate();
}

void CMainFrame::ToggleParallax() {
    ReinitialiseDisplay([] {
        gSettings.noParallax = !gSettings.noParallax;
        if (gSettings.noParallax) ReportWarning("%s", kNoParallaxWarning);
    });
}

cAutosave& CMainFrame::LevelCopy() {
    if (!doc_->Autosave()) doc_->KeepAutosaveIn(gSettings.autosaveFile);
    return *doc_->Autosave();
}

void CMainFrame::ReinitialiseDisplay(const std::function<void()>& change) {
    CWaitCursor wait;
    cAsideSteps steps = EditorSteps();
    // The editor cannot go on without its display and its assets.
    steps.openOtherDisplay = [&change] {
        change();
        EndOnFailure(OpenWindowDisplay());
        EndOnFailure(LoadGameAssets());
    };
    // The view stays where it was, and its scroll bar with it.
    steps.keepSideways = true;
    steps.sideways = view_->ScrollX();
    // The level goes through the autosave file; without it nothing changes.
    if (!RunWithLevelAside(LevelCopy(), steps)) return;
    PanelsForNewDisplay();
    update();
    UpdateCommandUi();
}

cAsideSteps CMainFrame::EditorSteps() {
    cAsideSteps steps;
    steps.closeDisplay = [] {
        FreeGameAssets();
        CloseDisplay();
    };
    steps.restoreView = [this](int x, int scroll) { view_->ScrollTo(x, scroll); };
    return steps;
}

void CMainFrame::OnGamma() {
    CGamma dialog(this, gSettings.gamma, [this](double gamma) {
        // The dialog works in hundredths; a gamma read back from the
        // settings differs from its slider's value only in the last bits.
        if (std::lround(gamma * 100) == std::lround(gSettings.gamma * 100)) return;
        ReinitialiseDisplay([gamma] { gSettings.gamma = gamma; });
    });
    dialog.exec();
}

void CMainFrame::OnAbout() {
    CAboutBox box(this, gSettings.tempFolder);
    box.exec();
}

void CMainFrame::OnSelectPlayers() {
    CSelectPlayers dialog(gSettings, this);
    dialog.exec();
}

void CMainFrame::OnRandomLevelProperties() {
    CRandomProps dialog(gRandomLevelProperties, this);
    dialog.exec();
}

void CMainFrame::OnReplaysKept() {
    bool ok = false;
    const int kept = QInputDialog::getInt(this, "Replays Kept", "Games kept in the replays folder (0: none recorded):",
                                          gSettings.replaysKept, 0, kMostReplaysKept, 1, &ok);
    if (ok) gSettings.replaysKept = kept;
}

void CMainFrame::PostQuickStart() {
    QMetaObject::invokeMethod(this, [this] { Run(eEditorCommand::QuickStart); }, Qt::QueuedConnection);
}

void CMainFrame::OnQuickStart() {
    const std::string userFolder = UserLevelsFolder();
    CQuickStart dialog(this, QuickStartLevels("."), gEditorApp.quickStartLevel,
                       userFolder.empty() ? QStringList() : QuickStartLevels(userFolder), userFolder);
    dialog.exec();
    gEditorApp.quickStartLevel = dialog.LevelName();
    switch (dialog.Choice()) {
        case CQuickStart::eChoice::Play:
            gPlay.quickStart = 1;
            QMetaObject::invokeMethod(this, [this] { Run(eEditorCommand::PlayLevel); }, Qt::QueuedConnection);
            break;
        case CQuickStart::eChoice::Replays:
            // The menu comes back once the replay was watched, or none chosen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    OnWatchReplay();
                    PostQuickStart();
                },
                Qt::QueuedConnection);
            break;
        case CQuickStart::eChoice::Exit:
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            break;
        case CQuickStart::eChoice::GoToEditor: break;
    }
}

void CMainFrame::BeginPlay() {
    playing_ = true;
    for (QAction* action : actions_) action->setEnabled(false);
    for (QAction* action : recentActions_) action->setEnabled(false);
    menuBar()->setEnabled(false);
    toolBar_->setEnabled(false);
    setAcceptDrops(false);
}

void CMainFrame::EndPlay() {
    playing_ = false;
    menuBar()->setEnabled(true);
    toolBar_->setEnabled(true);
    setAcceptDrops(acceptsDrops_);
    UpdateCommandUi();
    // A close asked for during play ended the game; now the window closes.
    if (closeAfterPlay_) {
        closeAfterPlay_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void CMainFrame::PlayFromHere() {
    if (playing_) return;
    cPlayScope scope([this] { BeginPlay(); }, [this] { EndPlay(); });
    CWaitCursor cursor;
    // The game begins from the level the editor shows, from where its view
    // stands: a game that a replay can begin in just the same way.
    const int scroll = CKrombitView::PlayFieldScroll();
    cAsideSteps steps = EditorSteps();
    steps.closeDisplay = nullptr;
    steps.play = [this, &cursor, scroll](const std::string& level) {
        view_->Picture().setFocus();
        cursor.Hide();
        cStatus played = PlayLocalGame(level, LevelNameOf(doc_->Title().toStdString()), scroll);
        cursor.Wait();
        return played;
    };
    if (RunWithLevelAside(LevelCopy(), steps)) update();
    LevelChanged();
}

cAsideSteps CMainFrame::FullScreenSteps() {
    cAsideSteps steps = EditorSteps();
    // The editor cannot go on without its displays and their assets.
    steps.openOtherDisplay = [] {
        gPlay.windowed = 0;
        EndOnFailure(OpenFullScreenDisplay());
        EndOnFailure(LoadGameAssets());
    };
    steps.openEditorDisplay = [this] {
        gPlay.windowed = 1;
        SizeToView();
        EndOnFailure(OpenWindowDisplay());
        EndOnFailure(LoadGameAssets());
    };
    return steps;
}

void CMainFrame::PlayLevel() {
    if (playing_) return;
    cPlayScope scope([this] { BeginPlay(); }, [this] { EndPlay(); });
    {
        CWaitCursor cursor;
        cAsideSteps steps = FullScreenSteps();
        steps.play = [this, &cursor](const std::string& level) -> cStatus {
            std::string text = level;
            std::string name = LevelNameOf(doc_->Title().toStdString());
            if (gPlay.quickStart) {
                cResult<std::string> chosen =
                    ReadLevelFileText(FormatText("%s.kql", gEditorApp.quickStartLevel.c_str()));
                if (!chosen) return chosen.Status();
                text = std::move(*chosen);
                name = gEditorApp.quickStartLevel;
            }
            cursor.Hide();
            cStatus played = PlayLocalGame(std::move(text), name, 0);
            cursor.Wait();
            return played;
        };
        // The level goes through the autosave file; without it there is no play.
        if (RunWithLevelAside(LevelCopy(), steps)) update();
        PanelsForNewDisplay();
    }
    activateWindow();
    view_->setFocus();
    if (gPlay.quickStart) {
        PostQuickStart();
        gPlay.quickStart = 0;
    }
}

void CMainFrame::OnWatchReplay() {
    if (playing_) return;
    const QString folder =
        MakeReplayFolder(gReplays.folder) ? QString::fromStdString(gReplays.folder) : QDir::homePath();
    const QString chosen =
        QFileDialog::getOpenFileName(this, "Watch Replay", folder, "Krombit Quorvane Replays (*.kqr);;All Files (*)");
    if (chosen.isEmpty()) return;
    WatchReplayFile(chosen.toStdString());
}

void CMainFrame::WatchReplayFile(const std::string& path) {
    if (playing_) return;
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    cReplay replay;
    std::string message;
    if (!replay.Load(path, message)) {
        ReportWarning("%s: %s", name.c_str(), message.c_str());
        return;
    }
    // Refused before the display changes: the assets loaded are the data
    // the digest is taken of.
    if (!ReplayFitsHere(replay, name, message)) {
        ReportWarning("%s", message.c_str());
        return;
    }
    cPlayScope scope([this] { BeginPlay(); }, [this] { EndPlay(); });
    int32_t ended = 0;
    {
        CWaitCursor cursor;
        // The replay plays with the options it was recorded with, those of
        // the display among them; the editor's own come back with its
        // display.
        const uint8_t own = GameOptionsOfSettings();
        cAsideSteps steps = FullScreenSteps();
        steps.openOtherDisplay = [open = steps.openOtherDisplay, &replay] {
            ApplyGameOptions(replay.Header().setup.options);
            open();
        };
        steps.openEditorDisplay = [open = steps.openEditorDisplay, own] {
            ApplyGameOptions(own);
            open();
        };
        steps.play = [&cursor, &replay, &ended](const std::string&) -> cStatus {
            cursor.Hide();
            cResult<int32_t> watched = ::WatchReplay(replay, replay.Header().levelName);
            cursor.Wait();
            if (!watched) return watched.Status();
            ended = *watched;
            return {};
        };
        // The level goes through the autosave file; without it nothing is watched.
        if (!RunWithLevelAside(LevelCopy(), steps)) return;
        update();
    }
    if (replay.Cut() && ended >= replay.Steps())
        ReportInfo("%s ends at %s (step %d): the rest of the game was not recorded.", name.c_str(),
                   StepTime(replay.Steps()).c_str(), replay.Steps());
    activateWindow();
    view_->setFocus();
}

void CMainFrame::SizeToView() {
    if (layout()) layout()->activate();
    const QSize needed = view_->SizeForClient(QSize(CKrombitView::kPictureWidth, CKrombitView::kPictureHeight));
    resize(size() - view_->size() + needed);
    if (layout()) layout()->activate();
    QScreen* screen = this->screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void CMainFrame::SizeToFit() {
    if (layout()) layout()->activate();
    QScreen* screen = this->screen();
    int zoom = gSettings.zoom > 0 ? gSettings.zoom : kMaxZoom;
    if (screen) {
        // What the window needs besides the view's picture: its bars, the
        // panels beside the view and the window manager's frame (a title
        // bar's height while the window has not been shown yet).
        const QSize picture(CKrombitView::kPictureWidth, CKrombitView::kPictureHeight);
        QSize chrome = size() - view_->size() + view_->SizeForClient(picture) - picture * view_->Zoom();
        const QSize decoration = frameGeometry().size() - size();
        chrome += decoration.isEmpty() ? QSize(0, kTitleBarGuess) : decoration;
        const QSize available = screen->availableGeometry().size();
        int fits = CKrombitView::ZoomThatFits(available - chrome);
        // A screen 1080 pixels high misses the next factor by about the
        // toolbar's height: beside the view the toolbar costs width, of
        // which a wide screen has plenty.
        if (fits < zoom && !toolBar_->isHidden() && toolBarArea(toolBar_) == Qt::TopToolBarArea) {
            const int bar = toolBar_->sizeHint().height();
            const int beside = CKrombitView::ZoomThatFits(available - chrome + QSize(-bar, bar));
            if (beside > fits) {
                addToolBar(Qt::LeftToolBarArea, toolBar_);
                fits = beside;
            }
        }
        zoom = std::min(zoom, fits);
    }
    view_->SetZoom(zoom);
    SizeToView();
}

void CMainFrame::AcceptDroppedFiles() {
    acceptsDrops_ = true;
    setAcceptDrops(true);
}

void CMainFrame::OpenDroppedFile(const std::string& path) {
    if (playing_ || !IsLevelFileName(QString::fromStdString(path))) return;
    doc_->OpenLevel(path);
    UpdateRecentFiles();
}

bool CMainFrame::event(QEvent* event) {
    // Without a status text to show, the status bar says the program waits.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        statusBar()->showMessage(kIdleText);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (playing_) {
        // Play ends first, as with Escape; the window closes after it.
        gPlay.notPlaying = 1;
        closeAfterPlay_ = true;
        event->ignore();
        return;
    }
    if (!endWithoutAsking_ && !doc_->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::EndWithoutAsking() {
    endWithoutAsking_ = true;
    // A dialog or a box that is up would hold the program: each goes as if
    // cancelled, and the window closes once they are gone.
    bool dialogs = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialog->reject();
            dialogs = true;
        }
    if (dialogs) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else close();
}

void CMainFrame::KeepSettings() {
    platform::SettingsStore* store = platform::gMachine.settings;
    if (!store) return;
    // Asked at every idle moment: the comparison needs no memory, the copy
    // only when something changed.
    const std::vector<std::string>& recent = doc_->RecentFiles().Entries();
    if (settingsKept_ && gSettings == keptSettings_ && recent == keptRecentFiles_) return;
    keptSettings_ = gSettings;
    keptRecentFiles_ = recent;
    settingsKept_ = true;
    WriteSettings(*store);
    doc_->RecentFiles().Write(*store);
    const std::string why = store->Flush();
    // Said once: every later change would fail the same way.
    if (!why.empty() && !settingsWarned_) {
        settingsWarned_ = true;
        ReportWarning("The settings cannot be kept: %s\n\nOptions, players and recent files changed now are lost "
                      "when the program ends.",
                      why.c_str());
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!playing_ && !DroppedLevel(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = DroppedLevel(event->mimeData());
    if (playing_ || path.isEmpty()) return;
    event->acceptProposedAction();
    activateWindow();
    // Opened once the drop is over: the save prompt must not run inside it.
    const std::string file = path.toStdString();
    QMetaObject::invokeMethod(this, [this, file] { OpenDroppedFile(file); }, Qt::QueuedConnection);
}
