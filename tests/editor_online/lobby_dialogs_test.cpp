// The host's dialog and the join dialog talking to each other over
// 127.0.0.1: the join code copied and pasted, the client in the host's
// lobby, the seats the host chooses on both, Start only when it can, and
// the words a refused machine is told.

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "editor/ui/host_game_dialog.h"
#include "editor/ui/join_game_dialog.h"
#include "editor/ui/lobby_panel.h"
#include "platform/net/discovery.h"
#include "tests/editor_online/lobby_fixture.h"

namespace {

std::vector<cHostLevel> CastleOnly(const std::string& path) { return {{"castle", path}}; }

// A click and then the second click that makes it a double-click, as the
// mouse gives them.
void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

bool InLobby(CJoinGame& join) { return join.Session() && join.Session()->Phase() == eSessionPhase::Lobby; }

// Each machine and then its players, as "name|controller".
std::vector<std::string> Rows(QTreeWidget& machines) {
    std::vector<std::string> rows;
    for (int i = 0; i < machines.topLevelItemCount(); ++i) {
        QTreeWidgetItem* machine = machines.topLevelItem(i);
        rows.push_back((machine->text(0) + "|" + machine->text(1)).toStdString());
        for (int j = 0; j < machine->childCount(); ++j)
            rows.push_back((machine->child(j)->text(0) + "|" + machine->child(j)->text(1)).toStdString());
    }
    return rows;
}

std::vector<std::string> Notices(CLobbyPanel& lobby) {
    std::vector<std::string> texts;
    for (int i = 0; i < lobby.Notices().count(); ++i) texts.push_back(lobby.Notices().item(i)->text().toStdString());
    return texts;
}

class LobbyDialogsTest : public LobbyTest {
protected:
    // The host's dialog on the screen, its level hosted.
    static void Hosting(CHostGame& host) {
        Show(host);
        Click(&host.HostButton());
        ASSERT_NE(host.Session(), nullptr) << host.ErrorLabel().text().toStdString();
    }
    // The host's dialog hosting the castle, the join code copied; then the
    // join dialog in its lobby by the code pasted.
    void HostAndJoin(CHostGame& host, CJoinGame& join) {
        ASSERT_NO_FATAL_FAILURE(Hosting(host));
        Click(&host.CopyButton());
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), host.Session()->JoinCode());
        Show(join);
        Click(&join.PasteButton());
        Click(&join.JoinButton());
        // The host has not answered yet: it polls on its own timer.
        EXPECT_EQ(Text(join.ProgressLabel()), "Connecting to 127.0.0.1:" + std::to_string(host.Session()->Port()) + "...");
        EXPECT_FALSE(join.JoinButton().isEnabled());
        ASSERT_TRUE(Becomes([&] { return InLobby(join) && host.Lobby().Machines().topLevelItemCount() == 2; }))
            << join.ProgressLabel().text().toStdString() << join.EndLabel().text().toStdString();
    }
};

