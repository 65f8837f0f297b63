#pragma once
// The four levels opened or saved last, newest first, kept in the settings
// store as "File1" to "File4" of the section "Recent File List".

#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

class CRecentFiles {
public:
    static constexpr int kSize = 4;

    // Puts path first; a path already in the list moves up, the oldest
    // beyond four goes.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }

    // Empty and unusable values are skipped.
    void Read(platform::SettingsStore& store);
    // Writes all four names; the unused ones empty.
    void Write(platform::SettingsStore& store) const;

private:
    std::vector<std::string> entries_;
};
