#pragma once
// Host Network Game: the level and the port, then the lobby. Once hosted
// the dialog shows the join code (large, with Copy) that the others join
// with, the home router's answer, the machines that joined and their round
// trips, the eight player slots to seat them in, the input delay and the
// notices; Start begins the game for all once it can (why not, in its tool
// tip and the line above it). The session is polled from a timer; when its
// game begins the dialog closes accepted and its session is taken to play.
// Closing it otherwise ends the session for every machine in.

#include <memory>
#include <string>
#include <vector>

#include "editor/ui/session_dialog.h"

class CLobbyPanel;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// A level the host may pick: as the list shows it, and its file.
struct cHostLevel {
    QString text;
    std::string path;
};

class CHostGame : public CSessionDialog {
    Q_OBJECT

public:
    // levels: the list's entries, chosen the one selected first; "Other
    // level file..." after them picks any file.
    CHostGame(QWidget* parent, const std::vector<cHostLevel>& levels, int chosen);
    ~CHostGame() override;

    QComboBox& LevelList() { return *levels_; }
    QSpinBox& PortField() { return *port_; }
    QPushButton& HostButton() { return *host_; }
    QLabel& ErrorLabel() { return *error_; }
    QLabel& CodeLabel() { return *code_; }
    QPushButton& CopyButton() { return *copy_; }
    QLabel& RouterLabel() { return *router_; }
    CLobbyPanel& Lobby() { return *lobby_; }
    QLabel& StatusLabel() { return *status_; }
    QPushButton& StartButton() { return *start_; }

    void Tick() override;

private:
    void OnHost();
    void OnLevelChosen(int index);
    void ShowRouter();

    QStackedWidget* pages_ = nullptr;
    QComboBox* levels_ = nullptr;
    QSpinBox* port_ = nullptr;
    QPushButton* host_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* code_ = nullptr;
    QPushButton* copy_ = nullptr;
    QLabel* router_ = nullptr;
    CLobbyPanel* lobby_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* start_ = nullptr;
    cRouterState routerShown_;
    int lastLevel_ = 0;  // chosen before "Other level file..."
};
