#pragma once
// The autosave file of the running editor: the level as it stands, kept in
// the editor's own temporary folder so that a crash, a kill or a power cut
// loses nothing but the last few seconds. The level is written in memory on
// the editor's thread, which is quick; the file is written by a thread of
// its own, so that no edit waits for the disk. Each write goes to a file
// beside the autosave, reaches the disk, and then takes the autosave's
// name, so the autosave is always one whole level.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class cAutosave {
public:
    // path: the autosave file; its folder must exist.
    explicit cAutosave(std::string path);
    // Finishes what was asked for.
    ~cAutosave();
    cAutosave(const cAutosave&) = delete;
    cAutosave& operator=(const cAutosave&) = delete;

    const std::string& Path() const { return path_; }
    // The file is to hold this text; returns at once. Of texts asked for
    // before the writer came to them, only the newest is written.
    void Write(std::string text);
    // The file is to go; returns at once.
    void Remove();
    // Waits until all that was asked for is done. The system's reason why
    // the last write failed, or "" when it did not.
    std::string Flush();
    // The reason of a failed write not told yet, or "": each failure is
    // told once.
    std::string TakeFailure();

private:
    enum class eJob { None, Write, Remove };
    void Run();
    std::string WriteFile(const std::string& text) const;

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    eJob job_ = eJob::None;
    std::string text_;
    bool busy_ = false;
    bool stop_ = false;
    std::string failure_;
    bool failureTold_ = true;
    std::thread thread_;
};

// The level of the world as its file would hold it; empty when it could not
// be written (no memory).
std::string LevelTextOfWorld();
