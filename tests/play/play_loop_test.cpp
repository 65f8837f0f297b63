#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "assets/files.h"
#include "assets/images.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "objects/animatable.h"
#include "play/play_mode.h"
#include "play/step_source.h"
#include "services/game_setup.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/support/fixture_data.h"
#include "tests/support/game_test.h"
#include "world/camera.h"
#include "world/update_world.h"

namespace {

// Runs the play loop over a fixture data folder; each frame moves the clock
// a sixtieth of a second, so that one step falls due, and may post one
// window message.
class PlayLoopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        WriteFixtureDataFolder(TempDir());
        std::filesystem::current_path(TempDir());
        running_ = this;
        gPlayMode.beforeFrame = [] { running_->Frame(); };
        gPlay.windowed = 0;
        ASSERT_TRUE(Succeeded(OpenFullScreenDisplay()));
        ASSERT_TRUE(Succeeded(LoadGameAssets()));
        StartLevel();
    }
    void TearDown() override {
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        gPlayMode = cPlayMode{};
        std::filesystem::current_path(previous_);
        GameTest::TearDown();
    }
    void Frame() {
        ++frame;
        machine.clock.AdvanceFrame();
        if (auto it = messages.find(frame); it != messages.end()) machine.messageQueue.Post(it->second);
        if (auto it = padMenu.find(frame); it != padMenu.end()) {
            platform::JoystickState state;
            state.menu = it->second;
            machine.joysticks.SetState(0, state);
        }
        if (frame == wonAt) gPlay.won = 1;
        // A loop that never ends would hang the test: stop it.
        if (frame > 1000) machine.messageQueue.PostKey(27);
    }
    void Key(int frameNumber, int virtualKey) {
        messages[frameNumber] = {platform::WindowMessage::Kind::KeyDown, virtualKey};
    }
    // A game of nobody on an empty level, from the machine's own devices.
    static void Play() {
        cLocalSource source;
        EXPECT_TRUE(Succeeded(PlayGame(cGameSetup{}, "empty", source, nullptr)));
    }

    // Renders the next frame from its repainted tiles, then the same frame
    // composed whole: they must be the same picture.
    static void ExpectTilesComposeTheWholeFrame(int step) {
        RenderFrame();
        const platform::Surface8 fromTiles = *gDisplay.backBuffer;
        gRender.composed = nullptr;  // the next frame is composed whole
        RenderFrame();
        const platform::Surface8& whole = *gDisplay.backBuffer;
        for (int y = 0; y < whole.Height(); ++y)
            ASSERT_TRUE(std::equal(whole.Row(y), whole.Row(y) + whole.Width(), fromTiles.Row(y)))
                << "step " << step << " row " << y;
    }
    // Every hazard a few pixels on, one way on odd steps, the other on even.
    static void MoveHazards(int step) {
        for (cList* node = gLists.hazard; node; node = node->Next()) {
            auto* o = static_cast<cAnimatable*>(node);
            o->SetPosition(o->x + 3, o->y + (step % 2 ? 5 : -4));
        }
    }

    // A pad's menu buttons held from a frame on (a pad must be attached).
    void Pad(int frameNumber, uint8_t menu) { padMenu[frameNumber] = menu; }

    int frame = 0;
    int wonAt = 0;  // the frame from which the game counts as won
    std::map<int, platform::WindowMessage> messages;
    std::map<int, uint8_t> padMenu;

private:
    static PlayLoopTest* running_;
    std::filesystem::path previous_;
};
PlayLoopTest* PlayLoopTest::running_ = nullptr;

constexpr int kPause = 19, kEscape = 27, kF12 = 123, kLetterA = 65;
// With nobody in the view the camera climbs 126 x 350 / 240 pixels a second,
// which is 735 raw units for each 16 ms tick: a step of 16 or 17 ms moves
// it by the ticks the step takes the clock over.
constexpr int kRisePerTick = 735;

}  // namespace

TEST_F(PlayLoopTest, AssetsAreBuiltWhenMissingThenLoaded) {
    for (const char* archive : {"Gravity.dat", "Wave.dat", "CMaps.dat", "Bitmaps.dat"})
        EXPECT_TRUE(FileExists(archive)) << archive;
    ASSERT_NE(gAssets.background, nullptr);
    EXPECT_EQ(gAssets.icons[kInGamePointer]->originX, 4);
    EXPECT_EQ(gAssets.icons[kInGamePointer]->originY, 3);
    EXPECT_NE(gAssets.mine, nullptr);
    EXPECT_EQ(gAssets.bubbles.count, 1);
    EXPECT_EQ(gSurfaces.info, nullptr);  // full screen without debug drawing
}

