// The editor's one sequence around a game or a new display, without a
// window: the level is set aside, whatever comes in its place may do what
// it likes to the world and to the autosave file, and the level comes back
// as it was, shown where the view stood.
#include "editor/model/level_session.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/model/autosave.h"
#include "tests/editor_model/editor_fixture.h"

namespace {

class LevelSessionTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        autosave = std::make_unique<cAutosave>((TempDir() / "autosave.kql").string());
        SetScroll(cFixed(600));
        Rock(100, 700);
        Cloud(200, 650);
        Lift(300, 800, {{300, 900}});
        level = LevelTextOfWorld();
    }
    void TearDown() override {
        autosave.reset();
        EditorTest::TearDown();
    }
    // Steps that note their turn; the display steps change nothing here.
    cAsideSteps Noting(bool otherDisplay, bool game) {
        cAsideSteps steps;
        steps.restoreView = [this](int x, int scroll) {
            calls.push_back("view " + std::to_string(x) + "," + std::to_string(scroll));
        };
        if (otherDisplay) {
            steps.closeDisplay = [this] { calls.push_back("close"); };
            steps.openOtherDisplay = [this] { calls.push_back("other"); };
            steps.openEditorDisplay = [this] { calls.push_back("editor"); };
        }
        if (game) steps.play = [this](const std::string& text) {
            calls.push_back("play");
            inPlay = text;
            // The game does what it likes with the world and the file.
            DeleteAllObjects();
            Rock(10, 10);
            std::ofstream((TempDir() / "autosave.kql").string()) << "TYPE=KROMBIT LEVEL;VERSION=3;\n";
            SetScroll(cFixed(5000));
            return cStatus{};
        };
        return steps;
    }

    std::unique_ptr<cAutosave> autosave;
    std::string level, inPlay;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(LevelSessionTest, EveryWayOutOfTheEditorComesBackToTheSameLevelAndView) {
    struct Case {
        const char* what;
        bool otherDisplay, game, keepSideways;
        std::vector<std::string> calls;
    } cases[] = {
        {"Play From Here", false, true, false, {"play", "view 0,600"}},
        {"Play Level", true, true, false, {"close", "other", "play", "close", "editor", "view 0,600"}},
        {"a new display", true, false, true, {"close", "other", "view 7,600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        inPlay.clear();
        cAsideSteps steps = Noting(c.otherDisplay, c.game);
        if (c.keepSideways) {
            steps.openEditorDisplay = nullptr;
            steps.keepSideways = true;
            steps.sideways = 7;
        }
        EXPECT_TRUE(RunWithLevelAside(*autosave, steps));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(LevelTextOfWorld(), level);
        if (c.game) {
            EXPECT_EQ(inPlay, level) << "the game plays the level as it was";
        }
        SetScroll(cFixed(600));
    }
}

TEST_F(LevelSessionTest, WithoutAnAutosaveNothingStarts) {
    autosave = std::make_unique<cAutosave>((TempDir() / "missing" / "autosave.kql").string());
    cAsideSteps steps = Noting(true, true);
    EXPECT_FALSE(RunWithLevelAside(*autosave, steps));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(LevelTextOfWorld(), level);
    ASSERT_FALSE(machine.messages.entries.empty());
    EXPECT_EQ(machine.messages.entries.back().text,
              "Unable to save level " + autosave->Path() + ": No such file or directory");
}
