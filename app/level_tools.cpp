#include "app/level_tools.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/command_line.h"
#include "core/random.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "levels/level_file.h"
#include "levels/random_level.h"
#include "levels/reachability.h"
#include "platform/headless/headless.h"
#include "play/play_mode.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "world/game_object.h"

namespace {

// A path relative to the folder the program was started in.
std::string FromHere(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

const char* NameOf(const cGameObject& o) {
    if (!o.type) return "?";
    return o.type->name.empty() ? o.type->type.c_str() : o.type->name.c_str();
}

// The exit codes of --check-level: 1 says only that the top cannot be
// reached; a level (or data folder) that cannot be read is another answer.
constexpr int kTopReachable = 0;
constexpr int kTopUnreachable = 1;
constexpr int kNotChecked = 2;

[[noreturn]] void EndUnchecked(int) { std::_Exit(kNotChecked); }

// "x y NAME" for everything out of reach, then one line of totals. 0 when
// the top of the level can be reached on foot.
int ReportReachability() {
    const cReachability r = CheckReachability();
    if (!r.checked) {
        std::printf("no PLAYER definition with a foot line: nothing moves to check the level with\n");
        return kNotChecked;
    }
    for (const cUnreachableObject& u : r.unreachable)
        std::printf("%d %d %s\n", u.object->x, u.object->y, NameOf(*u.object));
    std::printf("%d of %d platforms reachable, %d %s on platforms out of reach; the top of the level %s\n",
                r.platforms - r.unreachablePlatforms, r.platforms, r.unreachableObjects,
                r.unreachableObjects == 1 ? "object" : "objects", r.topReachable ? "can be reached" : "cannot be reached");
    return r.topReachable ? kTopReachable : kTopUnreachable;
}

}  // namespace

int RunLevelTool(const cCommandLine& line, const std::string& dataFolder) {
    const bool newRandom = line.action == cCommandLine::Action::NewRandom;
    // Files named on the command line are the person's, not the data
    // folder's; a level to check is looked for here first.
    const std::string save = FromHere(line.save);
    std::string level = line.checkLevel;
    if (!level.empty() && access(level.c_str(), F_OK) == 0) level = FromHere(level);
    const std::string data = line.dataFolder.empty() ? dataFolder : line.dataFolder;
    if (chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "krombit: cannot use the data folder %s\n", data.c_str());
        return newRandom ? 1 : kNotChecked;
    }
    kq::srand(line.seed ? *line.seed : static_cast<uint32_t>(std::time(nullptr)));

    // Messages, the generator's warnings among them, go to stderr.
    platform::HeadlessMachine machine;
    machine.messages.echoToStderr = true;
    machine.Install();
    gReporting.shutdown = Shutdown;
    // A failure says why on stderr and ends the program: with 1, or for a
    // check that cannot be made with its own code.
    if (!newRandom) gReporting.endProgram = EndUnchecked;
    EndOnFailure(LoadSettings());
    gSound.soundOff = 1;                 // nothing here is heard
    EndOnFailure(OpenWindowDisplay());  // in memory: the pictures are read with its palette
    EndOnFailure(LoadGameAssets());
    StartLevel();

    int code = 0;
    if (newRandom) {
        GenerateRandomLevel();
        EndOnFailure(SaveLevelFile(save.c_str(), 0));
    } else {
        EndOnFailure(LoadLevelFile(level.c_str(), 0));
        code = ReportReachability();
    }
    Shutdown();
    platform::gMachine = platform::Machine{};
    return code;
}
