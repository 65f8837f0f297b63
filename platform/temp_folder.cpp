#include "platform/temp_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr const char* kFolderName = "krombit-quorvane";

// The base folders named by the environment must be absolute; a relative
// one would depend on the working folder and is ignored, as the XDG rules say.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(geteuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
    return {};
}

// Creates the missing folders above a cache candidate, private like it.
// False, with the folder that could not be made and why, when one is
// missing and cannot be made: that, not the candidate, is the cause.
bool CreateParents(const std::string& path, std::string& reason) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (mkdir(parent.c_str(), 0700) == 0 || errno == EEXIST) continue;
        const int error = errno;
        struct stat info {};
        if (stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        reason = parent + ": cannot be created (" + std::strerror(error) + ")";
        return false;
    }
    return true;
}

// Creates or checks one candidate; on refusal says why in reason.
bool TakeFolder(const std::string& path, std::string& reason) {
    bool created = false;
    if (mkdir(path.c_str(), 0700) == 0) {
        created = true;
    } else if (errno != EEXIST) {
        reason = path + ": cannot be created (" + std::strerror(errno) + ")";
        return false;
    }
    // Opened without following a link, and checked through the open
    // descriptor, so that what is checked is what was opened.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        reason = path + ": not a directory (" + std::strerror(errno) + ")";
        return false;
    }
    // A folder made just now may have lost bits to the umask; it is ours.
    if (created) fchmod(fd, 0700);
    struct stat info {};
    const bool statted = fstat(fd, &info) == 0;
    close(fd);
    if (!statted || !S_ISDIR(info.st_mode)) {
        reason = path + ": not a directory";
        return false;
    }
    if (info.st_uid != geteuid()) {
        reason = path + ": belongs to another user";
        return false;
    }
    if ((info.st_mode & 07777) != 0700) {
        reason = path + ": may be entered by other users (mode is not 0700)";
        return false;
    }
    return true;
}

}  // namespace

TempFolder FindTempFolder() {
    struct Candidate {
        std::string path;
        bool makeParents;  // the runtime folder belongs to the login; never made here
    };
    std::vector<Candidate> candidates;
    const std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime.empty()) candidates.push_back({runtime + "/" + kFolderName, false});
    std::string cache = AbsoluteEnv("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = HomeFolder();
        if (!home.empty()) cache = home + "/.cache";
    }
    if (!cache.empty()) candidates.push_back({cache + "/" + kFolderName, true});

    TempFolder result;
    for (const Candidate& candidate : candidates) {
        std::string reason;
        if (candidate.makeParents && !CreateParents(candidate.path, reason)) {
            result.problems += reason + "\n";
            continue;
        }
        if (TakeFolder(candidate.path, reason)) {
            result.path = candidate.path + "/";
            return result;
        }
        result.problems += reason + "\n";
    }
    if (candidates.empty()) result.problems = "neither XDG_RUNTIME_DIR, XDG_CACHE_HOME nor HOME is set\n";
    return result;
}

}  // namespace platform
