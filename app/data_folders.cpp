/*
 * Chooses folders by trying candidates in order and asking the file system about them, with an
 * empty string for no answer. RunningProgramFile gives a path that suits FindDataFolder's
 * programFile; when it is empty, the installed folder is skipped.
 */
#include "app/data_folders.h"

#include "platform/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefinitionFile = "WATER.KQS";

}  // namespace

std::string FindDataFolder(const std::string& requested, const std::string& programFile,
                           const std::string& installedRelative, const std::string& buildFolder) {
    if (!requested.empty()) return requested;
    if (!programFile.empty() && !installedRelative.empty()) {
        std::error_code error;
        // With /opt/k/bin/krombit and "../share" this ends up as /opt/k/share.
        const fs::path installed = fs::path(programFile).parent_path() / installedRelative;
        // The error argument keeps a missing or unreadable folder from throwing; it just counts as
        // not found.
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

std::string FindOutputFolder(const std::string& dataFolder) {
    if (access(dataFolder.c_str(), W_OK) == 0) return "";
    const std::string user = UserDataFolder();
    if (user.empty()) return "";
    const fs::path folder = user;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || access(folder.c_str(), W_OK) != 0) return "";
    return folder.string() + "/";
}

std::string FindReplayFolder() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? "" : (fs::path(folder) / "replays").string() + "/";
}
