/*
 * Finds out where a game is, from a join code, a typed address or a game found on the local
 * network, joins it and shows the host's lobby until the game begins. OnJoin checks the fields and
 * either calls Begin at once or first has a host's name looked up on another thread. The timer
 * runs from the constructor on, and Tick moves everything forward: it shows the search's result,
 * passes a finished lookup to Begin and follows the session's phase. While session_ or lookup_ is
 * set no second attempt can begin. A failure or an ended session leads through ShowEnd back to the
 * first page, where the fields can be used again.
 */
#include "editor/ui/join_game_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

#include "editor/ui/dialog_pages.h"
#include "editor/ui/lobby_panel.h"
#include "editor/ui/online_makers.h"
#include "editor/ui/pad_navigation.h"
#include "platform/net/address.h"
#include "platform/net/join_code.h"

// A host's name looked up on a thread of its own: the resolver may take
// seconds, and the window goes on meanwhile. The thread keeps the lookup
// alive for as long as it runs, so a dialog closed meanwhile just drops it.
struct cAddressLookup {
    // Set before the thread starts and only read after that, so it needs no lock.
    std::string name;
    // Written by the thread; the window may read it only after it has seen done as true.
    std::string found;  // the address to join, numeric; empty: none
    // Stored with release and loaded with acquire, which makes the text in found visible to the
    // window's thread along with the flag.
    std::atomic<bool> done{false};
};

namespace {

constexpr int kAddressRole = Qt::UserRole;
constexpr int kPlayingRole = Qt::UserRole + 1;

// The lambda holds its own shared_ptr copy, so the detached thread can still write its result
// after the dialog has let go of the lookup.
void LookUp(const std::shared_ptr<cAddressLookup>& lookup) {
    std::thread([lookup] {
        const std::vector<platform::net::Address> found = platform::net::ResolveAddress(lookup->name);
        // The game's transport speaks IPv4; an IPv6 answer serves only when
        // there is no other.
        const platform::net::Address* pick = found.empty() ? nullptr : &found.front();
        // The first answer stands unless an IPv4 one follows: an IPv6 address and then an IPv4 one
        // gives the second, two IPv6 addresses give the first, and no answer leaves pick null.
        for (const platform::net::Address& address : found)
            if (address.family == platform::net::Family::kIpv4) {
                pick = &address;
                break;
            }
        if (pick) lookup->found = platform::net::FormatAddress(*pick);
        // Must come last, and also when nothing was found: Tick waits for this flag, and without
        // it the fields would stay disabled.
        lookup->done.store(true, std::memory_order_release);
    }).detach();
}

// Whether the text is read without asking the resolver: a join code or a
// numeric address.
bool ReadAtOnce(const std::string& where) {
    // A join code is tried first, then a numeric address; what is neither counts as a name.
    return platform::net::ParseJoinCode(where).code || platform::net::ParseAddress(where);
}

}  // namespace

