/*
 * Builds the lobby's widgets once and afterwards redraws them from whole cLobbyState snapshots.
 * Show drops a snapshot equal to the last one and passes any other to ShowMachines and ShowSeats,
 * which both compare before they rebuild. On the host, a pick in a slot's list and a player
 * dropped on it end in the same seatChosen signal, which asks for a seat without storing it; the
 * seats shown come from the snapshots. The entries_ vector and the rows of each slot's list share
 * one order, so an index into one serves for the other.
 */
#include "editor/ui/lobby_panel.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/ui/select_players_dialog.h"

namespace {

// Enough notices to scroll back through a long evening.
constexpr int kMostNotices = 200;

// A player dragged from the machines' list onto a slot: its machine and
// local slot, as "machine localSlot".
constexpr const char* kPlayerMime = "application/x-krombit-lobby-player";
// Both roles are set on column 0 of player rows only, and mimeData reads them back when a drag
// begins.
constexpr int kMachineRole = Qt::UserRole;
constexpr int kLocalSlotRole = Qt::UserRole + 1;

// The machines' list, whose players can be dragged onto the slots.
class cPlayerList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {kPlayerMime}; }
    // A null result means no drag starts, which is what a machine's row gets, having no parent.
    // The data returned belongs to the caller.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        if (items.size() != 1 || !items.front()->parent()) return nullptr;
        const QTreeWidgetItem& player = *items.front();
        auto* data = new QMimeData;
        // Local slot 3 of machine 2 travels as "2 3", which DroppedPlayer splits at the space
        // again.
        data->setData(kPlayerMime, QString("%1 %2")
                                       .arg(player.data(0, kMachineRole).toInt())
                                       .arg(player.data(0, kLocalSlotRole).toInt())
                                       .toLatin1());
        return data;
    }
};

// The player a drop brings, or false.
bool DroppedPlayer(const QMimeData* data, int& machine, int& localSlot) {
    // Another format, a count of parts other than two or a part that is no number gives false. The
    // two outputs may have been written by then, so they count only when the result is true.
    if (!data || !data->hasFormat(kPlayerMime)) return false;
    const QList<QByteArray> numbers = data->data(kPlayerMime).split(' ');
    if (numbers.size() != 2) return false;
    bool machineRead = false, slotRead = false;
    machine = numbers[0].toInt(&machineRead);
    localSlot = numbers[1].toInt(&slotRead);
    return machineRead && slotRead;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Who a machine brings, each with the controller it plays with there. A
// client knows only its own machine's participants; the others are known
// by their seats.
std::vector<std::pair<QString, int>> PlayersOf(const cLobbyMachine& machine, const cLobbyState& lobby) {
    // The number in each pair is the local slot, from which the caller takes the controller's name
    // and what a drag carries.
    std::vector<std::pair<QString, int>> players;
    for (const cLobbyParticipant& p : machine.participants) {
        // Seated, a player goes by the name the host gave it there (the
        // second of two called the same has a number).
        std::string name = p.name;
        for (const cLobbySeat& seat : lobby.seats)
            if (seat.machine == machine.number && seat.localSlot == p.localSlot) name = seat.name;
        players.emplace_back(Text(name), p.localSlot);
    }
    // This holds for a machine whose participants are not listed. One that has no seat either
    // gives an empty list, and its row stands alone.
    if (machine.participants.empty())
        for (const cLobbySeat& seat : lobby.seats)
            if (seat.machine == machine.number) players.emplace_back(Text(seat.name), seat.localSlot);
    return players;
}

}  // namespace

QString LobbyMachineName(int number) { return number == 0 ? QString("Host") : QString("Machine %1").arg(number); }

QString LobbySeatText(const QString& name, int localSlot, int machine) {
    // All three texts are put in by one call, so a player's name that contains "%2" is shown as it
    // is and not filled in again.
    return QString("%1 (%2 at %3)").arg(name, ControllerName(localSlot), LobbyMachineName(machine));
}