TEST_F(PlayLoopTest, EmptyGameRisesSteadilyAndEscapeFinishesTheFrame) {
    Key(10, kEscape);
    Play();
    EXPECT_EQ(frame, 10);
    // One frame before the loop, then ten, the last one completed after Escape.
    EXPECT_EQ(machine.display.PresentCount(), 11);
    EXPECT_EQ(gCamera.scroll.Raw(), (StepMilliseconds(10) >> 4) * kRisePerTick);
    EXPECT_EQ(gPlay.notPlaying, 1);
    EXPECT_EQ(gGameClock.paused, 1);
}

TEST_F(PlayLoopTest, PauseFreezesEverythingAndAnyKeyResumesWithoutAJump) {
    Key(3, kPause);
    Key(50, kLetterA);
    Key(52, kEscape);
    Play();
    // Steps 1-2 move; 3-49 are paused and draw nothing; 50-52 move again.
    EXPECT_EQ(machine.display.PresentCount(), 1 + 2 + 3);
    EXPECT_EQ(gGameClock.steps, 5);
    EXPECT_EQ(gCamera.scroll.Raw(), (StepMilliseconds(5) >> 4) * kRisePerTick);
}

TEST_F(PlayLoopTest, EscapeWhilePausedEndsAtOnce) {
    Key(2, kPause);
    Key(5, kEscape);
    Play();
    EXPECT_EQ(frame, 5);
    EXPECT_EQ(machine.display.PresentCount(), 2);
}

TEST_F(PlayLoopTest, APadsStartPausesAndResumesAndItsBackEndsTheGame) {
    machine.joysticks.Attach("Couch Pad", 1);
    Pad(3, platform::kPadStart);
    Pad(4, 0);
    Pad(50, platform::kPadStart);
    Pad(51, 0);
    Pad(52, platform::kPadSelect);
    Play();
    EXPECT_EQ(frame, 52);
    // Steps 1-2 move; 3-49 are paused and draw nothing; 50-52 move again.
    EXPECT_EQ(machine.display.PresentCount(), 1 + 2 + 3);
    EXPECT_EQ(gCamera.scroll.Raw(), (StepMilliseconds(5) >> 4) * kRisePerTick);
    EXPECT_EQ(gPlay.notPlaying, 1);
}

TEST_F(PlayLoopTest, OnTheTableOfTheEndAPadsAOrBEndsTheGame) {
    machine.joysticks.Attach("Couch Pad", 1);
    for (const uint8_t button : {platform::kPadAccept, platform::kPadBack}) {
        frame = 0;
        padMenu.clear();
        Pad(2, button);  // in the game it is no command of the loop
        Pad(3, 0);
        wonAt = 5;
        Pad(8, button);
        Play();
        EXPECT_EQ(frame, 8) << int{button};
        EXPECT_EQ(gPlay.notPlaying, 1);
        gPlay.won = 0;
        machine.joysticks.SetState(0, {});
    }
}

TEST_F(PlayLoopTest, F12SavesAScreenshotWithoutPausing) {
    Key(2, kF12);
    Key(4, kEscape);
    Play();
    EXPECT_TRUE(std::filesystem::exists("screen001.bmp"));
    EXPECT_EQ(machine.display.PresentCount(), 5);
}

TEST_F(PlayLoopTest, TheMusicStartsAgainWhenItEnds) {
    messages[3] = {platform::WindowMessage::Kind::MusicEnd, 0};
    Key(4, kEscape);
    Play();
    int plays = 0;
    for (const std::string& call : machine.music.calls) plays += call == "play";
    EXPECT_EQ(plays, 2);
}

