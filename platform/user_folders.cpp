/*
 * Builds folder paths as text from the environment and the user's password entry, creating
 * nothing; an empty string passes upward to mean that no base was found.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr const char* kUserFolderName = "krombit-quorvane";

// The XDG rules ignore a relative base folder.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    // The password entry stands in when HOME is unset or relative.
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

}  // namespace

std::string UserDataFolder() {
    std::string base = AbsoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (home.empty()) return "";
        base = home + "/.local/share";
    }
    return base + "/" + kUserFolderName;
}

std::string UserLevelsFolder() {
    const std::string data = UserDataFolder();
    // Without this test an empty base would give "/levels" at the root.
    return data.empty() ? "" : data + "/levels";
}
