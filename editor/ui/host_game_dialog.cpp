/*
 * Lets a level and a UDP port be picked, makes a hosting session from them and runs its lobby
 * until the game begins. The dialog has two pages: Host makes the session, and the lobby page
 * follows only if that succeeded. From then on Tick polls the session and redraws the lobby, the
 * status line and the Start button from it. Start and the seat choices act on the session and then
 * call Tick, so their result shows without waiting for the timer. When the dialog is accepted the
 * session is still held in session_.
 */
#include "editor/ui/host_game_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/ui/dialog_pages.h"
#include "editor/ui/lobby_panel.h"
#include "editor/ui/online_makers.h"
#include "editor/ui/pad_navigation.h"

namespace {

constexpr int kPathRole = Qt::UserRole;
// This entry is added without item data, while a level's entry carries its path. OnLevelChosen
// tells them apart by that, so even a level whose text reads the same is taken as a level.
const char* const kOtherLevel = "Other level file...";
// The join code's groups of four on lines of this many, so that a long
// code stays readable in large letters; the code is read with its line
// breaks as without them.
constexpr int kGroupsALine = 6;

// Splits the code at its dashes and joins the groups again six to a line; the dash between two
// lines stays at the end of the upper one. A code of 14 groups gives lines of 6, 6 and 2 groups,
// and without the line breaks it is the same code again.
QString JoinCodeLines(const std::string& code) {
    const QStringList groups = QString::fromStdString(code).split('-');
    QStringList lines;
    for (qsizetype at = 0; at < groups.size(); at += kGroupsALine) lines << groups.mid(at, kGroupsALine).join('-');
    return lines.join("-\n");
}

}  // namespace

CHostGame::CHostGame(QWidget* parent, const std::vector<cHostLevel>& levels, int chosen) : CSessionDialog(parent) {
    setWindowTitle("Host Network Game");
    pages_ = new QStackedWidget(this);

    // The first page: what to host.
    auto* setup = new QWidget(pages_);
    levels_ = new QComboBox(setup);
    levels_->setObjectName("level");
    for (const cHostLevel& level : levels) levels_->addItem(level.text, QString::fromStdString(level.path));
    levels_->addItem(kOtherLevel);
    // An index outside the given levels, such as -1 for none, selects the first entry.
    levels_->setCurrentIndex(chosen >= 0 && chosen < static_cast<int>(levels.size()) ? chosen : 0);
    lastLevel_ = levels_->currentIndex();
    levels_->setMinimumContentsLength(28);
    // activated comes from the user's choice and not from setCurrentIndex, so OnLevelChosen can
    // set the index itself without being called again. It also comes when the entry already shown
    // is chosen once more.
    connect(levels_, &QComboBox::activated, this, &CHostGame::OnLevelChosen);
    port_ = new QSpinBox(setup);
    port_->setObjectName("port");
    port_->setRange(1, 65535);
    port_->setValue(kOnlineDefaultPort);
    port_->setToolTip("The UDP port the others reach this machine at");
    error_ = MakeFailureLabel("error", setup);
    auto* form = new QFormLayout;
    form->addRow("&Level:", levels_);
    form->addRow("&Port:", port_);
    host_ = new QPushButton("&Host", setup);
    host_->setObjectName("host");
    connect(host_, &QPushButton::clicked, this, &CHostGame::OnHost);
    QVBoxLayout* setupLayout = MakeFormPage(
        setup,
        "Players on other machines join this game over the network. The level is sent to each of them; "
        "the players each machine brings are those its Select Players chose.",
        form);
    setupLayout->addWidget(error_);
    setupLayout->addStretch(1);
    setupLayout->addWidget(MakePageButtons(*this, setup, host_, "Cancel").box);
    pages_->addWidget(setup);

    // The second page: the lobby.
    auto* lobbyPage = new QWidget(pages_);
    auto* codeBox = new QGroupBox("Join code", lobbyPage);
    code_ = new QLabel(codeBox);
    code_->setObjectName("joinCode");
    QFont big = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    code_->setFont(big);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    copy_ = new QPushButton("&Copy", codeBox);
    copy_->setObjectName("copy");
    // Without this, Copy would become the default button when it gets the focus, and Return would
    // press it instead of Start.
    copy_->setAutoDefault(false);
    copy_->setToolTip("Copy the join code, to send it to the players who join");
    connect(copy_, &QPushButton::clicked, this, [this] {
        // Taken from the session and not from the label, whose text has line breaks put in.
        if (session_) QApplication::clipboard()->setText(QString::fromStdString(session_->JoinCode()));
    });
    router_ = new QLabel(codeBox);
    router_->setObjectName("router");
    router_->setWordWrap(true);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_, 1);
    codeRow->addWidget(copy_, 0, Qt::AlignTop);
    auto* codeLayout = new QVBoxLayout(codeBox);
    codeLayout->addWidget(new QLabel("Give this code to the players who join: it holds where this machine is "
                                     "reached and the game's key.",
                                     codeBox));
    codeLayout->addLayout(codeRow);
    codeLayout->addWidget(router_);

    lobby_ = new CLobbyPanel(true, lobbyPage);
    connect(lobby_, &CLobbyPanel::seatChosen, this, [this](int slot, int machine, int localSlot) {
        if (!session_) return;
        // A negative machine means that the slot is to be left empty.
        if (machine < 0) session_->Unseat(slot);
        else session_->Seat(slot, machine, localSlot);
        Tick();
    });
    status_ = new QLabel(lobbyPage);
    status_->setObjectName("status");
    status_->setWordWrap(true);
    start_ = new QPushButton("&Start", lobbyPage);
    start_->setObjectName("start");
    // Tick enables it once the session says that the game can start.
    start_->setEnabled(false);
    connect(start_, &QPushButton::clicked, this, [this] {
        if (session_ && session_->Start()) Tick();
    });
    const cPageButtons lobbyButtons = MakePageButtons(*this, lobbyPage, start_, "Close");
    lobbyButtons.close->setToolTip("End the game for every machine in");
    auto* lobbyLayout = new QVBoxLayout(lobbyPage);
    lobbyLayout->addWidget(codeBox);
    lobbyLayout->addWidget(lobby_, 1);
    lobbyLayout->addWidget(status_);
    lobbyLayout->addWidget(lobbyButtons.box);
    pages_->addWidget(lobbyPage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    ShowDialogPage(*pages_, 0);
    host_->setDefault(true);
    levels_->setFocus();
    new CPadNavigation(*this);
}

