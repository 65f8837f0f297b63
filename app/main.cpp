// krombit: the level editor; or, asked so, plays a level full screen, in a
// window, or headless.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "app/command_line.h"
#include "app/data_folders.h"
#include "app/editor_app.h"
#include "app/input_script.h"
#include "app/level_tools.h"
#include "app/network_commands.h"
#include "app/replay_commands.h"
#include "play/state_dump.h"
#include "assets/output_folder.h"
#include "core/random.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/screenshot.h"
#include "input/devices.h"
#include "platform/desktop.h"
#include "platform/headless/headless.h"
#include "platform/ini_settings.h"
#include "platform/regular_file.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "replay/replay_folder.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

// A headless run: the clock moves a step (a sixtieth of a second) a frame,
// so that every frame runs one step of the world; the script's input comes
// in, and in the last frame Escape ends the game.
struct cHeadlessRun {
    platform::HeadlessMachine machine;
    cInputScript script;
    std::unique_ptr<platform::IniSettings> settings;  // --settings, in place of the settings in memory
    int frames = 1;
    int frame = 0;
    // A network game: the frames count the steps of the shared game, the
    // script's frames too, and the game itself ends when they have run.
    bool network = false;
};
// The hooks below are plain functions without a context argument, so they reach their objects
// through these pointers. main owns both objects.
cHeadlessRun* gHeadless = nullptr;
platform::Desktop* gDesktop = nullptr;

void HeadlessFrame() {
    cHeadlessRun& run = *gHeadless;
    if (run.network) {
        // The loop comes round while a step waits for the others, and runs
        // several steps at once when they come late: the script moves on
        // with the steps alone, and none of its frames is skipped, so that
        // a key message on a frame run in a burst is still given.
        run.machine.clock.AdvanceFrame();
        while (run.frame < gGame.step + 1) run.script.Apply(++run.frame, run.machine);
        return;
    }
    ++run.frame;
    run.machine.clock.AdvanceFrame();
    run.script.Apply(run.frame, run.machine);
    if (run.frame == run.frames) run.machine.messageQueue.PostKey(27);
}

bool StartOutput() {
    gDesktop->StartAudio();
    return true;
}
void StopOutput() { gDesktop->PauseAudio(); }

// The pointer must be free to click a message box.
void BeforeBox() {
    if (platform::gMachine.mouse) platform::gMachine.mouse->Unacquire();
}

// A path relative to the folder the program was started in.
std::string FromHere(const std::string& path) {
    // An empty path stays empty, since main reads it as "not asked for". The call must come before
    // chdir, or the path would be completed with the data folder.
    if (path.empty() || path[0] == '/') return path;
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

// A file named on the command line, read whole; a folder, a FIFO or a
// device is refused as a missing file is.
bool ReadTextFile(const char* what, const std::string& path, std::string& text) {
    std::string why;
    if (platform::ReadRegularFile(path.c_str(), text, why)) return true;
    std::fprintf(stderr, "krombit: cannot read the %s %s: %s\n", what, path.c_str(), why.c_str());
    return false;
}

bool WriteStateDump(const std::string& path) {
    std::ofstream out(path);
    out << DescribeWorldState();
    out.close();
    return static_cast<bool>(out);
}


}  // namespace

