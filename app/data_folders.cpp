#include "app/data_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefinitionFile = "WATER.KQS";
constexpr const char* kUserFolderName = "krombit-quorvane";

// The XDG rules ignore a relative base folder.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

}  // namespace

std::string FindDataFolder(const std::string& requested, const std::string& programFile,
                           const std::string& installedRelative, const std::string& buildFolder) {
    if (!requested.empty()) return requested;
    if (!programFile.empty() && !installedRelative.empty()) {
        std::error_code error;
        const fs::path installed = fs::path(programFile).parent_path() / installedRelative;
        if (fs::is_regular_file(installed / kDefinitionFile, error))
            return fs::weakly_canonical(installed, error).string();
    }
    return buildFolder;
}

std::string RunningProgramFile() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : self.string();
}

namespace {

// The user's data folder for the game; "" without a home.
std::string UserDataFolder() {
    std::string base = AbsoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (home.empty()) return "";
        base = home + "/.local/share";
    }
    return (fs::path(base) / kUserFolderName).string() + "/";
}

}  // namespace

std::string FindOutputFolder(const std::string& dataFolder) {
    if (access(dataFolder.c_str(), W_OK) == 0) return "";
    const std::string folder = UserDataFolder();
    if (folder.empty()) return "";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || access(folder.c_str(), W_OK) != 0) return "";
    return folder;
}

std::string FindReplayFolder() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? "" : folder + "replays/";
}
