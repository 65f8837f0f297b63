/*
 * Opens a path without waiting, inspects the descriptor it got, and hands on a stdio stream only
 * for a regular file; ReadRegularFile loads the whole content through it.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string SystemReason(int error) { return std::strerror(error); }

std::FILE* OpenRegularFile(const char* path, std::string& why) {
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = SystemReason(errno);
        return nullptr;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file tested is the very one that will
    // be read.
    if (fstat(fd, &info) != 0) {
        why = SystemReason(errno);
        close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? SystemReason(EISDIR) : "not a regular file";
        close(fd);
        return nullptr;
    }
    // A regular file never blocks; reads go on as usual.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        // Until fdopen succeeds the descriptor is still ours to close; afterwards fclose closes it
        // too.
        why = SystemReason(errno);
        close(fd);
    }
    return file;
}

bool ReadRegularFile(const char* path, std::string& text, std::string& why) {
    std::FILE* file = OpenRegularFile(path, why);
    if (!file) return false;
    // A failed open leaves text as it was; a read that fails later leaves the part read so far.
    text.clear();
    char buffer[8192];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // Saved at once, since fclose may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) why = SystemReason(error);
    return !failed;
}

}  // namespace platform
