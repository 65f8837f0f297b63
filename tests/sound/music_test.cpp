/*
 * Checks which commands the music functions send to the device and when musicOff goes up. Tests
 * with a device compare its whole call log with the expected sequence, so one extra or misplaced
 * command fails. A failed open or a missing device sets the flag, and from then on nothing more is
 * sent.
 */
#include "sound/music.h"

#include <string>
#include <vector>

#include "tests/support/game_test.h"

namespace {

using Calls = std::vector<std::string>;

class MusicTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
    }
    // A reference to the machine's own log, so it shows calls made after SetUp too. The machine is
    // a base class member and exists before this is bound.
    Calls& calls = machine.music.calls;
};

TEST_F(MusicTest, PlayClosesOpensByNameAndPlaysFromTheStart) {
    CloseAllMusic();
    PlayMusic("MAIN", true);
    ReplayMusic();
    ReplayMusic();
    CloseMusic();
    CloseAllMusic();
    EXPECT_EQ(calls, (Calls{"close all", "close", "open MAIN.MID", "play", "play", "play", "close", "close all"}));
    EXPECT_EQ(gMusic.musicOff, 0);
}

// The music-end message is only answered for a piece that repeats.
TEST_F(MusicTest, APieceWithoutRepeatIsNotReplayed) {
    PlayMusic("INTRO", false);
    ReplayMusic();
    CloseMusic();
    ReplayMusic();
    EXPECT_EQ(calls, (Calls{"close", "open INTRO.MID", "play", "close"}));
}

TEST_F(MusicTest, AFailedOpenSwitchesMusicOffForTheRun) {
    machine.music.failOpen = true;
    PlayMusic("MAIN", true);
    EXPECT_EQ(gMusic.musicOff, 1);
    machine.music.failOpen = false;
    // A later game does not try again, and nothing else reaches the device.
    ReplayMusic();
    CloseMusic();
    PlayMusic("MAIN", true);
    CloseAllMusic();
    EXPECT_EQ(calls, (Calls{"close", "open MAIN.MID"}));
    EXPECT_TRUE(machine.messages.entries.empty());
}

TEST_F(MusicTest, AMachineWithoutMusicRunsWithMusicOff) {
    platform::gMachine.music = nullptr;
    CloseAllMusic();
    PlayMusic("MAIN", true);
    EXPECT_EQ(gMusic.musicOff, 1);
    EXPECT_TRUE(machine.messages.entries.empty());
}

}  // namespace
