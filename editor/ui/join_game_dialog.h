#pragma once
// Join Network Game: the host's join code (pasted), or its address with the
// code, or a game picked from those found on the local network; joined as
// a player (with the players Select Players chose) or as a watcher. While
// it connects the dialog says to where; once in, it shows the lobby as the
// host keeps it, and a refusal or a lost host is said on the first page
// ("Wrong join code"). The session is polled from a timer; when the game
// begins the dialog closes accepted and its session is taken to play.
// Closing it otherwise leaves the game.

#include <memory>
#include <string>

#include "online/lan_search.h"
#include "editor/ui/session_dialog.h"

class CLobbyPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct cAddressLookup;

class CJoinGame : public CSessionDialog {
    Q_OBJECT

public:
    explicit CJoinGame(QWidget* parent);
    ~CJoinGame() override;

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

    void Tick() override;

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
    std::unique_ptr<cLanSearch> search_;
    // A host's name being looked up, away from the window's thread; the
    // options it is joined with once found.
    std::shared_ptr<cAddressLookup> lookup_;
    cJoinOptions looking_;
};