CJoinGame::CJoinGame(QWidget* parent) : CSessionDialog(parent) {
    setWindowTitle("Join Network Game");
    pages_ = new QStackedWidget(this);

    // The first page: where to join.
    auto* where = new QWidget(pages_);
    code_ = new QLineEdit(where);
    code_->setObjectName("code");
    code_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    code_->setPlaceholderText("the code the host's dialog shows");
    code_->setMinimumWidth(code_->fontMetrics().averageCharWidth() * 52);
    code_->setClearButtonEnabled(true);
    paste_ = new QPushButton("&Paste", where);
    paste_->setObjectName("paste");
    paste_->setAutoDefault(false);
    // simplified() trims the ends and turns line breaks into single spaces, so a code copied over
    // several lines fits the one-line field.
    connect(paste_, &QPushButton::clicked, this,
            [this] { code_->setText(QApplication::clipboard()->text().simplified()); });
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_, 1);
    codeRow->addWidget(paste_);
    address_ = new QLineEdit(where);
    address_->setObjectName("address");
    address_->setPlaceholderText("host:port; empty: where the join code says");
    address_->setClearButtonEnabled(true);
    player_ = new QRadioButton("P&layer", where);
    player_->setObjectName("asPlayer");
    player_->setChecked(true);
    player_->setToolTip("Play with the players Select Players chose on this machine");
    watcher_ = new QRadioButton("&Watcher", where);
    watcher_->setObjectName("asWatcher");
    watcher_->setToolTip("Only watch the game; a game that has begun can be joined this way too");
    // Makes the two choices exclude each other; with Player checked above, one of them is always
    // chosen.
    auto* as = new QButtonGroup(where);
    as->addButton(player_);
    as->addButton(watcher_);
    auto* asRow = new QHBoxLayout;
    asRow->setContentsMargins(0, 0, 0, 0);
    asRow->addWidget(player_);
    asRow->addWidget(watcher_);
    asRow->addStretch(1);
    // The code's row is a layout and not a single widget, so the form cannot link the label to a
    // field by itself; the buddy makes the label's shortcut reach the code.
    auto* codeLabel = new QLabel("Join &code:", where);
    codeLabel->setBuddy(code_);
    auto* form = new QFormLayout;
    form->addRow(codeLabel, codeRow);
    form->addRow("&Address:", address_);
    form->addRow("Join as:", asRow);

    auto* lanBox = new QGroupBox("Games on this local network", where);
    games_ = new QTreeWidget(lanBox);
    games_->setObjectName("lanGames");
    games_->setHeaderLabels({"Game", "Players", "Address"});
    games_->setRootIsDecorated(false);
    games_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    games_->header()->setStretchLastSection(false);
    games_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    games_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    games_->setMinimumHeight(games_->fontMetrics().height() * 6);
    games_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    games_->setToolTip("Double-click a game to join it; it still needs its join code");
    // A double-click, and Return or a pad's A (which some styles also give
    // for a double-click: the second call finds the game joined).
    connect(games_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnLanGame(item); });
    connect(games_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { OnLanGame(item); });
    refresh_ = new QPushButton("&Refresh", lanBox);
    refresh_->setObjectName("refresh");
    refresh_->setAutoDefault(false);
    connect(refresh_, &QPushButton::clicked, this, &CJoinGame::OnRefresh);
    lanStatus_ = new QLabel(lanBox);
    lanStatus_->setObjectName("lanStatus");
    auto* lanRow = new QHBoxLayout;
    lanRow->addWidget(lanStatus_, 1);
    lanRow->addWidget(refresh_);
    auto* lanLayout = new QVBoxLayout(lanBox);
    lanLayout->addWidget(games_);
    lanLayout->addLayout(lanRow);

    progress_ = new QLabel(where);
    progress_->setObjectName("progress");
    end_ = MakeFailureLabel("end", where);
    join_ = new QPushButton("&Join", where);
    join_->setObjectName("join");
    connect(join_, &QPushButton::clicked, this, &CJoinGame::OnJoin);
    QVBoxLayout* whereLayout = MakeFormPage(
        where,
        "Paste the join code the host gave you: it says where the game is. Type an address only when that "
        "cannot be reached, such as through a router that forwards the port.",
        form);
    whereLayout->addWidget(lanBox, 1);
    whereLayout->addWidget(progress_);
    whereLayout->addWidget(end_);
    whereLayout->addWidget(MakePageButtons(*this, where, join_, "Close").box);
    pages_->addWidget(where);

    // The second page: the lobby, as the host keeps it.
    auto* lobbyPage = new QWidget(pages_);
    lobbyStatus_ = new QLabel(lobbyPage);
    lobbyStatus_->setObjectName("lobbyStatus");
    QFont bold = lobbyStatus_->font();
    bold.setBold(true);
    lobbyStatus_->setFont(bold);
    lobby_ = new CLobbyPanel(false, lobbyPage);
    // No action button here: once in the lobby, a joined machine can only wait or leave, as the
    // host starts the game.
    const cPageButtons lobbyButtons = MakePageButtons(*this, lobbyPage, nullptr, "&Leave");
    leave_ = lobbyButtons.close;
    leave_->setObjectName("leave");
    leave_->setToolTip("Leave the game; the others stay in it");
    auto* lobbyLayout = new QVBoxLayout(lobbyPage);
    lobbyLayout->addWidget(lobbyStatus_);
    lobbyLayout->addWidget(lobby_, 1);
    lobbyLayout->addWidget(lobbyButtons.box);
    pages_->addWidget(lobbyPage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    ShowDialogPage(*pages_, 0);
    // Runs from the start, before there is a session, because the search and the name lookup are
    // also noticed in Tick.
    timer_.start(kPollMilliseconds);
    join_->setDefault(true);
    code_->setFocus();
    new CPadNavigation(*this);
    // Comes last, as it uses the list's button and status line; the dialog thus opens with a
    // search under way.
    OnRefresh();
}

