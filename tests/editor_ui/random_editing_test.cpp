// A level maker who does anything at all: clicks, Shift+clicks, drags of
// handles and of rubber bands, the Edit keys, the scroll keys, snapping,
// context menus with their point commands, Undo and Redo and now and then
// a little play in between, for a few hundred actions. Whatever was done,
// Undo all the way gives back the level it began with, and Redo all the way
// the level it ended with: the same records, each to the byte. (Their order
// in the file follows where the view stands, which lists the objects wait
// in; scrolling is no edit.)
#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/editor_ui/editing_fixture.h"

namespace {

class RandomEditingTest : public EditingTest {
protected:
    static constexpr const char* kLevel =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=50;Y=300;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=400;Y=120;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=220;Y=260;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=150;Y=900;\n"
        "TYPE=MOVING STRUCTURE;NAME=LIFT;X=300;Y=100;WAYPOINT=300,200;WAYPOINT=350,300;\n"
        "TYPE=MOVING STRUCTURE;NAME=LIFT;X=120;Y=380;\n"
        "TYPE=TURRET;NAME=GUN;X=450;Y=150;\n";

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Somewhere on the picture, often right on a handle.
    QPoint Anywhere() {
        if (Between(0, 2) > 0) {
            std::vector<QPoint> handles;
            ForEachHandle([&](cEditable& h) {
                const cSurface* s = h.surface ? h.surface : gSurfaces.playField;
                handles.push_back(PointOf(h.x, h.y, s));
                return true;
            });
            if (!handles.empty()) return Offset(handles[Between(0, static_cast<int>(handles.size()) - 1)], Between(-3, 3), Between(-3, 3));
        }
        return QPoint(Between(0, 639), Between(0, 479));
    }
    Qt::KeyboardModifiers MaybeShift() { return Between(0, 3) == 0 ? Qt::ShiftModifier : Qt::NoModifier; }

    void OneAction() {
        switch (Between(0, 14)) {
            case 0:
            case 1: Click(Anywhere(), MaybeShift()); break;
            case 2:
            case 3:
            case 4: {
                const QPoint from = Anywhere();
                Press(from, MaybeShift());
                for (int step = 1, steps = Between(1, 4); step <= steps; ++step)
                    MoveTo(Offset(from, Between(-120, 120) * step / steps, Between(-120, 120) * step / steps));
                Release(Offset(from, Between(-120, 120), Between(-120, 120)));
                break;
            }
            case 5: Key(Qt::Key_Delete); break;
            case 6: Key(Qt::Key_X, Qt::ControlModifier); break;
            case 7: Key(Qt::Key_C, Qt::ControlModifier); break;
            case 8:
                // Select All, Copy and Paste double the level; a few hundred
                // objects are enough.
                if (Records(LevelText()).size() < 300) Key(Qt::Key_V, Qt::ControlModifier);
                break;
            case 9: Key(Qt::Key_A, Qt::ControlModifier); break;
            case 10: {
                const int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                    Qt::Key_End, Qt::Key_S};
                Key(keys[Between(0, 6)]);
                break;
            }
            case 11: {
                const int keys[] = {Qt::Key_A, Qt::Key_B, Qt::Key_D, Qt::Key_Escape};
                MenuWatcher menu(keys[Between(0, 3)]);
                RightClick(Anywhere());
                BackToTheWindow();
                break;
            }
            case 12: Key(Qt::Key_Z, Qt::ControlModifier); break;
            case 13: Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
            case 14:
                // Now and then a few frames of Play From Here, which gives the
                // level back as it was.
                if (Between(0, 5) == 0) {
                    PlayFrames(3);
                    Frame().PlayFromHere();
                    BackToTheWindow();
                }
                break;
        }
    }

    static std::vector<std::string> Records(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    bool Enabled(eEditorCommand command) {
        Frame().UpdateCommandUi();
        return Frame().Action(command).isEnabled();
    }

    // KQ_EDIT_SEED and KQ_EDIT_ACTIONS ask for other and longer runs.
    static int FromEnvironment(const char* name, int otherwise) {
        const char* value = std::getenv(name);
        return value && *value ? std::atoi(value) : otherwise;
    }
    std::minstd_rand random_{static_cast<unsigned>(FromEnvironment("KQ_EDIT_SEED", 2026))};
};

}  // namespace

TEST_F(RandomEditingTest, UndoAllTheWayGivesTheFirstLevelAndRedoTheLast) {
    StartWith(kLevel);
    const std::string first = LevelText();
    const int actions = FromEnvironment("KQ_EDIT_ACTIONS", 400);
    for (int action = 0; action < actions; ++action) OneAction();
    if (Enabled(eEditorCommand::SnapToGrid) && Frame().Action(eEditorCommand::SnapToGrid).isChecked()) Key(Qt::Key_S);
    const std::string last = LevelText();

    // An action makes one undo step at most; more would be a history that
    // never ends.
    int undone = 0;
    while (Enabled(eEditorCommand::EditUndo) && undone <= actions + 1) {
        Frame().Action(eEditorCommand::EditUndo).trigger();
        ++undone;
    }
    EXPECT_EQ(Records(LevelText()), Records(first)) << "after " << undone << " undone steps";
    EXPECT_FALSE(Frame().Document().IsModified());
    EXPECT_GT(undone, 0);
    int redone = 0;
    while (Enabled(eEditorCommand::EditRedo) && redone < undone) {
        Frame().Action(eEditorCommand::EditRedo).trigger();
        ++redone;
    }
    EXPECT_EQ(redone, undone);
    EXPECT_EQ(Records(LevelText()), Records(last));
    EXPECT_TRUE(Frame().Document().IsModified());
}
