#pragma once
// The folder of one running editor inside the private folder of the
// temporary files (temp_folder.h): its autosave and clipboard files live
// there, so that editors running side by side never share a file. The
// folder is made under a name nobody else has, and a lock on a file in it
// is held for as long as its editor runs. The system drops the lock when
// the process ends however it ends, so a folder whose lock anybody can take
// belongs to an editor that is gone: one that crashed, was killed or was
// ended by a signal, and may have left an unsaved level behind.

#include <string>
#include <vector>

namespace platform {

class InstanceFolder {
public:
    InstanceFolder() = default;
    ~InstanceFolder();
    InstanceFolder(InstanceFolder&& other) noexcept;
    InstanceFolder& operator=(InstanceFolder&& other) noexcept;
    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    // A new folder of this editor below base (a folder path ending with
    // '/'), held from now on. None, with why in the system's words, when
    // it cannot be made.
    static InstanceFolder Make(const std::string& base, std::string& why);

    // The folder, ending with '/'; empty for none.
    const std::string& Path() const { return path_; }
    bool Held() const { return lock_ >= 0; }
    // The folder's file of that name.
    std::string File(const char* name) const { return path_ + name; }

    // Deletes the folder with everything in it, then lets go of it.
    void Remove();
    // Lets go of the folder and leaves it as it is, for the next start.
    void Release();

private:
    friend std::vector<InstanceFolder> TakeAbandonedFolders(const std::string& base, const char* newest);
    InstanceFolder(std::string path, int lock) : path_(std::move(path)), lock_(lock) {}

    std::string path_;
    int lock_ = -1;
};

// The folders below base whose editors are gone, each now held by this
// editor so that no other editor starting meanwhile takes it too; the one
// whose file named newest changed last first, folders without that file
// last.
std::vector<InstanceFolder> TakeAbandonedFolders(const std::string& base, const char* newest);

}  // namespace platform