TEST_F(LobbyDialogsTest, TheClientArrivesInTheHostsLobbyAndBothShowTheSeatsTheHostChooses) {
    CHostGame host(nullptr, CastleOnly(levelPath), 0);
    CJoinGame join(nullptr);
    HostAndJoin(host, join);
    EXPECT_EQ(join.CodeField().text(), QApplication::clipboard()->text());

    // The host's lobby: both machines, the newcomer told, each seated.
    QTreeWidget& machines = host.Lobby().Machines();
    EXPECT_EQ(Rows(machines), (std::vector<std::string>{"Host (this machine)|", "Tavik|Keyboard 1", "Machine 1|",
                                                         "Sorla|Mouse", "Mirel|Joystick 2"}));
    EXPECT_NE(machines.topLevelItem(1)->text(2).toStdString().find(" ms"), std::string::npos);
    EXPECT_EQ(Notices(host.Lobby()), std::vector<std::string>{"Sorla, Mirel joined"});
    EXPECT_EQ(host.Lobby().LevelLabel().text().toStdString(), "castle");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(0)), "Tavik (Keyboard 1 at Host)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(1)), "Sorla (Mouse at Machine 1)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(2)), "Mirel (Joystick 2 at Machine 1)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(3)), "nobody");
    ASSERT_EQ(host.Lobby().SlotChoice(0).count(), 4);  // nobody and the three

    // The client's lobby, as the host keeps it.
    ASSERT_TRUE(Becomes([&] { return Text(join.Lobby().SlotLabel(2)) == "Mirel (Joystick 2 at Machine 1)"; }));
    EXPECT_EQ(Text(join.Lobby().SlotLabel(0)), "Tavik (Keyboard 1 at Host)");
    EXPECT_EQ(Text(join.Lobby().SlotLabel(3)), "nobody");
    EXPECT_EQ(Rows(join.Lobby().Machines()), (std::vector<std::string>{"Host|", "Tavik|Keyboard 1",
                                                                        "Machine 1 (this machine)|", "Sorla|Mouse",
                                                                        "Mirel|Joystick 2"}));
    EXPECT_EQ(join.Lobby().LevelLabel().text().toStdString(), "castle");
    EXPECT_EQ(Text(join.LobbyStatus()), "Waiting for the host to start");
    EXPECT_EQ(Text(join.Lobby().DelayLabel()).rfind("delay ", 0), 0u) << Text(join.Lobby().DelayLabel());

    // Down twice in the first slot: Sorla sits there, then Mirel; whoever
    // sat there takes the old seat of who came.
    host.Lobby().SlotChoice(0).setFocus();
    Press(host.Lobby().SlotChoice(0), Qt::Key_Down);
    Press(host.Lobby().SlotChoice(0), Qt::Key_Down);
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(0)), "Mirel (Joystick 2 at Machine 1)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(1)), "Tavik (Keyboard 1 at Host)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(2)), "Sorla (Mouse at Machine 1)");
    ASSERT_TRUE(Becomes([&] { return Text(join.Lobby().SlotLabel(0)) == "Mirel (Joystick 2 at Machine 1)"; }));
    EXPECT_EQ(Text(join.Lobby().SlotLabel(1)), "Tavik (Keyboard 1 at Host)");
    EXPECT_EQ(Text(join.Lobby().SlotLabel(2)), "Sorla (Mouse at Machine 1)");

    // Sorla dragged from the machines' list onto the fourth slot, which
    // was empty: Sorla's old seat empties.
    QAbstractItemModel& list = *machines.model();
    const QModelIndex sorla = list.index(0, 0, list.index(1, 0));
    ASSERT_EQ(list.data(sorla).toString().toStdString(), "Sorla");
    std::unique_ptr<QMimeData> dragged(list.mimeData({sorla}));
    ASSERT_NE(dragged, nullptr);
    QComboBox& fourth = host.Lobby().SlotChoice(3);
    const QPoint middle = fourth.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&fourth, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&fourth, &drop);
    EXPECT_EQ(Chosen(fourth), "Sorla (Mouse at Machine 1)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(2)), "nobody");
    ASSERT_TRUE(Becomes([&] { return Text(join.Lobby().SlotLabel(3)) == "Sorla (Mouse at Machine 1)"; }));
    EXPECT_EQ(Text(join.Lobby().SlotLabel(2)), "nobody");
    // A drop of anything else is none of the slot's business.
    QMimeData text;
    text.setText("Sorla");
    QDragEnterEvent other(middle, Qt::CopyAction, &text, Qt::LeftButton, {});
    other.ignore();
    QApplication::sendEvent(&fourth, &other);
    EXPECT_FALSE(other.isAccepted());

    // The client leaves: the host is told, and its lobby has one machine.
    join.reject();
    ASSERT_TRUE(Becomes([&] { return machines.topLevelItemCount() == 1; }));
    EXPECT_EQ(Notices(host.Lobby()).back(), "Sorla, Mirel left");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(0)), "nobody");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(1)), "Tavik (Keyboard 1 at Host)");
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(3)), "nobody");
}

