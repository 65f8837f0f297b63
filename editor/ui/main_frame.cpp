#include "editor/ui/main_frame.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

#include <cmath>
#include <filesystem>

#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "editor/model/reachability_tint.h"
#include "editor/ui/about_box.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/gamma_dialog.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/quick_start.h"
#include "editor/ui/random_level_dialog.h"
#include "editor/ui/select_players_dialog.h"
#include "editor/ui/wait_cursor.h"
#include "levels/level_file.h"
#include "levels/random_level.h"
#include "platform/qt/game_window.h"
#include "play/play_mode.h"
#include "services/play_state.h"
#include "services/report.h"
#include "services/settings.h"
#include "world/game_assets.h"

namespace {

constexpr const char* kAppTitle = "Krombit Quorvane";
constexpr const char* kIdleText = "Ready";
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
    statusBar()->showMessage(kIdleText);

    connect(doc_, &CKrombitDoc::titleChanged, this, &CMainFrame::UpdateTitle);
    connect(doc_, &CKrombitDoc::titleChanged, this, &CMainFrame::UpdateRecentFiles);
    connect(doc_, &CKrombitDoc::levelReplaced, view_, &CKrombitView::OnInitialUpdate);
    // The enabled states and check marks follow the world whenever the
    // program is idle, as menus and buttons are looked at.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMainFrame::UpdateCommandUi);
    UpdateTitle();
    UpdateRecentFiles();
    UpdateCommandUi();
}

CMainFrame::~CMainFrame() = default;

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
        const eCommand command = row.command;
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
    auto add = [this](QMenu* menu, std::initializer_list<eCommand> commands) {
        for (eCommand command : commands) menu->addAction(&Action(command));
    };
    using enum eCommand;
    fileMenu_ = menuBar()->addMenu("&File");
    add(fileMenu_, {FileNew, FileOpen, FileSave, FileSaveAs});
    recentSeparator_ = fileMenu_->addSeparator();
    fileMenu_->addAction(noRecentFile_);
    for (QAction* action : recentActions_) fileMenu_->addAction(action);
    fileMenu_->addSeparator();
    add(fileMenu_, {FileExit});

    QMenu* edit = menuBar()->addMenu("&Edit");
    add(edit, {EditUndo, EditRedo});
    edit->addSeparator();
    add(edit, {EditCut, EditCopy, EditPaste, EditDelete, SelectAll});
    edit->addSeparator();
    add(edit, {SnapToGrid});
    edit->addSeparator();
    add(edit, {NewObject});

    QMenu* settings = menuBar()->addMenu("&Settings");
    add(settings, {SelectPlayers, RandomLevel});
    settings->addSeparator();
    QMenu* sound = settings->addMenu("&Sound && Music");
    add(sound, {Sound, Music});
    QMenu* options = settings->addMenu("&Game Options");
    add(options, {Gamma});
    options->addSeparator();
    add(options, {VideoHardware, Parallax});
    options->addSeparator();
    add(options, {LowDetail, PlayerNames, NoArmor, RisingWater});

    QMenu* play = menuBar()->addMenu("&Play");
    add(play, {QuickStart});
    play->addSeparator();
    add(play, {PlayFromHere, PlayLevel});

    QMenu* view = menuBar()->addMenu("&View");
    add(view, {ViewToolbar, ViewStatusBar});
    view->addSeparator();
    add(view, {BackgroundArea, GameArea});
    view->addSeparator();
    add(view, {Grid, DebugInfo, Reachability});

    QMenu* help = menuBar()->addMenu("&Help");
    add(help, {About});

    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("ToolBar");
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    using enum eCommand;
    const std::initializer_list<std::initializer_list<eCommand>> groups = {
        {FileNew, NewRandom, FileOpen, FileSave}, {EditCut, EditCopy, EditPaste}, {BackgroundArea, GameArea},
        {Grid, SnapToGrid}, {NewObject}, {SelectPlayers}, {PlayFromHere, PlayLevel}};
    bool first = true;
    for (const auto& group : groups) {
        if (!first) toolBar_->addSeparator();
        first = false;
        for (eCommand command : group) toolBar_->addAction(&Action(command));
    }
    connect(toolBar_, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandUi);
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
    using enum eCommand;
    // Each state is set once: an action switched off and on again would
    // repaint its buttons, and this runs whenever the program goes idle.
    const bool selected = view_->AnySelected();
    // Between a press and its release the level is the mouse's.
    const bool pressed = view_->Pressed();
    for (size_t i = 0; i < kCommandCount; ++i) {
        const eCommand command = static_cast<eCommand>(i);
        bool enabled = true;
        switch (command) {
            case EditUndo: enabled = doc_->CanUndo() && !pressed; break;
            case EditRedo: enabled = doc_->CanRedo() && !pressed; break;
            case Sound:
            case Music: enabled = false; break;
            case EditCopy: enabled = selected; break;
            case EditCut:
            case EditDelete: enabled = selected && !pressed; break;
            case EditPaste: enabled = view_->CanPaste() && !pressed; break;
            case NewObject: enabled = !pressed; break;
            // There is no video memory here, so the item can never be switched on.
            case VideoHardware: enabled = gDisplay.hardwareBlit != 0; break;
            // Without parallax both layers are one surface: always shown.
            case BackgroundArea:
            case GameArea: enabled = !gSettings.noParallax; break;
            default: break;
        }
        Action(command).setEnabled(enabled);
    }
    for (QAction* action : recentActions_) action->setEnabled(true);
    // The steps are named after what they take back or do again.
    auto name = [](const char* command, const QString& step) {
        return step.isEmpty() ? QString(command) : QString("%1 %2").arg(command, step);
    };
    Action(EditUndo).setText(name(CommandRow(EditUndo).menuText, doc_->UndoText()));
    Action(EditRedo).setText(name(CommandRow(EditRedo).menuText, doc_->RedoText()));
    auto check = [this](eCommand command, bool on) { Action(command).setChecked(on); };
    check(SnapToGrid, gSettings.snapToGrid);
    check(VideoHardware, gDisplay.hardwareBlit != 0 && !gSettings.noBlitHardware);
    check(Parallax, !gSettings.noParallax);
    check(LowDetail, gSettings.lowDetailLevel);
    check(PlayerNames, gSettings.namesVisible);
    check(NoArmor, gSettings.noArmor);
    check(RisingWater, gSettings.risingWater);
    check(ViewToolbar, !toolBar_->isHidden());
    check(ViewStatusBar, !statusBar()->isHidden());
    check(BackgroundArea, gSettings.backgroundArea || gSettings.noParallax);
    check(GameArea, gSettings.gameArea || gSettings.noParallax);
    check(Grid, gSettings.grid);
    check(DebugInfo, gSettings.debugInfo);
    check(Reachability, gReachabilityTint.On());
}

