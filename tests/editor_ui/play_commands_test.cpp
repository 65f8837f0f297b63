/*
 * Runs the two play commands from the editor window and checks that play leaves no mark on the
 * level, the scroll, the modified flag or the display, and that the editor is locked meanwhile.
 * PlayFrames is given a callback before the command starts; the command then runs play to its end
 * before returning, so what holds during play is recorded in the callback and checked afterwards.
 */
#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include <functional>

#include "world/type_table.h"
#include "display/display_device.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "play/play_mode.h"
#include "services/play_state.h"
#include "tests/editor_ui/editor_fixture.h"
#include "world/game_object.h"

namespace {

using PlayCommandsTest = EditorTest;

// The command is kept as a member pointer, so both commands go through the same checks; fullScreen
// is the display mode expected during play.
struct cPlayCommand {
    const char* name;
    void (CMainFrame::*run)();
    bool fullScreen;
};
const cPlayCommand kPlayCommands[] = {
    {"Play Level", &CMainFrame::PlayLevel, true},
    {"Play From Here", &CMainFrame::PlayFromHere, false},
};

// Play destroys what it likes: here the first rock goes in the first frame.
void DeleteARock() {
    // An object may sit in one of three lists of its type, so each is searched. A row without a
    // type name ends the table.
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        for (cList** list : {row->activeList, row->belowViewList, row->aboveViewList})
            for (cList* node = *list; node; node = node->Next()) {
                auto* object = static_cast<cGameObject*>(node);
                if (object->x == 100) {
                    // The node is the object itself, so the walk must stop here: its Next() is
                    // gone with it.
                    delete object;
                    return;
                }
            }
}

}  // namespace

TEST_F(PlayCommandsTest, PlayLeavesTheObjectsTheModifiedFlagAndTheScrollAsTheyWere) {
    StartEditor("own.kql");
    for (const cPlayCommand& command : kPlayCommands)
        for (bool modified : {false, true}) {
            SCOPED_TRACE(std::string(command.name) + (modified ? ", modified" : ", saved"));
            Frame().View().ScrollTo(0, 1000);
            Frame().Document().SetModifiedFlag(modified);
            // Starts as the opposite of what is expected, and windowed as -1, so the checks fail
            // if the callback does not run.
            bool fullScreen = !command.fullScreen;
            int windowed = -1;
            std::string during;
            PlayFrames(3, [&](int frame) {
                if (frame != 1) return;
                fullScreen = gDisplay.fullScreen;
                windowed = gPlay.windowed;
                DeleteARock();
                during = LevelText();
            });
            (Frame().*command.run)();
            EXPECT_EQ(fullScreen, command.fullScreen);
            EXPECT_EQ(windowed, command.fullScreen ? 0 : 1);
            // Proves that the rock was really gone during play; without this, the unchanged text
            // below could just mean that nothing had happened.
            EXPECT_EQ(during.find("X=100;"), std::string::npos);
            EXPECT_EQ(LevelText(), kOwnLevel);
            EXPECT_EQ(Frame().Document().IsModified(), modified);
            EXPECT_EQ(CKrombitView::PlayFieldScroll(), 1000);
            // The bar runs against the scroll: scrolling up by 1000 lowers its value by 1000.
            EXPECT_EQ(Frame().View().VerticalBar().value(), CKrombitView::kScrollBarBase - 1000);
            EXPECT_EQ(Frame().View().ScrollX(), 0);
            EXPECT_EQ(gPlay.notPlaying, 1);
            EXPECT_EQ(gPlay.windowed, 1);
            EXPECT_TRUE(display.IsOpen());
            EXPECT_FALSE(display.IsFullScreen());
            EXPECT_EQ(display.ActiveWindow(), &Frame().View().Picture());
            EXPECT_EQ(Frame().View().ClientSize(), QSize(640, 480));
            EXPECT_FALSE(Frame().IsPlaying());
        }
}

TEST_F(PlayCommandsTest, NothingOfTheEditorRunsDuringPlay) {
    StartEditor("own.kql");
    for (const cPlayCommand& command : kPlayCommands) {
        SCOPED_TRACE(command.name);
        int enabled = -1;
        bool bars = true;
        PlayFrames(3, [&](int frame) {
            if (frame != 2) return;
            // Counting from 0 gives 0 only if every command is disabled; the -1 from outside would
            // reveal a callback that did not run.
            enabled = 0;
            for (size_t i = 0; i < kCommandCount; ++i) enabled += Frame().Action(static_cast<eEditorCommand>(i)).isEnabled();
            bars = Frame().menuBar()->isEnabled() || Frame().ToolBar().isEnabled();
            // A command that reached the window anyway starts nothing.
            Frame().Run(eEditorCommand::PlayFromHere);
            Frame().Action(eEditorCommand::FileNew).trigger();
        });
        (Frame().*command.run)();
        EXPECT_EQ(enabled, 0);
        EXPECT_FALSE(bars);
        // A New that got through would have replaced the level, so the text shows that both
        // attempts were ignored.
        EXPECT_EQ(LevelText(), kOwnLevel);
        EXPECT_TRUE(Frame().Action(eEditorCommand::PlayLevel).isEnabled());
        EXPECT_TRUE(Frame().menuBar()->isEnabled());
    }
}

TEST_F(PlayCommandsTest, ClosingTheWindowDuringPlayEndsPlayThenCloses) {
    StartEditor("own.kql");
    int frames = 0;
    // 500 frames is far more than needed: play has to end because of the close, not because the
    // frames ran out.
    PlayFrames(500, [&](int frame) {
        frames = frame;
        if (frame == 3) Frame().close();
    });
    Frame().PlayFromHere();
    EXPECT_EQ(frames, 3);  // the frame the close came in was the last
    // The close is held back until play has returned and is carried out when events are next
    // processed.
    EXPECT_TRUE(Frame().isVisible());
    ProcessEvents();
    EXPECT_FALSE(Frame().isVisible());
}