CJoinGame::~CJoinGame() = default;

void CJoinGame::OnRefresh() {
    // One search at a time; a finished one is replaced by the new.
    if (search_ && !search_->Done()) return;
    search_ = gOnlineMakers.searchLan ? gOnlineMakers.searchLan() : nullptr;
    if (!search_) return;
    // The disabled button also marks that the result is still to be shown: Tick calls ShowGames
    // only while it is disabled, and ShowGames enables it again. Enabling it elsewhere would lose
    // the result.
    refresh_->setEnabled(false);
    lanStatus_->setText("Searching...");
}

void CJoinGame::ShowGames() {
    games_->clear();
    for (const cLanGame& game : search_->Games()) {
        // With 2 players, a maximum of 8 and the game begun, the column reads "2 of 8, playing:
        // watchers only".
        QString players = QString("%1 of %2").arg(game.players).arg(game.maxPlayers);
        if (game.playing) players += ", playing: watchers only";
        auto* item = new QTreeWidgetItem(games_, {QString::fromStdString(game.name), players,
                                                  QString::fromStdString(game.address)});
        // Both values are kept on the first column, where OnLanGame reads them, so it need not
        // take the shown text apart.
        item->setData(0, kAddressRole, QString::fromStdString(game.address));
        item->setData(0, kPlayingRole, game.playing);
    }
    const int found = games_->topLevelItemCount();
    lanStatus_->setText(found == 0   ? QString("No game found on this local network.")
                        : found == 1 ? QString("1 game found.")
                                     : QString("%1 games found.").arg(found));
    // Makes the first game current, so that Return in the list has one to act on.
    if (found > 0) games_->setCurrentItem(games_->topLevelItem(0));
    refresh_->setEnabled(true);
}

void CJoinGame::OnLanGame(QTreeWidgetItem* item) {
    // Also stops the second signal of a double-click, since the first may have begun a lookup or a
    // session.
    if (!item || session_ || lookup_) return;
    address_->setText(item->data(0, kAddressRole).toString());
    // A game under way takes only watchers, so the choice is changed for the user. Picking a game
    // that has not begun leaves the choice as it is.
    if (item->data(0, kPlayingRole).toBool()) watcher_->setChecked(true);
    // The address is already filled in by now, so once the code is pasted, Join goes to the game
    // picked.
    if (code_->text().trimmed().isEmpty()) {
        ShowEnd("Paste the host's join code too: every game is joined with its code.");
        code_->setFocus();
        return;
    }
    OnJoin();
}

void CJoinGame::OnJoin() {
    if (session_ || lookup_) return;
    const std::string code = code_->text().trimmed().toStdString();
    const std::string address = address_->text().trimmed().toStdString();
    cJoinOptions options;
    // Without an address the code itself says where to go and options.code stays empty; with one,
    // the address is the place and the code goes beside it. Code C alone gives where C, while C
    // with host:5000 gives where host:5000 and code C.
    options.where = address.empty() ? code : address;
    options.code = address.empty() ? std::string() : code;
    options.watch = watcher_->isChecked();
    // Empty only when both fields are. An address without a code passes, with options.code empty.
    if (options.where.empty()) {
        ShowEnd("Paste the host's join code first.");
        code_->setFocus();
        return;
    }
    // What stands in the code's field is a code, never a name to look up.
    if (!code.empty())
        if (const platform::net::JoinCodeReading reading = platform::net::ParseJoinCode(code); !reading.code) {
            ShowEnd(QString::fromStdString(reading.error));
            code_->setFocus();
            return;
        }
    // A code standing alone has been parsed above and is read at once, so what goes on to the
    // lookup is a typed address.
    if (ReadAtOnce(options.where)) return Begin(options);
    lookup_ = std::make_shared<cAddressLookup>();
    // The name has to be in place before LookUp starts the thread that reads it.
    lookup_->name = options.where;
    // Keeps what was asked for when Join was pressed; Tick puts the found address into it.
    looking_ = options;
    LookUp(lookup_);
    end_->hide();
    progress_->setText(QString("Looking up %1...").arg(address_->text().trimmed()));
    SetAsking(true);
}