void CMainFrame::Run(eCommand command) {
    if (playing_) return;
    using enum eCommand;
    switch (command) {
        case FileNew: doc_->FileNew(); break;
        case NewRandom:
            // The New flow runs as usual (the save prompt first) and the new
            // level is then generated.
            gEditorApp.randomLevelRequested = 1;
            QMetaObject::invokeMethod(this, [this] { Run(eCommand::FileNew); }, Qt::QueuedConnection);
            break;
        case FileOpen: doc_->FileOpen(); break;
        case FileSave: doc_->FileSave(); break;
        case FileSaveAs: doc_->FileSaveAs(); break;
        case FileExit: close(); break;
        case EditUndo:
            if (!view_->Pressed()) doc_->Undo();
            break;
        case EditRedo:
            if (!view_->Pressed()) doc_->Redo();
            break;
        case EditCut: view_->OnEditCut(); break;
        case EditCopy: view_->OnEditCopy(); break;
        case EditPaste: view_->OnEditPaste(); break;
        case EditDelete: view_->OnEditDelete(); break;
        case SelectAll: view_->OnSelectAll(); break;
        case SnapToGrid: gSettings.snapToGrid = !gSettings.snapToGrid; break;
        case NewObject: view_->OnNewObject(); break;
        case SelectPlayers: OnSelectPlayers(); break;
        case RandomLevel: OnRandomLevelProperties(); break;
        case Sound:
        case Music: break;
        case Gamma: OnGamma(); break;
        case VideoHardware:
            if (gDisplay.hardwareBlit) ReinitialiseDisplay([] { gSettings.noBlitHardware = !gSettings.noBlitHardware; });
            break;
        case Parallax: ToggleParallax(); break;
        case LowDetail: gSettings.lowDetailLevel = !gSettings.lowDetailLevel; break;
        case PlayerNames: gSettings.namesVisible = !gSettings.namesVisible; break;
        case NoArmor: gSettings.noArmor = !gSettings.noArmor; break;
        case RisingWater: gSettings.risingWater = !gSettings.risingWater; break;
        case QuickStart: OnQuickStart(); break;
        case PlayFromHere: this->PlayFromHere(); break;
        case PlayLevel: this->PlayLevel(); break;
        case ViewToolbar: toolBar_->setVisible(toolBar_->isHidden()); break;
        case ViewStatusBar: statusBar()->setVisible(statusBar()->isHidden()); break;
        case BackgroundArea: ToggleLayer(gSettings.backgroundArea, true); break;
        case GameArea: ToggleLayer(gSettings.gameArea, false); break;
        case Grid:
            gSettings.grid = !gSettings.grid;
            view_->Invalidate();
            break;
        case DebugInfo:
            gSettings.debugInfo = !gSettings.debugInfo;
            view_->Invalidate();
            break;
        case Reachability:
            gReachabilityTint.SetOn(!gReachabilityTint.On());
            view_->Invalidate();
            break;
        case About: OnAbout(); break;
        case ScrollUp:
        case ScrollDown:
        case ScrollPageUp:
        case ScrollPageDown:
        case ScrollHome:
        case ScrollEnd:
        case ScrollLeft:
        case ScrollRight: view_->OnScrollKey(command); break;
        // The view is the window's only pane.
        case NextPane:
        case PreviousPane: view_->setFocus(); break;
        case Count: break;
    }
    UpdateCommandUi();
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

void CMainFrame::ReinitialiseDisplay(const std::function<void()>& change) {
    CWaitCursor wait;
    const int scroll = CKrombitView::PlayFieldScroll();
    const int sx = view_->ScrollX();
    // The level goes through the autosave file; without it nothing changes.
    if (!SaveLevelFileOrWarn(gSettings.autosaveFile.c_str(), 0)) return;
    EndLevel();
    FreeGameAssets();
    CloseDisplay();
    change();
    // The editor cannot go on without its display and its assets, and the
    // autosave file is its own.
    EndOnFailure(OpenWindowDisplay());
    EndOnFailure(LoadGameAssets());
    StartLevel();
    EndOnFailure(LoadLevelFile(gSettings.autosaveFile.c_str(), 0));
    gReachabilityTint.Refresh();
    // The view stays where it was, and its scroll bar with it.
    view_->ScrollTo(sx, scroll);
    update();
    UpdateCommandUi();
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

void CMainFrame::PostQuickStart() {
    QMetaObject::invokeMethod(this, [this] { Run(eCommand::QuickStart); }, Qt::QueuedConnection);
}

void CMainFrame::OnQuickStart() {
    CQuickStart dialog(this, QuickStartLevels("."), gEditorApp.quickStartLevel);
    dialog.exec();
    gEditorApp.quickStartLevel = dialog.LevelName();
    switch (dialog.Choice()) {
        case CQuickStart::eChoice::Play:
            gPlay.quickStart = 1;
            QMetaObject::invokeMethod(this, [this] { Run(eCommand::PlayLevel); }, Qt::QueuedConnection);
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
    const int scroll = CKrombitView::PlayFieldScroll();
    if (!SaveLevelFileOrWarn(gSettings.autosaveFile.c_str(), 0)) return;
    // The game runs on the objects and the camera the editor shows.
    view_->Picture().setFocus();
    cursor.Hide();
    PlayLoop();
    cursor.Wait();
    EndLevel();
    StartLevel();
    EndOnFailure(LoadLevelFile(gSettings.autosaveFile.c_str(), 0));
    gReachabilityTint.Refresh();
    view_->ScrollTo(0, scroll);
    update();
}

void CMainFrame::PlayLevel() {
    if (playing_) return;
    cPlayScope scope([this] { BeginPlay(); }, [this] { EndPlay(); });
    // The level goes through the autosave file; without it there is no play.
    if (SaveLevelFileOrWarn(gSettings.autosaveFile.c_str(), 0)) {
        CWaitCursor cursor;
        const int scroll = CKrombitView::PlayFieldScroll();
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        gPlay.windowed = 0;
        EndOnFailure(OpenFullScreenDisplay());
        EndOnFailure(LoadGameAssets());
        StartLevel();
        const std::string level =
            gPlay.quickStart ? FormatText("%s.kql", gEditorApp.quickStartLevel.c_str()) : gSettings.autosaveFile;
        // A quick-start level that cannot be read is no game, and is said
        // once the editor is back; the autosave file is the editor's own.
        const cStatus loaded = LoadLevelFile(level.c_str(), 0);
        if (!gPlay.quickStart) EndOnFailure(loaded);
        if (loaded) {
            cursor.Hide();
            PlayLoop();
            cursor.Wait();
        }
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        gPlay.windowed = 1;
        SizeToView();
        EndOnFailure(OpenWindowDisplay());
        EndOnFailure(LoadGameAssets());
        StartLevel();
        EndOnFailure(LoadLevelFile(gSettings.autosaveFile.c_str(), 0));
        gReachabilityTint.Refresh();
        view_->ScrollTo(0, scroll);
        update();
        if (!loaded) ReportWarning("%s", loaded.Message().c_str());
    }
    activateWindow();
    view_->setFocus();
    if (gPlay.quickStart) {
        PostQuickStart();
        gPlay.quickStart = 0;
    }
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
    if (!doc_->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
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
