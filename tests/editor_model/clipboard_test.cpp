/*
 * Runs copy, cut, paste and delete on a small level and checks the clip file, the object lists,
 * the selection and the calls recorded by the host. The clip is a level-format text file at
 * gSettings.clipboardFile whose first record holds the scroll positions of both layers at the time
 * of copying. Paste uses them to put objects back at the same place on the screen. The recorded
 * calls show whether an edit was opened, whether it modified the level and under which name it
 * ended.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/model/clipboard.h"
#include "editor/model/edit_commands.h"
#include "tests/editor_model/editor_fixture.h"

namespace {

class ClipboardTest : public ViewTest {
protected:
    static std::string Clip() {
        // Binary mode keeps line ends as written, so the text can be compared exactly.
        std::ifstream in(gSettings.clipboardFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    cEditCommands commands{host};
};

TEST_F(ClipboardTest, CopyWritesTheSelectedObjectsAsACutFile) {
    SetScroll(cFixed(1000));
    cGameObject* rock = Rock(100, 1100);
    Rock(200, 1200);
    cGameObject* cloud = Cloud(50, 800);
    EXPECT_FALSE(cEditCommands::CanPaste());
    EXPECT_FALSE(cEditCommands::CanCut());
    HandleOf(rock)->selected = HandleOf(cloud)->selected = 1;
    EXPECT_TRUE(cEditCommands::CanCut());
    commands.Copy();
    // The background scrolls at 0.7 of the play field's rate, hence 700 for 1000. Positions are
    // written as level coordinates, not relative to the view.
    EXPECT_EQ(Clip(),
              "TYPE=CUT FILE;GAMESTART=1000;BACKSTART=700;\n"
              "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=1100;\n"
              "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=50;Y=800;\n");
    EXPECT_TRUE(cEditCommands::CanPaste());
    EXPECT_EQ(Count(gLists.scenery1), 2);
    // Copying changes nothing in the level, so it opens no edit and asks for no repaint.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ClipboardTest, PastedObjectsArriveSelectedWhereTheyWereOnTheScreen) {
    SetScroll(cFixed(1000));
    cGameObject* rock = Rock(100, 1100);
    cGameObject* cloud = Cloud(50, 800);
    HandleOf(rock)->selected = HandleOf(cloud)->selected = 1;
    commands.Copy();
    SetScroll(cFixed(1500));  // the background now stands at 1050
    RebuildHandles();
    // Wipes earlier marks, so the dirty tile found after the paste must come from the paste
    // itself.
    gSurfaces.playField->ClearDirty();
    commands.Paste();
    // The old selection was cleared; only the pasted copies are selected.
    std::vector<std::pair<int, int>> selected;
    for (const cEditable* h : SelectedHandles()) selected.emplace_back(h->object->x, h->object->y);
    // Sorted so that the check does not depend on the order of the handles.
    std::sort(selected.begin(), selected.end());
    // Each object keeps its distance from its layer's scroll position: the cloud goes to 800 - 700
    // + 1050 = 1150, the rock to 1100 - 1000 + 1500 = 1600.
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{50, 1150}, {100, 1600}}));
    // Only the pasted rock is in the active list; the original at 1100 is now below the view and
    // waits in belowView.
    EXPECT_EQ(Count(gLists.scenery1), 1);
    EXPECT_EQ(gWaitingLists.scenery1.belowView, rock);
    EXPECT_TRUE(gSurfaces.playField->IsTileDirty(0, 0));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "modified", "repaint", "end Paste"}));
}

TEST_F(ClipboardTest, CutAndDeleteTakeTheSelectionAway) {
    cGameObject* rock = Rock(100, 100);
    cGameObject* kept = Rock(200, 100);
    HandleOf(rock)->selected = 1;
    commands.Cut();
    EXPECT_EQ(gLists.scenery1, kept);
    EXPECT_EQ(Count(gLists.scenery1), 1);
    EXPECT_EQ(Clip(), "TYPE=CUT FILE;GAMESTART=0;BACKSTART=0;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "modified", "repaint", "end Cut"}));
    host.calls.clear();
    HandleOf(kept)->selected = 1;
    commands.Delete();
    EXPECT_EQ(gLists.scenery1, nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "modified", "repaint", "end Delete"}));
    // The clip stays for another paste.
    commands.Paste();
    // The pasted rock is the one Cut wrote; Delete did not touch the clip.
    EXPECT_EQ(Count(gLists.scenery1), 1);
}

// A clip that cannot be written is told and keeps the level as it is; one
// that cannot be read is told too, and the paste changes nothing: not the
// objects, not the selection, and it is no undo step.
TEST_F(ClipboardTest, AClipThatCannotBeWrittenOrReadIsAWarningAndChangesNothing) {
    // The folder is never created, so writing and reading both fail with the same system error.
    gSettings.clipboardFile = (TempDir() / "missing" / "clipboard.kql").string();
    EXPECT_FALSE(CanPaste());
    const std::string path = gSettings.clipboardFile;
    EXPECT_FALSE(CopySelection());
    ASSERT_FALSE(machine.messages.entries.empty());
    EXPECT_EQ(machine.messages.entries.back().kind, platform::MessageLog::Entry::Kind::Warning);
    EXPECT_EQ(machine.messages.entries.back().text, "Unable to save level " + path + ": No such file or directory");
    EXPECT_EQ(PasteClipboard().Message(), "Unable to load level " + path + ": No such file or directory");
    gSettings.clipboardFile.clear();
    EXPECT_FALSE(CanPaste());

    gSettings.clipboardFile = (TempDir() / "clipboard.kql").string();
    // The first rock is valid and only BOULDER has no definition, yet the count must stay at 1:
    // one unknown object rejects the whole clip.
    std::ofstream(gSettings.clipboardFile) << "TYPE=CUT FILE;GAMESTART=0;BACKSTART=0;\n"
                                              "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n"
                                              "TYPE=GAME SCENERY 1;NAME=BOULDER;X=100;Y=100;\n";
    cGameObject* rock = Rock(200, 100);
    HandleOf(rock)->selected = 1;
    host.calls.clear();
    commands.Paste();
    EXPECT_EQ(machine.messages.entries.back().kind, platform::MessageLog::Entry::Kind::Warning);
    EXPECT_EQ(machine.messages.entries.back().text, "Unable to find object \"GAME SCENERY 1\"/\"BOULDER\"");
    EXPECT_EQ(Count(gLists.scenery1), 1);
    ASSERT_EQ(SelectedHandles().size(), 1u);
    EXPECT_EQ(SelectedHandles().front()->object, rock);
    // The edit is opened and closed, but without "modified" in between.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "end Paste"}));
}

}  // namespace