TEST_F(LobbyDialogsTest, StartIsThereOnlyWhenTheGameCanBeginAndBeginsItOnBothMachines) {
    CHostGame host(nullptr, CastleOnly(levelPath), 0);
    CJoinGame join(nullptr);
    HostAndJoin(host, join);
    // Once the round trips are measured.
    ASSERT_TRUE(Becomes([&] { return host.StartButton().isEnabled(); })) << Text(host.StatusLabel());
    EXPECT_EQ(Text(host.StatusLabel()), "Waiting for players: 2 machines are in");

    // Nobody seated: no start, and the tool tip says why.
    for (int slot = 0; slot < 3; ++slot) {
        host.Lobby().SlotChoice(slot).setFocus();
        Press(host.Lobby().SlotChoice(slot), Qt::Key_Home);
    }
    EXPECT_FALSE(host.StartButton().isEnabled());
    EXPECT_EQ(host.StartButton().toolTip().toStdString(), "Nobody is seated to play.");
    EXPECT_EQ(Text(host.StatusLabel()), "Waiting for players: 2 machines are in. Nobody is seated to play.");
    ASSERT_TRUE(Becomes([&] { return Text(join.Lobby().SlotLabel(0)) == "nobody"; }));

    // Sorla alone plays.
    host.Lobby().SlotChoice(4).setFocus();
    Press(host.Lobby().SlotChoice(4), Qt::Key_End);
    Press(host.Lobby().SlotChoice(4), Qt::Key_Up);
    EXPECT_EQ(Chosen(host.Lobby().SlotChoice(4)), "Sorla (Mouse at Machine 1)");
    ASSERT_TRUE(host.StartButton().isEnabled());
    Click(&host.StartButton());
    EXPECT_EQ(host.result(), QDialog::Accepted);
    EXPECT_FALSE(host.isVisible());
    ASSERT_TRUE(Becomes([&] { return !join.isVisible(); }));
    EXPECT_EQ(join.result(), QDialog::Accepted);

    std::unique_ptr<cOnlineSession> hosting = host.TakeSession();
    std::unique_ptr<cOnlineSession> joined = join.TakeSession();
    ASSERT_TRUE(hosting && joined);
    EXPECT_EQ(hosting->Phase(), eSessionPhase::Playing);
    EXPECT_EQ(joined->Phase(), eSessionPhase::Playing);
    ASSERT_EQ(joined->Setup().participants.size(), 1u);
    EXPECT_EQ(joined->Setup().participants[0].slot, 4);
    EXPECT_EQ(joined->Setup().participants[0].name, "Sorla");
    EXPECT_EQ(joined->LocalSlots()[4], 3);
    EXPECT_EQ(joined->LevelName(), "castle");
}

TEST_F(LobbyDialogsTest, ClosingTheHostsDialogEndsTheGameForTheClient) {
    CHostGame host(nullptr, CastleOnly(levelPath), 0);
    CJoinGame join(nullptr);
    HostAndJoin(host, join);
    host.reject();
    EXPECT_EQ(host.Session(), nullptr);
    ASSERT_TRUE(Becomes([&] { return join.EndLabel().isVisible(); }));
    EXPECT_EQ(Text(join.EndLabel()), "The host ended the game.");
    EXPECT_TRUE(join.JoinButton().isEnabled());
    EXPECT_TRUE(join.CodeField().isEnabled());
}

