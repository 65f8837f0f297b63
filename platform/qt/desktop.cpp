/*
 * Builds the desktop the program runs on: a real one with window, input and sound, or an offscreen
 * one that offers a text raster and leaves the machine untouched. Desktop::Start holds Qt's
 * messages back while the real desktop is constructed, which wires window, input, audio and music
 * together. Install then lends the machine pointers to the desktop's own members, so the desktop
 * must outlive their use. If audio does not open, sound and music stay null and the rest works
 * without them.
 */
#include "platform/qt/qt_desktop.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/fluid/fluid_music.h"
#include "platform/qt/qt_settings.h"
#include "platform/qt/qt_text.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_joysticks.h"
#include "platform/steady_clock.h"

namespace platform {

namespace {

class OffscreenDesktop : public Desktop {
public:
    OffscreenDesktop(int& argc, char** argv) : application_(argc, argv) {}
    void Install(Machine&) override {}
    TextRaster& Text() override { return text_; }

private:
    QApplication application_;
    QtTextRaster text_;
};

class RealDesktop;
// Set as the last step of the real desktop's constructor and cleared first in its destructor, so
// it stays null with an offscreen desktop.
RealDesktop* gTheDesktop = nullptr;

class RealDesktop : public QtDesktop {
public:
    RealDesktop(int& argc, char** argv) : application_(argc, argv), input_(clock_) {
        application_.setApplicationName("Krombit Quorvane");
        GameWindow& window = display_.OwnWindow();
        window.setWindowTitle("Krombit Quorvane");
        AttachWindow(window);
        // Closing the play window ends play as Escape does.
        window.SetCloseHandler([this] { input_.messageQueue().Post({WindowMessage::Kind::KeyDown, 27}); });
        // The pointer belongs to whichever window shows the game.
        input_.mouse().grabPointer = [this] {
            GameWindow* active = display_.ActiveWindow();
            return active && active->SetPointerGrabbed(true);
        };
        input_.mouse().releasePointer = [this] {
            if (GameWindow* active = display_.ActiveWindow()) active->SetPointerGrabbed(false);
            // The own window may still hold a grab from before another window became the active
            // one.
            display_.OwnWindow().SetPointerGrabbed(false);
        };

        audio_ = SdlAudio::Open();
        if (audio_) {
            music_ = FluidMusic::Create(SdlAudio::kRate);
            if (music_) audio_->GetMixer().SetMusicSource(music_.get());
        }
        gTheDesktop = this;
    }
    ~RealDesktop() override {
        gTheDesktop = nullptr;
        // The output stops before the music it plays goes away.
        if (audio_) audio_->GetMixer().SetMusicSource(nullptr);
        // Members are destroyed in reverse order of declaration, which would take music_ before
        // audio_, so the output is ended by hand here.
        audio_.reset();
    }

    QtDisplay& GetDisplay() override { return display_; }
    QtInput& GetInput() override { return input_; }
    QtMessages& GetMessages() override { return messages_; }
    void AttachWindow(GameWindow& window) override { window.SetInputSink(&input_); }

    void Install(Machine& machine) override {
        machine.clock = &clock_;
        machine.display = &display_;
        machine.keyboard = &input_.keyboard();
        machine.mouse = &input_.mouse();
        machine.joysticks = &joysticks_;
        machine.messageQueue = &input_.messageQueue();
        machine.sound = audio_ ? &audio_->GetMixer() : nullptr;
        machine.music = music_.get();
        machine.messages = &messages_;
        machine.settings = &settings_;
    }
    TextRaster& Text() override { return text_; }
    void StartAudio() override {
        if (audio_) audio_->Start();
    }
    void PauseAudio() override {
        if (audio_) audio_->Pause();
    }

private:
    // The order matters: Qt must be up before the window is made and until it is gone, and input_
    // takes clock_ in its constructor.
    QApplication application_;
    SteadyClock clock_;
    QtInput input_;
    QtDisplay display_;
    SdlJoysticks joysticks_;
    QtMessages messages_;
    QtSettings settings_;
    QtTextRaster text_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<FluidMusic> music_;
};

// Without a display Qt's platform plugin cannot start and ends the program
// with an abort and a page of plugin messages. While the desktop starts, its
// messages are held back: a fatal one becomes one line saying what is
// missing, and the others are passed on once the start has worked.
struct StartMessages {
    // Points into argv[0] once Start has found a name there; the text is not copied.
    const char* program = "krombit";
    std::vector<std::pair<QtMsgType, std::string>> held;
    QtMessageHandler previous = nullptr;
};
StartMessages gStart;

void HoldStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        gStart.held.emplace_back(type, text.toStdString());
        return;
    }
    std::fprintf(stderr, "%s: no display was found; --headless runs without one\n", gStart.program);
    // Returning would let Qt abort, and a normal exit would run static destructors with the
    // application half built; _Exit does neither.
    std::_Exit(1);
}

}  // namespace

QtDesktop* TheQtDesktop() { return gTheDesktop; }

std::unique_ptr<Desktop> Desktop::Start(int& argc, char** argv) {
    if (argc > 0 && argv[0]) {
        // "/usr/bin/krombit" gives "krombit"; a name without a slash is used whole.
        const char* slash = std::strrchr(argv[0], '/');
        gStart.program = slash ? slash + 1 : argv[0];
    }
    gStart.previous = qInstallMessageHandler(HoldStartMessage);
    auto desktop = std::make_unique<RealDesktop>(argc, argv);
    // The earlier handler is back before the replay, so a message logged meanwhile is not appended
    // to held while the loop walks it.
    qInstallMessageHandler(gStart.previous);
    for (const auto& [type, text] : gStart.held) {
        const QMessageLogContext none;
        if (gStart.previous) gStart.previous(type, none, QString::fromStdString(text));
        else std::fprintf(stderr, "%s\n", text.c_str());
    }
    gStart.held.clear();
    return desktop;
}

std::unique_ptr<Desktop> Desktop::StartOffscreen(int& argc, char** argv) {
    // Qt reads this while the application object is constructed, so it must be set first; it
    // replaces any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<OffscreenDesktop>(argc, argv);
}

}  // namespace platform
