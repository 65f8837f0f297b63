/*
 * Builds and takes down the surroundings of an editor test: a data folder with small levels, a
 * private runtime folder, the display and font raster put into the game's globals, and the program
 * itself on request. SetUp changes the working folder, an environment variable and global state,
 * and TearDown puts them back after destroying the program. Definitions have to be added before
 * the program starts. Dialogs are answered from a timer, because a modal dialog holds up the code
 * that opened it, and play is driven by a hook that runs before each frame.
 */
#include "tests/editor_ui/editor_fixture.h"

#include <sys/stat.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "display/fonts.h"
#include "editor/model/editor_model.h"
#include "editor/model/new_object.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/quick_start.h"
#include "levels/level_file.h"
#include "platform/platform.h"
#include "play/play_mode.h"
#include "services/settings.h"
#include "tests/platform_qt/qt_application.h"
#include "tests/support/fixture_data.h"

namespace {

// Registered during static initialisation, before the tests run.
const ::testing::Environment* const kApplication = RegisterQtApplication();

// Scenery of both layers, and the kinds the editor treats apart: a moving
// structure with waypoints, a turret with its sweep, a vine whose picture
// keeps it off the side margins and a pebble without a picture, which
// nothing keeps off them.
constexpr const char* kEditorDefinitions =
    "TYPE=GAME SCENERY 1;NAME=ROCK;IMAGE=DOT;\n"
    "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;IMAGE=DOT;\n"
    "TYPE=GAME SCENERY 2;NAME=VINE;IMAGE=BLOCK;\n"
    "TYPE=GAME SCENERY 3;NAME=PEBBLE;\n"
    "TYPE=MOVING STRUCTURE;NAME=LIFT;LINE=-16,0,16,0;IMAGE=BLOCK;\n"
    "TYPE=TURRET;NAME=GUN;RADIUS=4;*ROTATION_START=0;*ROTATION_END=64;LABEL=MOVING;IMAGE=DOT;\n";

}  // namespace

// The frame hook captures nothing and reaches the running test through this pointer.
EditorTest* EditorTest::playing_ = nullptr;

void EditorTest::SetUp() {
    GameTest::SetUp();
    ResetEditorAppState();
    ResetNewObjectChoice();
    // Taken before the working folder changes, so that TearDown can go back to it.
    previous_ = std::filesystem::current_path();
    data = TempDir() / "data";
    WriteFixtureDataFolder(data);
    // Appends to a file of the data folder, so it comes after the folder has been written.
    AddDefinitions(kEditorDefinitions);
    WriteFile(data / "own.kql", kOwnLevel);
    WriteFile(data / "castle.kql", kCastleLevel);
    std::filesystem::current_path(data);

    // The temporary files go to a private folder of this test.
    const std::filesystem::path runtime = TempDir() / "run";
    std::filesystem::create_directory(runtime);
    // An XDG runtime folder must be open to its owner alone.
    chmod(runtime.c_str(), 0700);
    // Copied into a string, since a later setenv may invalidate the pointer from getenv. The flag
    // tells an unset variable from an empty one.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
        hadRuntime_ = true;
        previousRuntime_ = old;
    }
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    display.SetFramePacing(false);
    platform::gMachine.display = &display;
    gFonts.raster = &raster;
}

void EditorTest::TearDown() {
    // The program goes first, while the display and the model it uses still stand.
    app_.reset();
    // The editor's own state, which the game's reset does not know.
    UninstallEditorModel();
    ResetNewObjectChoice();
    display.Close();
    if (hadRuntime_) setenv("XDG_RUNTIME_DIR", previousRuntime_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::current_path(previous_);
    ResetEditorAppState();
    // Drops the frame hook before playing_ becomes null, as the hook dereferences it unchecked.
    gPlayMode = cPlayMode{};
    playing_ = nullptr;
    GameTest::TearDown();
}

void EditorTest::StartEditorQuietly(const std::string& level) {
    app_ = std::make_unique<CKrombitApp>(display, nullptr);
    app_->InitInstance({level, 1u});
}

void EditorTest::StartEditor(const std::string& level) {
    StartEditorQuietly(level);
    // The Quick Start command is only posted at the start, so its dialog opens while
    // AnswerNextDialog runs the events.
    const bool answered = AnswerNextDialog([](QWidget& dialog) {
        auto* quickStart = qobject_cast<CQuickStart*>(&dialog);
        ASSERT_NE(quickStart, nullptr);
        quickStart->GoToEditorButton().click();
    });
    ASSERT_TRUE(answered) << "no Quick Start dialog";
    // A window manager gives the window back its activation and its focus.
    QApplication::setActiveWindow(&Frame());
    Frame().View().setFocus();
}

bool EditorTest::AnswerNextDialog(const std::function<void(QWidget&)>& answer, int rounds) {
    bool answered = false;
    QTimer timer;
    timer.setInterval(0);
    // An open dialog runs its own event loop inside processEvents, and the timer fires there too.
    // answered is set before the call, so a dialog that answer itself brings up is not answered as
    // well.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || answered) return;
        answered = true;
        timer.stop();
        answer(*dialog);
    });
    timer.start();
    // Ends without an answer after the given number of passes, so a dialog that never comes does
    // not hang the test.
    for (int i = 0; i < rounds && !answered; ++i) QCoreApplication::processEvents();
    timer.stop();
    return answered;
}

void EditorTest::ProcessEvents(int rounds) {
    for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}

// Only arms the hook; play starts later. Frames count from 1, and the clock has already moved when
// onFrame is called. With 3 frames, the third call posts Escape.
void EditorTest::PlayFrames(int frames, std::function<void(int)> onFrame) {
    frames_ = frames;
    frame_ = 0;
    onFrame_ = std::move(onFrame);
    playing_ = this;
    gPlayMode.beforeFrame = [] {
        EditorTest& test = *playing_;
        ++test.frame_;
        test.machine.clock.AdvanceFrame();
        if (test.onFrame_) test.onFrame_(test.frame_);
        if (test.frame_ == test.frames_) test.machine.messageQueue.PostKey(27);
        if (test.frame_ > 1000) test.machine.messageQueue.PostKey(27);  // a loop that never ends would hang
    };
}

void EditorTest::AddDefinitions(const char* text) { std::ofstream(data / "WATER.KQS", std::ios::app) << text; }

std::string EditorTest::LevelText() {
    const std::filesystem::path path = TempDir() / "level-now.kql";
    // A failed save marks the test as failed but does not stop it.
    EXPECT_TRUE(Succeeded(SaveLevelFile(path.c_str(), 0)));
    return ReadFile(path);
}

std::string EditorTest::ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void EditorTest::WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int EditorTest::Warnings() const {
    int n = 0;
    for (const auto& entry : machine.messages.entries) n += entry.kind == platform::MessageLog::Entry::Kind::Warning;
    return n;
}

std::vector<std::string> EditorTest::TemporaryFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    // The lock that marks the folder as a running editor's holds no level.
    for (const auto& entry : std::filesystem::directory_iterator(gSettings.tempFolder, error))
        if (entry.path().filename() != "lock") names.push_back(entry.path().filename().string());
    return names;
}