TEST_F(PlayLoopTest, AFrameComposedFromItsRepaintedTilesEqualsOneComposedWhole) {
    gPlay.notPlaying = 0;
    const cImage block(LookupImage("BLOCK"));
    for (int i = 0; i < 12; ++i) {
        auto* o = new cAnimatable(nullptr);
        o->InsertLast(&gLists.hazard);
        o->SetImage(&block);
        o->SetPosition(30 + i * 41, 40 + i * 37);
    }
    RenderFrame();
    for (int step = 0; step < 6; ++step) {
        MoveHazards(step);
        UpdateList(gLists.hazard);
        if (step == 3) delete gLists.hazard;  // its tiles show the background again
        ASSERT_NO_FATAL_FAILURE(ExpectTilesComposeTheWholeFrame(step));
    }
}

TEST_F(PlayLoopTest, AFrameAfterADistortionComposesWhatItBentAgain) {
    gPlay.notPlaying = 0;
    cImage lens(LookupImage("BLOCK"));
    lens.gravityMap = *FindDataObjectEntry("SPHERE60");
    cImage ripple(LookupImage("BLOCK"));
    ripple.gravityMap = *FindDataObjectEntry("RIPPLE3");
    const cImage block(LookupImage("BLOCK"));
    for (int i = 0; i < 8; ++i) {
        auto* o = new cAnimatable(nullptr);
        o->InsertLast(&gLists.hazard);
        o->SetImage(&block);
        o->SetPosition(30 + i * 61, 40 + i * 53);
    }
    // Two lenses that overlap, one reaching into the view from above it, and
    // a ripple cut by the play field's side.
    struct Bend {
        const cImage* image;
        int x, y;
    };
    std::vector<cAnimatable*> bends;
    for (const Bend& b : {Bend{&lens, 200, 300}, Bend{&lens, 250, 330}, Bend{&lens, 400, 520}, Bend{&ripple, 30, 150}}) {
        auto* o = new cAnimatable(nullptr);
        o->InsertLast(&gLists.effect);
        o->SetImage(b.image);
        o->SetPosition(b.x, b.y);
        bends.push_back(o);
    }
    RenderFrame();
    for (int step = 0; step < 8; ++step) {
        MoveHazards(step);
        // The bends move, and go one by one: what they bent must not stay.
        for (cAnimatable* o : bends)
            if (o) o->SetPosition(o->x + 7, o->y - 11);
        if (step % 2 == 1) {
            delete bends.back();
            bends.pop_back();
        }
        UpdateList(gLists.hazard);
        UpdateList(gLists.effect);
        ASSERT_NO_FATAL_FAILURE(ExpectTilesComposeTheWholeFrame(step));
    }
}

namespace {

// A source whose records come late, as another machine's might: none
// until a given pass of the loop, then all that are owed.
class cLateSource : public cStepSource {
public:
    explicit cLateSource(const int& frame) : frame_(frame) {}
    bool Next(cInputRecord& record) override {
        if (frame_ < arrivesAt) return false;
        record = cInputRecord{};
        ++given;
        return true;
    }
    void Key(int virtualKey, bool) override {
        if (virtualKey == 27) escaped = true;
    }
    bool Ended() const override { return escaped; }

    int arrivesAt = 1000000;
    int given = 0;
    bool escaped = false;

private:
    const int& frame_;
};

}  // namespace

TEST_F(PlayLoopTest, WaitingForItsRecordsTheLoopStillTakesEscape) {
    cLateSource source(frame);
    Key(30, kEscape);
    EXPECT_TRUE(Succeeded(PlayGame(cGameSetup{}, "empty", source, nullptr)));
    EXPECT_EQ(frame, 30) << "Escape ended the wait";
    EXPECT_EQ(source.given, 0);
    EXPECT_EQ(gGameClock.steps, 0);
}

TEST_F(PlayLoopTest, RecordsThatComeAFewStepsLateAreCaughtUpALongerWaitIsAStall) {
    const struct {
        int arrivesAt;
        int given;  // steps run by frame 40, when Escape ends the wait
    } cases[] = {
        {4, 39},       // three steps late: all four run in frame 4, one a frame after
        {21, 4 + 18},  // twenty late: four run in frame 21, the rest of the wait is gone
    };
    for (const auto& c : cases) {
        frame = 0;
        cLateSource source(frame);
        source.arrivesAt = c.arrivesAt;
        Key(40, kEscape);
        EXPECT_TRUE(Succeeded(PlayGame(cGameSetup{}, "empty", source, nullptr)));
        EXPECT_EQ(source.given, c.given) << "arriving in frame " << c.arrivesAt;
    }
}
