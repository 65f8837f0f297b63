/*
 * Hands level text to a writer thread through a single slot: Write and Remove put the newest
 * request in job_ and text_ under mutex_, replacing one not yet taken, and Run takes it out and
 * works on the disk with the lock released. busy_ marks that work, so that Flush waits for both an
 * empty slot and an idle writer. Results come back through failure_. LevelTextOfWorld makes the
 * level's text and uses none of this state.
 */
#include "editor/model/autosave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "levels/level_file.h"

// thread_ is declared last in the class, so the mutex, the condition and the flags exist before
// Run uses them.
cAutosave::cAutosave(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

cAutosave::~cAutosave() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void cAutosave::Write(std::string text) {
    {
        std::lock_guard lock(mutex_);
        job_ = eJob::Write;
        text_ = std::move(text);
    }
    changed_.notify_all();
}

void cAutosave::Remove() {
    {
        std::lock_guard lock(mutex_);
        job_ = eJob::Remove;
        text_.clear();
    }
    changed_.notify_all();
}

std::string cAutosave::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return job_ == eJob::None && !busy_; });
    return failure_;
}

std::string cAutosave::TakeFailure() {
    std::lock_guard lock(mutex_);
    if (failureTold_) return {};
    failureTold_ = true;
    return failure_;
}

void cAutosave::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || job_ != eJob::None; });
        // A job still in the slot when stop_ is set is done first, so the destructor's join can
        // last as long as a disk write.
        if (job_ == eJob::None) return;  // stopping with nothing left to do
        const eJob job = std::exchange(job_, eJob::None);
        std::string text = std::move(text_);
        text_.clear();
        busy_ = true;
        lock.unlock();
        std::string failure;
        if (job == eJob::Write) failure = WriteFile(text);
        else if (std::remove(path_.c_str()) != 0 && errno != ENOENT) failure = std::strerror(errno);
        lock.lock();
        busy_ = false;
        if (job == eJob::Write || !failure.empty()) {
            // The same reason twice in a row is told once; a successful write between them empties
            // failure_, so the second is then told again.
            if (failure != failure_) failureTold_ = failure.empty();
            failure_ = std::move(failure);
        }
        changed_.notify_all();
    }
}

std::string cAutosave::WriteFile(const std::string& text) const {
    // The folder is this editor's alone, so the name beside is free.
    const std::string beside = path_ + ".saving";
    const int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    int error = 0;
    // A write may take part of the text: if 600 of 1000 bytes went, the next call starts at 600
    // with 400 left.
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    // On the disk before it takes the autosave's name: after a power cut
    // the autosave is the old level or the new one, never a part of one.
    if (!error && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(beside.c_str(), path_.c_str()) != 0) error = errno;
    if (error) {
        std::remove(beside.c_str());
        return std::strerror(error);
    }
    return {};
}

std::string LevelTextOfWorld() {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (!file) return {};
    bool ok = SaveLevel(file, 0);
    // fclose stands first so that it runs even after a failed save; buffer and size are final only
    // once it has returned.
    ok = std::fclose(file) == 0 && ok;
    std::string text = ok ? std::string(buffer, size) : std::string();
    std::free(buffer);
    return text;
}
