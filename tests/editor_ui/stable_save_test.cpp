// Level makers keep their levels under version control: a level opened and
// saved again is the file it came from, byte for byte, whatever the view
// was scrolled to, and so is a level whose edit was undone.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor_ui/editing_fixture.h"

namespace {

namespace fs = std::filesystem;

// The editor on the shipped data folder and its levels.
class StableSaveTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        for (const auto& entry : fs::directory_iterator(data)) fs::remove_all(entry.path());
        fs::copy(KQ_DATA_DIR, data, fs::copy_options::recursive);
    }
    std::string Saved(const char* level) {
        Key(Qt::Key_S, Qt::ControlModifier);
        return ReadFile(data / level);
    }
};

}  // namespace

TEST_F(StableSaveTest, TheShippedLevelsSaveAsTheyCameAfterScrollingAndAfterAnUndoneEdit) {
    for (const char* level : {"demo.kql", "easy.kql", "tower.kql"}) {
        SCOPED_TRACE(level);
        const std::string original = ReadFile(data / level);
        ASSERT_FALSE(original.empty());
        StartEditor(level);
        // Saved as opened.
        Frame().Document().SetModifiedFlag(true);
        EXPECT_EQ(Saved(level), original);
        // Scrolled up the whole level and back part of the way.
        Key(Qt::Key_End);
        for (int i = 0; i < 40; ++i) Key(Qt::Key_PageDown);
        Frame().Document().SetModifiedFlag(true);
        EXPECT_EQ(Saved(level), original);
        // Everything deleted, then the deletion undone.
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        ASSERT_NE(LevelText(), original);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Frame().Document().SetModifiedFlag(true);
        EXPECT_EQ(Saved(level), original);
        // One object moved from where the view stands, then the move undone
        // (the undone deletion left everything selected).
        DeselectAll();
        Key(Qt::Key_Home);
        std::vector<QPoint> handles;
        ForEachHandle([&](cEditable& h) {
            const QPoint at = PointOf(h.x, h.y, h.surface);
            if (h.surface == gSurfaces.playField && at.x() > 150 && at.x() < 490 && at.y() > 40 && at.y() < 440)
                handles.push_back(at);
            return true;
        });
        for (const QPoint& at : handles) {
            Drag(at, 20, -20);
            if (LevelText() != original) break;
        }
        ASSERT_NE(LevelText(), original);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Frame().Document().SetModifiedFlag(true);
        EXPECT_EQ(Saved(level), original);
        app_->ExitInstance();
        app_.reset();
    }
}