void CJoinGame::Begin(const cJoinOptions& options) {
    std::string error;
    session_ = gOnlineMakers.join ? gOnlineMakers.join(options, error) : nullptr;
    // session_ stays null, and ShowEnd enables the fields again for another try.
    if (!session_) {
        ShowEnd(QString::fromStdString(error.empty() ? "The game cannot be joined" : error));
        return;
    }
    end_->hide();
    // After a lookup the fields are disabled already; when the place was read at once this is what
    // disables them.
    SetAsking(true);
    Tick();
}

void CJoinGame::SetAsking(bool asking) {
    // Refresh is left out on purpose of the list's own state: its enabled state belongs to the
    // search, and Tick reads it. The close button stays usable too, so a slow attempt can be given
    // up.
    for (QWidget* field : {static_cast<QWidget*>(code_), static_cast<QWidget*>(paste_), static_cast<QWidget*>(address_),
                           static_cast<QWidget*>(player_), static_cast<QWidget*>(watcher_),
                           static_cast<QWidget*>(join_), static_cast<QWidget*>(games_)})
        field->setEnabled(!asking);
}

// The single way back to the first page, whether the attempt failed in the fields, in Begin or in
// the lobby. It leaves session_ alone; a caller that has one must drop it first, or OnJoin would
// return at once.
void CJoinGame::ShowEnd(const QString& text) {
    end_->setText(text);
    end_->show();
    progress_->clear();
    SetAsking(false);
    ShowDialogPage(*pages_, 0);
}

void CJoinGame::Tick() {
    // True once per search, as ShowGames enables the button.
    if (search_ && search_->Done() && !refresh_->isEnabled()) ShowGames();
    if (lookup_ && lookup_->done.load(std::memory_order_acquire)) {
        cJoinOptions options = looking_;
        // A name nobody knows is said as the session says what it cannot read.
        if (!lookup_->found.empty()) options.where = lookup_->found;
        // Dropped before Begin, which calls Tick again: with the lookup still set, that inner call
        // would find it done and begin a second time.
        lookup_.reset();
        Begin(options);
        // Begin has already polled the new session, or has shown why there is none.
        return;
    }
    if (!session_) return;
    session_->Poll(0);
    for (const std::string& notice : session_->TakeNotices()) lobby_->AddNotice(QString::fromStdString(notice));
    switch (session_->Phase()) {
        case eSessionPhase::Connecting: progress_->setText(QString::fromStdString(session_->Progress())); break;
        case eSessionPhase::Lobby:
            // Done only on entering the lobby; on every tick it would keep pulling the focus back
            // to Leave.
            if (pages_->currentIndex() != 1) {
                ShowDialogPage(*pages_, 1);
                leave_->setFocus();
            }
            lobbyStatus_->setText(QString::fromStdString(session_->Progress()));
            lobby_->Show(session_->Lobby());
            break;
        case eSessionPhase::Playing:
            lobby_->Show(session_->Lobby());
            // As in the host's dialog, polling ends here and session_ is left filled for the
            // caller.
            timer_.stop();
            accept();
            break;
        case eSessionPhase::Ended: {
            // The text is fetched while the session is still there. Then the session is dropped,
            // so that Join works again, and the timer runs on for the next attempt.
            const QString text = EndText();
            session_.reset();
            ShowEnd(text);
            break;
        }
    }
}
