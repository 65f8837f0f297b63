#pragma once
// The lobby of a network game as both its windows show it: the level, the
// machines that are in with their round trips, the eight player slots with
// who sits where, the input delay, and the notices as they come ("Sorla
// joined"). On the host each slot is a list of everybody the machines
// brought, to seat one there or nobody (or a player dragged from the
// machines' list onto it); a client's panel only shows the seats the host
// gave.

#include <QWidget>

#include <array>
#include <vector>

#include "online/lobby.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;

// A machine as the lobby names it: "Host", "Machine 2".
QString LobbyMachineName(int number);
// Who sits in a seat, as a slot shows it: "Sorla (Mouse at Machine 2)".
QString LobbySeatText(const QString& name, int localSlot, int machine);

class CLobbyPanel : public QWidget {
    Q_OBJECT

public:
    // seats: the host's panel, whose slots seat the players.
    CLobbyPanel(bool seats, QWidget* parent);

    // Shows the lobby; what is shown already stays as it is, so that a list
    // being opened is not pulled away under the pointer.
    void Show(const cLobbyState& lobby);
    // A notice at the end of the list, which scrolls to it.
    void AddNotice(const QString& text);

    QTreeWidget& Machines() { return *machines_; }
    // The host's choice of a slot, and a client's picture of it.
    QComboBox& SlotChoice(int slot) { return *choices_[static_cast<size_t>(slot)]; }
    QLabel& SlotLabel(int slot) { return *labels_[static_cast<size_t>(slot)]; }
    QLabel& LevelLabel() { return *level_; }
    QLabel& DelayLabel() { return *delay_; }
    QListWidget& Notices() { return *notices_; }

protected:
    // The slots take the players dropped on them.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The host picked who sits in the slot: a machine's participant by its
    // local slot, or nobody (machine -1).
    void seatChosen(int slot, int machine, int localSlot);

private:
    struct cEntry {
        QString text;
        int machine = -1;
        int localSlot = -1;
        bool operator==(const cEntry&) const = default;
    };
    void ShowMachines(const cLobbyState& lobby);
    void ShowSeats(const cLobbyState& lobby);
    void GrowToShowSeats();

    bool seats_;
    QLabel* level_ = nullptr;
    QLabel* delay_ = nullptr;
    QTreeWidget* machines_ = nullptr;
    std::array<QComboBox*, kMostParticipants> choices_{};
    std::array<QLabel*, kMostParticipants> labels_{};
    QListWidget* notices_ = nullptr;
    cLobbyState shown_;
    bool shownOnce_ = false;
    // Everybody a slot's list offers, "nobody" first.
    std::vector<cEntry> entries_;
};