int main(int argc, char** argv) {
    const cCommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
        case cCommandLine::Action::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case cCommandLine::Action::Version:
            std::printf("krombit %s\n", KQ_VERSION);
            return 0;
        case cCommandLine::Action::Error:
            std::fprintf(stderr, "krombit: %s\n%s", line.error.c_str(), kUsage);
            return 2;
        case cCommandLine::Action::NewRandom:
        case cCommandLine::Action::CheckLevel:
            return RunLevelTool(line, FindDataFolder("", RunningProgramFile(), KQ_INSTALLED_DATA, KQ_DEFAULT_DATA));
        case cCommandLine::Action::Play:
        case cCommandLine::Action::VerifyReplay:
            break;
    }
    const bool verifying = line.action == cCommandLine::Action::VerifyReplay;

    std::unique_ptr<cHeadlessRun> headless;
    if (line.headless || verifying) {
        headless = std::make_unique<cHeadlessRun>();
        if (line.frames > 0) headless->frames = line.frames;
        if (!line.inputScript.empty()) {
            std::string text;
            if (!ReadTextFile("input script", line.inputScript, text)) return 1;
            headless->script = cInputScript::Parse(text);
            if (!headless->script.error.empty()) {
                std::fprintf(stderr, "krombit: %s\n", headless->script.error.c_str());
                return 1;
            }
        }
        if (!line.settingsFile.empty()) {
            std::string text;
            if (!ReadTextFile("settings file", line.settingsFile, text)) return 1;
            headless->settings = std::make_unique<platform::IniSettings>(text);
        }
    }

    // Output goes where the person asked, not into the data folder; a level
    // named on the command line is looked for here first.
    const std::string screenshot = FromHere(line.screenshot);
    const std::string dumpState = FromHere(line.dumpState);
    const std::string record = FromHere(line.record);
    const std::string replay = FromHere(line.replay);
    const std::string verify = FromHere(line.verifyReplay);
    std::string level = line.level;
    if (!level.empty() && access(level.c_str(), F_OK) == 0) level = FromHere(level);
    const std::string data = FindDataFolder(line.dataFolder, RunningProgramFile(), KQ_INSTALLED_DATA, KQ_DEFAULT_DATA);
    if (chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "krombit: cannot use the data folder %s\n", data.c_str());
        return 1;
    }
    gOutputFolder.path = FindOutputFolder(".");
    // Games played here are recorded; a headless run only when asked.
    if (!headless) gReplays.folder = FindReplayFolder();
    if (StartsEditor(line)) return RunEditor(argc, argv, {level, line.seed});
    if (level.empty()) level = "demo.kql";
    kq::srand(line.seed ? *line.seed : static_cast<uint32_t>(std::time(nullptr)));

    std::unique_ptr<platform::Desktop> desktop =
        headless ? platform::Desktop::StartOffscreen(argc, argv) : platform::Desktop::Start(argc, argv);
    gDesktop = desktop.get();
    if (headless) {
        headless->machine.messages.echoToStderr = true;
        headless->machine.Install();
        headless->script.AttachJoysticks(headless->machine);
        if (headless->settings) platform::gMachine.settings = headless->settings.get();
        headless->network = line.host || !line.join.empty();
        gHeadless = headless.get();
        gPlayMode.beforeFrame = HeadlessFrame;
    } else {
        desktop->Install(platform::gMachine);
        gSound.startOutput = StartOutput;
        gSound.stopOutput = StopOutput;
    }
    gFonts.raster = &desktop->Text();
    gReporting.shutdown = Shutdown;
    gReporting.beforeBox = BeforeBox;

    // What the game cannot start without ends the program with its message.
    EndOnFailure(LoadSettings());
    if (platform::gMachine.display) platform::gMachine.display->SetIntegerScaling(gSettings.integerScaling);
    CreateSoundDevice();
    CreateFonts();
    EndOnFailure(OpenSoundDevice());
    CloseAllMusic();
    StartInput();
    gPlayMode.seed = line.seed;
    gPlayMode.recordTo = record;

    int code = 0;
    if (verifying)
        code = VerifyReplayFile(line.verifyReplay, verify);
    else if (line.host || !line.join.empty())
        code = RunNetworkGame(line, level, record);
    else if (!replay.empty())
        code = WatchReplayFile(line.replay, replay, line.windowed);
    else
        EndOnFailure(PlayLevelFile(level.c_str(), line.windowed));

    // What was asked for and could not be written fails the run.
    if (!screenshot.empty() && gDisplay.backBuffer &&
        !WriteScreenshotFile(screenshot.c_str(), *gDisplay.backBuffer, gDisplay.paletteEntries)) {
        std::fprintf(stderr, "krombit: cannot write %s\n", screenshot.c_str());
        code = 1;
    }
    if (!dumpState.empty() && !WriteStateDump(dumpState)) {
        std::fprintf(stderr, "krombit: cannot write %s\n", dumpState.c_str());
        code = 1;
    }
    Shutdown();
    SaveSettings();
    return code;
}