// The seats flag decides which slot widgets exist: combo boxes in choices_ or labels in labels_.
// The other array keeps its null pointers, so SlotChoice may be called only on a panel made with
// seats true, and SlotLabel only on one made with false.
CLobbyPanel::CLobbyPanel(bool seats, QWidget* parent) : QWidget(parent), seats_(seats) {
    level_ = new QLabel(this);
    level_->setObjectName("lobbyLevel");
    delay_ = new QLabel(this);
    delay_->setObjectName("lobbyDelay");
    delay_->setToolTip("Each machine's inputs are played this many steps after they are given, so that they "
                       "reach every machine in time; the longest round trip to the host decides it");
    auto* facts = new QFormLayout;
    facts->addRow("Level:", level_);
    facts->addRow("Delay, round trip:", delay_);

    auto* machinesBox = new QGroupBox("Machines", this);
    machines_ = new cPlayerList(machinesBox);
    machines_->setObjectName("lobbyMachines");
    // Each machine a row with its round trip, its players under it.
    machines_->setHeaderLabels({"Machine and players", "Controller", "Round trip"});
    // Without branch marks and with expanding switched off, a machine's players cannot be folded
    // away by hand.
    machines_->setRootIsDecorated(false);
    machines_->setItemsExpandable(false);
    machines_->setFocusPolicy(Qt::NoFocus);
    if (seats) {
        machines_->setSelectionMode(QAbstractItemView::SingleSelection);
        machines_->setDragEnabled(true);
        // The list gives players but takes none: a drop is meant for the slots alone.
        machines_->setDragDropMode(QAbstractItemView::DragOnly);
        machines_->setToolTip("Drag a player onto a slot to seat them there");
    } else {
        machines_->setSelectionMode(QAbstractItemView::NoSelection);
    }
    machines_->header()->setStretchLastSection(false);
    machines_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    machines_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    machines_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    machines_->setMinimumWidth(machines_->fontMetrics().averageCharWidth() * 60);
    machines_->setMinimumHeight(machines_->fontMetrics().height() * 10);
    machines_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    (new QVBoxLayout(machinesBox))->addWidget(machines_);

    auto* playersBox = new QGroupBox(seats ? "Players (choose who plays in each slot)" : "Players", this);
    auto* grid = new QGridLayout(playersBox);
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        auto* label = new QLabel(QString("Player %1:").arg(slot + 1), playersBox);
        grid->addWidget(label, slot, 0);
        const size_t i = static_cast<size_t>(slot);
        if (seats) {
            choices_[i] = new QComboBox(playersBox);
            choices_[i]->setObjectName(QString("slot%1").arg(slot + 1));
            choices_[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            choices_[i]->setMinimumContentsLength(24);
            label->setBuddy(choices_[i]);
            // Drag events reach the box only if it accepts drops. It knows nothing of the player
            // format itself, so the panel's eventFilter answers for it.
            choices_[i]->setAcceptDrops(true);
            choices_[i]->installEventFilter(this);
            grid->addWidget(choices_[i], slot, 1);
            // The activated signal comes from the person's pick and not from setCurrentIndex, so
            // showing a lobby does not ask for seats. Row 0 is "nobody" and sends machine -1 and
            // local slot -1.
            connect(choices_[i], &QComboBox::activated, this, [this, slot](int index) {
                if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
                const cEntry& entry = entries_[static_cast<size_t>(index)];
                emit seatChosen(slot, entry.machine, entry.localSlot);
            });
        } else {
            labels_[i] = new QLabel(playersBox);
            labels_[i]->setObjectName(QString("slot%1").arg(slot + 1));
            labels_[i]->setMinimumWidth(labels_[i]->fontMetrics().averageCharWidth() * 30);
            grid->addWidget(labels_[i], slot, 1);
        }
    }
    grid->setColumnStretch(1, 1);
    // The empty row below the last slot takes the spare height, which keeps the slots together at
    // the top.
    grid->setRowStretch(kMostParticipants, 1);

    auto* noticesBox = new QGroupBox("What happened", this);
    notices_ = new QListWidget(noticesBox);
    notices_->setObjectName("lobbyNotices");
    notices_->setFocusPolicy(Qt::NoFocus);
    notices_->setSelectionMode(QAbstractItemView::NoSelection);
    notices_->setMinimumHeight(notices_->fontMetrics().height() * 4);
    notices_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    (new QVBoxLayout(noticesBox))->addWidget(notices_);

    auto* left = new QVBoxLayout;
    left->addWidget(machinesBox, 3);
    left->addWidget(noticesBox, 2);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(playersBox);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(facts);
    layout->addLayout(middle, 1);
}