CHostGame::~CHostGame() = default;

void CHostGame::OnLevelChosen(int index) {
    // Remembers a real level as the one to go back to when the file dialog is cancelled later.
    if (levels_->itemText(index) != kOtherLevel || levels_->itemData(index).isValid()) {
        lastLevel_ = index;
        return;
    }
    // The file dialog opens in the folder of the level chosen before, or in the current directory
    // when that gives no folder.
    const QString start = QFileInfo(levels_->itemData(lastLevel_).toString()).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(this, "Host Network Game", start.isEmpty() ? QDir::currentPath() : start,
                                                        "Krombit Quorvane Levels (*.kql);;All Files (*)");
    if (chosen.isEmpty()) {
        levels_->setCurrentIndex(lastLevel_);
        return;
    }
    // Inserting at the index of "Other level file..." moves that entry down by one, so it stays
    // last and the entries above keep their indexes. With three levels it stands at 3; the picked
    // file becomes 3 and it becomes 4.
    levels_->insertItem(index, QFileInfo(chosen).fileName(), chosen);
    levels_->setCurrentIndex(index);
    lastLevel_ = index;
}

void CHostGame::OnHost() {
    // A session once made is kept; hosting again would replace it under the machines that joined.
    if (session_) return;
    cHostOptions options;
    options.levelPath = levels_->currentData().toString().toStdString();
    // The field's range of 1 to 65535 fits the 16 bits, so the cast loses nothing.
    options.port = static_cast<uint16_t>(port_->value());
    std::string error;
    session_ = gOnlineMakers.host ? gOnlineMakers.host(options, error) : nullptr;
    // session_ stays null on a failure, and the first page stays up, so another level or port can
    // be tried with Host.
    if (!session_) {
        error_->setText(QString::fromStdString(error.empty() ? "The game cannot be hosted" : error));
        error_->show();
        return;
    }
    error_->hide();
    code_->setText(JoinCodeLines(session_->JoinCode()));
    ShowRouter();
    ShowDialogPage(*pages_, 1);
    start_->setDefault(true);
    start_->setFocus();
    // Started before the first Tick, because Tick stops the timer if the session has already
    // ended; the other way round it would be started again.
    timer_.start(kPollMilliseconds);
    Tick();
}

void CHostGame::ShowRouter() {
    const cRouterState router = session_->Router();
    // Once the router has mapped the port the code holds the address it
    // gave.
    if (router.answered != routerShown_.answered) code_->setText(JoinCodeLines(session_->JoinCode()));
    router_->setVisible(router.asked);
    router_->setText(QString::fromStdString("Router: " + router.text));
    routerShown_ = router;
}

void CHostGame::Tick() {
    if (!session_) return;
    session_->Poll(0);
    for (const std::string& notice : session_->TakeNotices()) lobby_->AddNotice(QString::fromStdString(notice));
    lobby_->Show(session_->Lobby());
    // Asked again on each tick until the router has answered; after that the line and the code
    // stay as they are.
    if (!routerShown_.answered) ShowRouter();
    std::string why;
    const bool can = session_->CanStart(&why);
    start_->setEnabled(can);
    start_->setToolTip(can ? QString("Begin the game on every machine") : QString::fromStdString(why));
    QString status = QString::fromStdString(session_->Progress());
    // The reason is added to the progress, so "Waiting" and "no players" would read "Waiting. no
    // players".
    if (!can && !why.empty()) status += QString::fromStdString(". " + why);
    status_->setText(status);
    switch (session_->Phase()) {
        case eSessionPhase::Playing:
            // Stopped before the dialog closes, so that the timer no longer polls a session which
            // the caller is about to take over.
            timer_.stop();
            accept();
            break;
        case eSessionPhase::Ended:
            timer_.stop();
            // Replaces the progress written above, and Start is disabled whatever CanStart said.
            // The session is kept and the lobby stays on view, unlike in the join dialog, which
            // goes back to its first page.
            status_->setText(EndText());
            start_->setEnabled(false);
            break;
        default: break;
    }
}
