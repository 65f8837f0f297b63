// The editor writes its settings when they change, not only at a normal
// exit, so that a kill loses no option, player or recent file; a store
// that cannot be written is said once.
#include <string>

#include "platform/headless/headless.h"
#include "tests/editor_ui/editing_fixture.h"

namespace {

class SettingsKeptTest : public EditingTest {
protected:
    // The program waits for the next event, as it does between actions.
    static void GoIdle() { QTest::qWait(20); }
};

int WarningsSaying(const platform::MessageLog& log, const std::string& start) {
    int n = 0;
    for (const auto& entry : log.entries) n += entry.text.rfind(start, 0) == 0;
    return n;
}

}  // namespace

TEST_F(SettingsKeptTest, AChangedOptionAndARecentFileAreWrittenAtOnce) {
    StartEditor();
    EXPECT_EQ(machine.settings.ReadInt("View", "Grid"), 0);
    Key(Qt::Key_G);
    GoIdle();
    EXPECT_EQ(machine.settings.ReadInt("View", "Grid"), 1);
    Frame().Document().OpenLevel("castle.kql");
    GoIdle();
    EXPECT_EQ(machine.settings.ReadString("Recent File List", "File1"), (data / "castle.kql").string());
    // Nothing changed, nothing written.
    const int flushes = machine.settings.flushes;
    GoIdle();
    Key(Qt::Key_Up);
    GoIdle();
    EXPECT_EQ(machine.settings.flushes, flushes);
}

TEST_F(SettingsKeptTest, SettingsThatCannotBeKeptAreSaidOnce) {
    machine.settings.flushFailure = "Permission denied";
    StartEditor();
    Key(Qt::Key_G);
    GoIdle();
    Key(Qt::Key_D);
    GoIdle();
    EXPECT_EQ(WarningsSaying(machine.messages, "The settings cannot be kept: Permission denied"), 1);
    EXPECT_EQ(app_->ExitInstance(), 0);
    EXPECT_EQ(WarningsSaying(machine.messages, "The settings cannot be kept"), 1);
}
