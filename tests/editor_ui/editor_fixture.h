#pragma once
// The editor program on the offscreen platform over the headless machine:
// its clock, input, message queue, boxes and settings are the headless
// ones, while frames go to a real display and so into the editor's view.
// Each test works in a data folder of its own with a few small levels.

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/editor_app.h"
#include "platform/headless/block_text_raster.h"
#include "platform/qt/qt_display.h"
#include "tests/support/game_test.h"

class CMainFrame;

class EditorTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with this level on its command line (none: a new
    // level) and answers the Quick Start dialog it opens with Go To Editor.
    void StartEditor(const std::string& level = "");
    // Starts the program, leaving the posted Quick Start command alone.
    void StartEditorQuietly(const std::string& level = "");
    CMainFrame& Frame() { return app_->MainFrame(); }

    // Runs the window system's events; the next modal dialog that opens is
    // handed to answer, which must close it. False when none opened.
    bool AnswerNextDialog(const std::function<void(QWidget&)>& answer, int rounds = 20);
    // Runs the window system's pending events a few times over.
    static void ProcessEvents(int rounds = 5);

    // Each frame of play moves the clock 16 ms and calls onFrame with the
    // frame's number; Escape comes after frames frames.
    void PlayFrames(int frames, std::function<void(int)> onFrame = nullptr);

    // More definitions for the data folder; before the editor starts.
    void AddDefinitions(const char* text);
    // The level as the level file would hold it now.
    std::string LevelText();
    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& text);
    int Warnings() const;
    // The files in the folder of the temporary files.
    std::vector<std::string> TemporaryFiles() const;

    std::filesystem::path data;  // the data folder, also the working folder
    platform::QtDisplay display;
    platform::BlockTextRaster raster;
    std::unique_ptr<CKrombitApp> app_;

    // Levels of the data folder, each with objects of its own.
    static constexpr const char* kOwnLevel =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=300;Y=200;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=50;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=120;Y=1500;\n";
    static constexpr const char* kCastleLevel =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=77;Y=100;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=77;Y=400;\n";

private:
    std::filesystem::path previous_;
    std::string previousRuntime_;
    bool hadRuntime_ = false;
    int frames_ = 0;
    int frame_ = 0;
    std::function<void(int)> onFrame_;
    static EditorTest* playing_;
};
