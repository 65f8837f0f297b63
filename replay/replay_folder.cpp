/*
 * Names, lists and prunes the recorded games in a folder. A file under the ".part" name counts as
 * a game still being written for as long as somebody holds a lock on it. TidyReplayFolder gives
 * abandoned ones their final name first and then deletes the oldest, so a rescued game is counted
 * among those kept.
 */
#include "replay/replay_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "replay/replay_format.h"

namespace fs = std::filesystem;

cReplays gReplays;

void ResetReplays() { gReplays = cReplays{}; }

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A ".part" file nobody holds is a game that was not recorded to its end.
bool NobodyWrites(const fs::path& path) {
    // A file that cannot be opened counts as being written, so it is left alone.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    // LOCK_NB makes flock fail at once instead of waiting for the writer. A lock gained here goes
    // again with the close below.
    const bool free = ::flock(file, LOCK_EX | LOCK_NB) == 0;
    ::close(file);
    return free;
}

}  // namespace

std::string NewReplayPath(const std::string& folder, const std::string& levelName, std::time_t when) {
    // These zeros remain in the name when the time cannot be converted.
    char stamp[32] = "0000-00-00 00-00-00";
    std::tm local{};
    if (localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string level = levelName.empty() ? "level" : levelName.substr(0, 64);
    for (char& c : level)
        if (c == '/' || c == '\0' || c == '\n') c = '_';
    // Joined without a separator, so folder must bring its own '/' at the end.
    const std::string base = folder + stamp + " " + level;
    std::string path = base + kReplayExtension;
    std::error_code ignored;
    // The ".part" name is tested too, since a game under way has not taken its final name yet.
    // With the plain name taken, the first one tried ends in " 2".
    for (int n = 2; fs::exists(path, ignored) || fs::exists(path + ".part", ignored); ++n)
        path = base + " " + std::to_string(n) + kReplayExtension;
    return path;
}

std::vector<std::string> ReplaysInFolder(const std::string& folder) {
    struct cFound {
        fs::file_time_type time;
        std::string path;
    };
    std::vector<cFound> found;
    std::error_code error;
    // A folder that cannot be opened gives an end iterator and so an empty list, with no
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string path = entry.path().string();
        if (!EndsWith(path, kReplayExtension) || !entry.is_regular_file(error)) continue;
        found.push_back({entry.last_write_time(error), path});
    }
    // The names begin with the date and time, so they break a tie of times.
    std::sort(found.begin(), found.end(), [](const cFound& a, const cFound& b) {
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    std::vector<std::string> paths;
    for (cFound& f : found) paths.push_back(std::move(f.path));
    return paths;
}

bool MakeReplayFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    fs::create_directories(folder, error);
    // The error decides, not the returned value, which is false as well for a folder that already
    // exists.
    return !error;
}

bool TidyReplayFolder(const std::string& folder, int keep) {
    if (!MakeReplayFolder(folder)) return false;
    std::error_code error;
    const std::string part = std::string(kReplayExtension) + ".part";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string path = entry.path().string();
        if (!EndsWith(path, part) || !NobodyWrites(entry.path())) continue;
        std::error_code ignored;
        // Takes off the 5 characters of ".part": "a.kqr.part" becomes "a.kqr".
        const std::string whole = path.substr(0, path.size() - 5);
        // A rename would replace a file already bearing that name, so the ".part" file then stays
        // as it is.
        if (!fs::exists(whole, ignored)) fs::rename(path, whole, ignored);
    }
    const std::vector<std::string> replays = ReplaysInFolder(folder);
    // The list runs from newest to oldest: with keep 2 and five replays, entries 2, 3 and 4 go. A
    // negative keep counts as 0 and deletes them all.
    for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < replays.size(); ++i) {
        std::error_code ignored;
        fs::remove(replays[i], ignored);
    }
    return true;
}