// Each refusal on the join dialog's first page, in the session's words, and
// the fields free again for another try.
TEST_F(LobbyDialogsTest, ARefusedJoinSaysWhyOnTheFirstPage) {
    CHostGame host(nullptr, CastleOnly(levelPath), 0);
    ASSERT_NO_FATAL_FAILURE(Hosting(host));
    const std::string code = host.Session()->JoinCode();
    const std::string address = "127.0.0.1:" + std::to_string(host.Session()->Port());
    // Another session's code: the same address, another key.
    CHostGame other(nullptr, CastleOnly(levelPath), 0);
    ASSERT_NO_FATAL_FAILURE(Hosting(other));
    const std::string otherCode = other.Session()->JoinCode();
    other.reject();

    const struct {
        const char* what;
        std::string code, address, version;
        std::string said;
    } cases[] = {
        {"a wrong code", otherCode, address, "1.0", "Wrong join code"},
        {"another version", code, "", "2.5",
         "The host runs version 1.0 of Krombit Quorvane; this machine runs version 2.5."},
        {"no code at all", "", "", "1.0", "Paste the host's join code first."},
        {"an address without a code", "", address, "1.0", "Joining by address needs the join code too"},
        {"a mistyped code", code.substr(0, code.size() - 3), "", "1.0", "The join code is mistyped or incomplete"},
        {"a code with a letter no code has", "U" + code, address, "1.0",
         "A join code holds only letters, digits and dashes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        joinVersion = c.version;
        CJoinGame join(nullptr);
        Show(join);
        join.CodeField().setFocus();
        TypeText(&join.CodeField(), QString::fromStdString(c.code));
        join.AddressField().setText(QString::fromStdString(c.address));
        Press(join.CodeField(), Qt::Key_Return);  // the default button: Join
        ASSERT_TRUE(Becomes([&] { return join.EndLabel().isVisible(); })) << Text(join.ProgressLabel());
        EXPECT_EQ(Text(join.EndLabel()), c.said);
        EXPECT_EQ(join.Session(), nullptr);
        EXPECT_TRUE(join.JoinButton().isEnabled());
    }
    // Nobody of them got into the lobby.
    EXPECT_EQ(host.Lobby().Machines().topLevelItemCount(), 1);
}

TEST_F(LobbyDialogsTest, AGameFoundOnTheLocalNetworkIsJoinedByDoubleClickWithItsCode) {
    CHostGame host(nullptr, CastleOnly(levelPath), 0);
    ASSERT_NO_FATAL_FAILURE(Hosting(host));
    // The host's game as a LAN host announces it, on 127.0.0.1.
    platform::net::DiscoveryResponder responder;
    ASSERT_EQ(responder.Open(platform::net::Address::Loopback(0)), "");
    responder.Announce({"Tavik", 1, 8, false, host.Session()->Port()});
    lanTargets = {*responder.LocalAddress()};
    uint32_t now = 0;
    auto answering = [&](const std::function<bool()>& done) {
        return Becomes([&] {
            responder.Poll(now += 10);
            return done();
        });
    };

    // The dialog searches as it opens, and again on Refresh.
    CJoinGame join(nullptr);
    Show(join);
    ASSERT_TRUE(answering([&] { return join.RefreshButton().isEnabled(); }));
    EXPECT_EQ(join.LanGames().topLevelItemCount(), 1);
    Click(&join.RefreshButton());
    EXPECT_FALSE(join.RefreshButton().isEnabled());
    EXPECT_EQ(Text(join.LanStatus()), "Searching...");
    ASSERT_TRUE(answering([&] { return join.RefreshButton().isEnabled(); }));
    ASSERT_EQ(join.LanGames().topLevelItemCount(), 1);
    QTreeWidgetItem* game = join.LanGames().topLevelItem(0);
    const std::string address = "127.0.0.1:" + std::to_string(host.Session()->Port());
    EXPECT_EQ(game->text(0).toStdString(), "Tavik");
    EXPECT_EQ(game->text(1).toStdString(), "1 of 8");
    EXPECT_EQ(game->text(2).toStdString(), address);
    EXPECT_EQ(Text(join.LanStatus()), "1 game found.");

    // Without the code it cannot be joined: the dialog says so.
    QWidget* rows = join.LanGames().viewport();
    const QPoint at = join.LanGames().visualItemRect(game).center();
    DoubleClick(rows, at);
    EXPECT_EQ(Text(join.EndLabel()), "Paste the host's join code too: every game is joined with its code.");
    EXPECT_EQ(join.AddressField().text().toStdString(), address);
    EXPECT_EQ(join.Session(), nullptr);

    join.CodeField().setText(QString::fromStdString(host.Session()->JoinCode()));
    DoubleClick(rows, at);
    ASSERT_TRUE(Becomes([&] { return InLobby(join); })) << Text(join.EndLabel());
    EXPECT_EQ(host.Lobby().Machines().topLevelItemCount(), 2);
}

TEST_F(LobbyDialogsTest, AWatcherBringsNobodyAndTheHostListsItSo) {
    CHostGame host(nullptr, CastleOnly(levelPath), 0);
    ASSERT_NO_FATAL_FAILURE(Hosting(host));
    CJoinGame join(nullptr);
    Show(join);
    join.CodeField().setText(QString::fromStdString(host.Session()->JoinCode()));
    QTest::mouseClick(&join.WatcherChoice(), Qt::LeftButton);
    Click(&join.JoinButton());
    ASSERT_TRUE(Becomes([&] { return InLobby(join) && host.Lobby().Machines().topLevelItemCount() == 2; }));
    EXPECT_EQ(host.Lobby().Machines().topLevelItem(1)->text(1).toStdString(), "watches");
    EXPECT_EQ(host.Lobby().SlotChoice(0).count(), 2);  // nobody and Tavik
    EXPECT_EQ(Text(join.LobbyStatus()), "Waiting for the game to start");
}

TEST_F(LobbyDialogsTest, ALevelThatCannotBeHostedIsSaidAndTheDialogStaysToPickAnother) {
    const std::string missing = (data / "gone.kql").string();
    CHostGame host(nullptr, {{"gone", missing}, {"castle", levelPath}}, 0);
    Show(host);
    Click(&host.HostButton());
    EXPECT_EQ(host.Session(), nullptr);
    EXPECT_TRUE(host.ErrorLabel().isVisible());
    EXPECT_EQ(Text(host.ErrorLabel()), "Unable to load level " + missing + ": No such file or directory");
    host.LevelList().setFocus();
    Press(host.LevelList(), Qt::Key_Down);
    EXPECT_EQ(host.LevelList().currentText().toStdString(), "castle");
    Press(host.LevelList(), Qt::Key_Return);  // the default button: Host
    ASSERT_NE(host.Session(), nullptr);
    EXPECT_FALSE(host.ErrorLabel().isVisible());
    EXPECT_TRUE(host.CodeLabel().isVisible());
    // The code is shown on lines of six groups; read back it is the code.
    const std::string shown = Text(host.CodeLabel());
    std::string joined;
    for (char c : shown)
        if (c != '\n') joined += c;
    EXPECT_EQ(joined, host.Session()->JoinCode());
    EXPECT_EQ(host.PortField().value(), kOnlineDefaultPort);
}

}  // namespace