void CLobbyPanel::Show(const cLobbyState& lobby) {
    // The flag is needed because a first lobby may equal the default-made shown_; without it that
    // lobby would leave the labels blank.
    if (shownOnce_ && lobby == shown_) return;
    level_->setText(lobby.levelName.empty() ? QString("(not known yet)") : Text(lobby.levelName));
    delay_->setText(Text(DelayText(lobby.inputDelay, lobby.roundTripMs)));
    ShowMachines(lobby);
    ShowSeats(lobby);
    shown_ = lobby;
    shownOnce_ = true;
}

// Makes the wanted rows first and compares them with those in the tree, so that the tree is
// cleared only when a name, a controller or the order differs.
void CLobbyPanel::ShowMachines(const cLobbyState& lobby) {
    // The rows as they are to stand: each machine, then its players.
    struct cRow {
        QString name, controller, trip;
        // The machine number doubles as the mark of the row's kind: 0 or more is a player's row,
        // even on the host, whose number is 0.
        int machine = -1, localSlot = -1;  // a player's, or -1 for a machine
    };
    std::vector<cRow> rows;
    for (const cLobbyMachine& machine : lobby.machines) {
        QString name = LobbyMachineName(machine.number);
        if (machine.you) name += " (this machine)";
        // Round trips are measured to the host, so the host's own row has none to show.
        const QString trip = machine.number == 0 ? QString("-") : QString("%1 ms").arg(machine.roundTripMs);
        rows.push_back({name, machine.watcher ? QString("watches") : QString(), trip});
        for (const auto& [player, controller] : PlayersOf(machine, lobby))
            rows.push_back({player, ControllerName(controller), {}, machine.number, controller});
    }
    // The same machines and players: only the round trips change, and the
    // list stays where it was scrolled and what is being dragged from it.
    std::vector<QTreeWidgetItem*> shown;
    // The tree is flattened in the order of rows, each machine followed by its children, so that
    // equal indices can be compared.
    for (int i = 0; i < machines_->topLevelItemCount(); ++i) {
        shown.push_back(machines_->topLevelItem(i));
        for (int j = 0; j < machines_->topLevelItem(i)->childCount(); ++j)
            shown.push_back(machines_->topLevelItem(i)->child(j));
    }
    bool same = shown.size() == rows.size();
    // The sizes must match before any index is used. The parent test tells a player's row from a
    // machine's row with the same texts. Round trips are left out on purpose: a change from 40 ms
    // to 55 ms must not count as a difference.
    for (size_t i = 0; same && i < rows.size(); ++i)
        same = shown[i]->text(0) == rows[i].name && shown[i]->text(1) == rows[i].controller &&
               (shown[i]->parent() != nullptr) == (rows[i].machine >= 0);
    if (same) {
        for (size_t i = 0; i < rows.size(); ++i) shown[i]->setText(2, rows[i].trip);
        return;
    }
    // Clearing deletes the old items, so the pointers in shown must not be used from here on.
    machines_->clear();
    QTreeWidgetItem* machineRow = nullptr;
    for (const cRow& row : rows) {
        // A machine's row comes before its players in rows, so machineRow is set by the time the
        // first player is hung under it.
        if (row.machine < 0) {
            machineRow = new QTreeWidgetItem(machines_, {row.name, row.controller, row.trip});
            machineRow->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            // Enabled but neither selectable nor draggable: a machine as a whole cannot be seated.
            machineRow->setFlags(Qt::ItemIsEnabled);
            QFont bold = machineRow->font(0);
            bold.setBold(true);
            machineRow->setFont(0, bold);
            machineRow->setExpanded(true);
            continue;
        }
        auto* player = new QTreeWidgetItem(machineRow, {row.name, row.controller});
        player->setData(0, kMachineRole, row.machine);
        player->setData(0, kLocalSlotRole, row.localSlot);
        // Only the host's panel lets a player be selected and dragged; on a client the row is
        // merely enabled.
        player->setFlags(Qt::ItemIsEnabled | (seats_ ? Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags));
    }
    machines_->expandAll();
}

