#include "platform/instance_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace platform {

namespace {

constexpr const char* kPrefix = "editor-";
// A folder is made under this prefix and renamed once its lock is held, so
// that no editor ever sees a folder of a running editor without its lock.
constexpr const char* kMaking = ".making-";
constexpr const char* kLockName = "lock";

// The lock of a folder, taken without waiting; -1 when it is held by a
// running editor or cannot be had.
int TakeLock(const std::string& folder, bool create) {
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT | O_EXCL : 0);
    const int fd = open((folder + kLockName).c_str(), flags, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool IsOwnFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

}  // namespace

InstanceFolder::~InstanceFolder() { Release(); }

InstanceFolder::InstanceFolder(InstanceFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::exchange(other.lock_, -1)) {
    other.path_.clear();
}

InstanceFolder& InstanceFolder::operator=(InstanceFolder&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        lock_ = std::exchange(other.lock_, -1);
        other.path_.clear();
    }
    return *this;
}

InstanceFolder InstanceFolder::Make(const std::string& base, std::string& why) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string making = base + kMaking + "XXXXXX";
        if (!mkdtemp(making.data())) {
            why = std::strerror(errno);
            return {};
        }
        const std::string suffix = making.substr(making.size() - 6);
        const int lock = TakeLock(making + "/", true);
        if (lock < 0) {
            why = std::strerror(errno);
            rmdir(making.c_str());
            return {};
        }
        const std::string path = base + kPrefix + suffix;
        // RENAME_NOREPLACE is not everywhere; a folder of that name is
        // looked for first, and rename never replaces a folder that holds
        // files.
        struct stat existing {};
        if (lstat(path.c_str(), &existing) != 0 && std::rename(making.c_str(), path.c_str()) == 0)
            return InstanceFolder(path + "/", lock);
        const int error = errno;
        close(lock);
        std::error_code ignored;
        std::filesystem::remove_all(making, ignored);
        why = std::strerror(error);
    }
    return {};
}

void InstanceFolder::Remove() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The lock goes last: until the folder is gone no other editor takes it.
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        if (entry.path().filename() != kLockName) std::filesystem::remove_all(entry.path(), ignored);
    std::filesystem::remove(path_ + kLockName, ignored);
    std::filesystem::remove(path_, ignored);
    Release();
}

void InstanceFolder::Release() {
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
    path_.clear();
}

std::vector<InstanceFolder> TakeAbandonedFolders(const std::string& base, const char* newest) {
    std::vector<std::pair<InstanceFolder, long long>> found;
    DIR* dir = opendir(base.c_str());
    if (!dir) return {};
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const bool instance = name.rfind(kPrefix, 0) == 0;
        const bool unfinished = name.rfind(kMaking, 0) == 0;
        if (!instance && !unfinished) continue;
        const std::string folder = base + name + "/";
        if (!IsOwnFolder(base + name)) continue;
        const int lock = TakeLock(folder, false);
        if (lock < 0) continue;
        InstanceFolder taken(folder, lock);
        // A folder never finished holds no level.
        if (unfinished) {
            taken.Remove();
            continue;
        }
        struct stat info {};
        const long long changed = stat(taken.File(newest).c_str(), &info) == 0
                                      ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec
                                      : -1;
        found.emplace_back(std::move(taken), changed);
    }
    closedir(dir);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<InstanceFolder> folders;
    for (auto& [folder, changed] : found) folders.push_back(std::move(folder));
    return folders;
}

}  // namespace platform
