// The user's own levels folder: where Save As starts when the data folder
// cannot be written, and the levels the Quick Start menu lists after the
// shipped ones.
#include <QComboBox>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/ui/editor_app_state.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/quick_start.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

class UserLevelsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (const char* old = std::getenv("XDG_DATA_HOME")) had_ = true, previous_ = old;
        setenv("XDG_DATA_HOME", (TempDir() / "home-data").c_str(), 1);
        levels = TempDir() / "home-data" / "krombit-quorvane" / "levels";
    }
    void TearDown() override {
        EditorTest::TearDown();
        if (had_) setenv("XDG_DATA_HOME", previous_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::path levels;

private:
    bool had_ = false;
    std::string previous_;
};

}  // namespace

TEST_F(UserLevelsTest, SaveAsStartsInTheUsersLevelsWhenTheDataFolderCannotBeWritten) {
    StartEditor();
    CKrombitDoc& doc = Frame().Document();
    QString offered;
    doc.askSavePath = [&](const QString& proposed) {
        offered = proposed;
        return QString();
    };
    // A data folder that can be written: the new level goes there.
    EXPECT_FALSE(doc.FileSaveAs());
    EXPECT_EQ(offered, "Level1.kql");
    EXPECT_FALSE(std::filesystem::exists(levels));

    // One that cannot: the user's own folder, made for it.
    doc.canWrite = [](const std::string&) { return false; };
    EXPECT_FALSE(doc.FileSaveAs());
    EXPECT_EQ(offered.toStdString(), (levels / "Level1.kql").string());
    EXPECT_TRUE(std::filesystem::is_directory(levels));

    // A level opened from the data folder goes there under its own name.
    ASSERT_TRUE(doc.OnOpenDocument((data / "own.kql").string()));
    EXPECT_FALSE(doc.FileSaveAs());
    EXPECT_EQ(offered.toStdString(), (levels / "own.kql").string());
    // Saved there, it is found again.
    doc.askSavePath = [](const QString& proposed) { return proposed; };
    ASSERT_TRUE(doc.FileSaveAs());
    EXPECT_EQ(ReadFile(levels / "own.kql"), kOwnLevel);
    EXPECT_EQ(doc.PathName(), (levels / "own.kql").string());
}

TEST_F(UserLevelsTest, QuickStartListsTheUsersLevelsAfterTheShippedOnesAndPlaysThemFromThere) {
    std::filesystem::create_directories(levels);
    WriteFile(levels / "mine.kql", kCastleLevel);
    WriteFile(levels / "another.kql", kCastleLevel);
    StartEditorQuietly();
    QStringList shown;
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& widget) {
        auto& dialog = static_cast<CQuickStart&>(widget);
        QComboBox& list = dialog.LevelList();
        for (int i = 0; i < list.count(); ++i) shown << list.itemText(i);
        list.setCurrentIndex(list.findText(UserLevelText("mine")));
        dialog.GoToEditorButton().click();
    }));
    // The shipped levels, a separator, then the user's, marked as such.
    EXPECT_EQ(shown, QStringList({"castle", "own", "test", "", UserLevelText("another"), UserLevelText("mine")}));
    // Play would open it from the user's folder.
    EXPECT_EQ(gEditorApp.quickStartLevel, (levels / "mine").string());
    EXPECT_TRUE(std::filesystem::exists(gEditorApp.quickStartLevel + ".kql"));
}
