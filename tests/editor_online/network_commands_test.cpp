// The editor's way into network games: the Play menu's commands and the
// Quick Start's buttons open the dialogs, the host's list offers the level
// being edited, and a game joined plays in full screen and gives the editor
// its level back, with how the game ended said in a box.

#include <QLineEdit>

#include "editor/ui/host_game_dialog.h"
#include "editor/ui/join_game_dialog.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/quick_start.h"
#include "services/play_state.h"
#include "tests/editor_online/lobby_fixture.h"

namespace {

using NetworkCommandsTest = LobbyTest;

TEST_F(NetworkCommandsTest, TheQuickStartsButtonsOpenTheDialogsAndTheMenuComesBackAfterEach) {
    StartEditor("own.kql");
    Frame().PostQuickStart();
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) {
        auto& quickStart = static_cast<CQuickStart&>(dialog);
        quickStart.LevelList().setCurrentText("castle");
        quickStart.HostGameButton().click();
    }));
    // The host's list offers the level being edited first, and selects the
    // Quick Start's choice.
    std::string offered, chosen;
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& dialog) {
        auto* host = qobject_cast<CHostGame*>(&dialog);
        ASSERT_NE(host, nullptr);
        offered = host->LevelList().itemText(0).toStdString();
        chosen = host->LevelList().currentText().toStdString();
        host->reject();
    }));
    EXPECT_EQ(offered, "This level, as edited (own)");
    EXPECT_EQ(chosen, "castle");
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) {
        auto* quickStart = qobject_cast<CQuickStart*>(&dialog);
        ASSERT_NE(quickStart, nullptr);
        EXPECT_EQ(quickStart->LevelList().currentText(), "castle");
        quickStart->JoinGameButton().click();
    }));
    bool joinOpened = false;
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& dialog) {
        joinOpened = qobject_cast<CJoinGame*>(&dialog) != nullptr;
        static_cast<QDialog&>(dialog).reject();
    }));
    EXPECT_TRUE(joinOpened);
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) {
        auto* quickStart = qobject_cast<CQuickStart*>(&dialog);
        ASSERT_NE(quickStart, nullptr);
        quickStart->GoToEditorButton().click();
    }));
    EXPECT_EQ(LevelText(), kOwnLevel);
}

// Play > Host Network Game... hosts the level as it stands in the editor,
// changes not saved included, under its own name.
TEST_F(NetworkCommandsTest, ThePlayMenuHostsTheLevelBeingEdited) {
    StartEditor("own.kql");
    Frame().Document().SetModifiedFlag(true);
    std::string hosted, level;
    ModalWatcher watcher([&](QDialog& dialog) {
        auto* host = qobject_cast<CHostGame*>(&dialog);
        ASSERT_NE(host, nullptr);
        Click(&host->HostButton());
        ASSERT_NE(host->Session(), nullptr) << host->ErrorLabel().text().toStdString();
        hosted = host->Session()->LevelName();
        level = host->Session()->Lobby().levelName;
    });
    Frame().Action(eEditorCommand::HostGame).trigger();
    EXPECT_EQ(watcher.titles, std::vector<std::string>{"Host Network Game"});
    EXPECT_EQ(hosted, "own");
    EXPECT_EQ(level, "own");
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_TRUE(Frame().Document().IsModified());
}

// The editor joins a game that a host of the test's own begins; the game
// plays in full screen until the host ends it, and the editor has its
// level back and says why the game ended.
TEST_F(NetworkCommandsTest, AGameJoinedPlaysFullScreenUntilTheHostEndsItAndTheLevelComesBack) {
    StartEditor("own.kql");
    Frame().View().ScrollTo(0, 1000);
    Frame().Document().SetModifiedFlag(true);
    hostPlayers = {};  // the host only serves: the players are the editor's
    joinPlayers = {Keys(0, "Sorla")};
    cHostOptions options;
    options.levelPath = levelPath;
    std::string error;
    std::unique_ptr<cOnlineSession> host = gOnlineMakers.host(options, error);
    ASSERT_NE(host, nullptr) << error;

    bool fullScreen = false;
    int32_t playedSteps = 0;
    PlayFrames(2000, [&](int frame) {
        host->Poll(0);
        // The host brings nobody, but gives its own empty records.
        while (host->Phase() == eSessionPhase::Playing &&
               host->NextScheduled() <= host->ConfirmedThrough() + host->InputDelay() + 1)
            host->Schedule(host->NextScheduled(), cInputRecord{});
        if (frame == 1) fullScreen = display.IsFullScreen();
        if (host->ConfirmedThrough() >= 60 && playedSteps == 0) {
            playedSteps = host->ConfirmedThrough();
            host->Leave();  // the host's Escape: the game ends for all
        }
    });
    ModalWatcher watcher([&](QDialog& dialog) {
        auto* join = qobject_cast<CJoinGame*>(&dialog);
        ASSERT_NE(join, nullptr);
        join->CodeField().setText(QString::fromStdString(host->JoinCode()));
        Click(&join->JoinButton());
        ASSERT_TRUE(Becomes([&] {
            host->Poll(0);
            return host->CanStart(nullptr) && host->Lobby().SeatedCount() == 1;
        }));
        ASSERT_TRUE(host->Start());
        ASSERT_TRUE(Becomes([&] {
            host->Poll(0);
            return !join->isVisible();
        }));
    });
    Frame().Action(eEditorCommand::JoinGame).trigger();
    EXPECT_EQ(watcher.titles, std::vector<std::string>{"Join Network Game"});
    EXPECT_TRUE(fullScreen);
    EXPECT_GE(playedSteps, 60);
    ASSERT_FALSE(machine.messages.entries.empty());
    EXPECT_EQ(machine.messages.entries.back().text, "The host ended the game.");
    EXPECT_EQ(machine.messages.entries.back().kind, platform::MessageLog::Entry::Kind::Information);
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_TRUE(Frame().Document().IsModified());
    EXPECT_EQ(gPlay.windowed, 1);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 1000);
    EXPECT_FALSE(Frame().IsPlaying());
    host.reset();
}

}  // namespace