// Takes over the drag events of the slots' combo boxes. Other events, and drags that carry no
// player, go on to the usual handling.
bool CLobbyPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    // The slot is found by comparing pointers, and it stays -1 for an object that is none of the
    // combo boxes.
    int slot = -1;
    for (int i = 0; i < kMostParticipants; ++i)
        if (watched == choices_[static_cast<size_t>(i)]) slot = i;
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    int machine = -1, localSlot = -1;
    if (slot < 0 || !DroppedPlayer(drop->mimeData(), machine, localSlot)) return QWidget::eventFilter(watched, event);
    drop->acceptProposedAction();
    // Entering and moving only accept, which keeps the drop possible; the seat is asked for once,
    // at the drop itself. Returning true afterwards keeps the event from the combo box.
    if (type == QEvent::Drop) emit seatChosen(slot, machine, localSlot);
    return true;
}

void CLobbyPanel::ShowSeats(const cLobbyState& lobby) {
    if (!seats_) {
        // Each text is compared before it is replaced, since the dialog need only be measured
        // again when one of them differs.
        bool changed = false;
        for (int slot = 0; slot < kMostParticipants; ++slot) {
            const cLobbySeat& seat = lobby.seats[static_cast<size_t>(slot)];
            QLabel& label = SlotLabel(slot);
            const QString text = seat.machine < 0 ? QString("nobody")
                                                  : LobbySeatText(Text(seat.name), seat.localSlot, seat.machine);
            changed = changed || text != label.text();
            label.setText(text);
            label.setEnabled(seat.machine >= 0);
        }
        if (changed) GrowToShowSeats();
        return;
    }
    // With local slots 0 and 1 on machine 0 and local slot 0 on machine 2, the entries are
    // "nobody", (0, 0), (0, 1) and (2, 0). A seat held by machine 2, local slot 0 then selects
    // index 3 below.
    std::vector<cEntry> entries{{"nobody", -1, -1}};
    for (const cLobbyMachine& machine : lobby.machines)
        for (const cLobbyParticipant& p : machine.participants)
            entries.push_back({LobbySeatText(Text(p.name), p.localSlot, machine.number), machine.number, p.localSlot});
    // The comparison has to come before the move, which replaces the old entries. It covers the
    // texts too, so a changed name also refills the lists.
    const bool rebuild = entries != entries_;
    entries_ = std::move(entries);
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        QComboBox& choice = SlotChoice(slot);
        const cLobbySeat& seat = lobby.seats[static_cast<size_t>(slot)];
        // Index 0 stands for an empty seat, and also for one whose machine and local slot match no
        // entry.
        int current = 0;
        for (size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i].machine == seat.machine && entries_[i].localSlot == seat.localSlot)
                current = static_cast<int>(i);
        // Clearing, filling and selecting here are not the person's doing, so the box sends no
        // signals while they go on.
        const QSignalBlocker quiet(choice);
        if (rebuild) {
            choice.clear();
            for (const cEntry& entry : entries_) choice.addItem(entry.text);
        }
        // Set even when the list was kept, because a seat can change hands while the same people
        // are in the lobby.
        choice.setCurrentIndex(current);
    }
    if (rebuild) GrowToShowSeats();
}

void CLobbyPanel::GrowToShowSeats() {
    // The dialog took the size of its page before anybody was seated; when
    // the seats' texts change it grows to show them whole, and it never
    // shrinks under the pointer.
    QWidget* dialog = window();
    // Before the dialog is shown there is nothing to correct, as its first size is still to come.
    if (!dialog || !dialog->isVisible()) return;
    const int wanted = dialog->sizeHint().width();
    // Only the width grows: a dialog 700 wide that wants 760 becomes 760, while one 900 wide
    // stays, and the height is kept in both cases.
    if (dialog->width() < wanted) dialog->resize(wanted, dialog->height());
}

void CLobbyPanel::AddNotice(const QString& text) {
    // The 201st notice pushes out the oldest, at row 0. The list gives up an item taken from it,
    // so it has to be deleted here.
    notices_->addItem(text);
    while (notices_->count() > kMostNotices) delete notices_->takeItem(0);
    notices_->scrollToBottom();
}
