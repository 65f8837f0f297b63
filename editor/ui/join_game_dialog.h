#pragma once
// Join Network Game: the host's join code (pasted), or its address with the
// code, or a game picked from those found on the local network; joined as
// a player (with the players Select Players chose) or as a watcher. While
// it connects the dialog says to where; once in, it shows the lobby as the
// host keeps it, and a refusal or a lost host is said on the first page
// ("Wrong join code"). The session is polled from a timer; when the game
// begins the dialog closes accepted and its session is taken to play.
// Closing it otherwise leaves the game.

#include <QDialog>
#include <QTimer>

#include <memory>
#include <string>

#include "online/lan_search.h"
#include "online/session.h"

class CLobbyPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct cAddressLookup;

class CJoinGame : public QDialog {
    Q_OBJECT

public:
    explicit CJoinGame(QWidget* parent);
    ~CJoinGame() override;

    // Once the dialog closed accepted: the session, its game begun.
    std::unique_ptr<cOnlineSession> TakeSession() { return std::move(session_); }
    cOnlineSession* Session() { return session_.get(); }

    QLineEdit& CodeField() { return *code_; }
    QPushButton& PasteButton() { return *paste_; }
    QLineEdit& AddressField() { return *address_; }
    QRadioButton& PlayerChoice() { return *player_; }
    QRadioButton& WatcherChoice() { return *watcher_; }
    QTreeWidget& LanGames() { return *games_; }
    QPushButton& RefreshButton() { return *refresh_; }
    QLabel& LanStatus() { return *lanStatus_; }
    QPushButton& JoinButton() { return *join_; }
    QLabel& ProgressLabel() { return *progress_; }
    QLabel& EndLabel() { return *end_; }
    CLobbyPanel& Lobby() { return *lobby_; }
    QLabel& LobbyStatus() { return *lobbyStatus_; }

    // Polls the session and the search once and shows what changed; the
    // timer calls it.
    void Tick();

    void done(int result) override;

private:
    void OnJoin();
    void OnRefresh();
    void OnLanGame(QTreeWidgetItem* item);
    void Begin(const cJoinOptions& options);
    void ShowEnd(const QString& text);
    void ShowGames();
    void SetAsking(bool asking);

    QStackedWidget* pages_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* paste_ = nullptr;
    QLineEdit* address_ = nullptr;
    QRadioButton* player_ = nullptr;
    QRadioButton* watcher_ = nullptr;
    QTreeWidget* games_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QLabel* lanStatus_ = nullptr;
    QPushButton* join_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* end_ = nullptr;
    CLobbyPanel* lobby_ = nullptr;
    QLabel* lobbyStatus_ = nullptr;
    QPushButton* leave_ = nullptr;
    QTimer timer_;
    std::unique_ptr<cOnlineSession> session_;
    std::unique_ptr<cLanSearch> search_;
    // A host's name being looked up, away from the window's thread; the
    // options it is joined with once found.
    std::shared_ptr<cAddressLookup> lookup_;
    cJoinOptions looking_;
};
