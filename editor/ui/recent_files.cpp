/*
 * Keeps a short list of paths, newest first and without duplicates, and copies it to and from a
 * settings store.
 */
#include "editor/ui/recent_files.h"

#include <algorithm>

#include "platform/settings_store.h"

namespace {

constexpr const char* kSection = "Recent File List";

std::string ValueName(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

void CRecentFiles::Add(const std::string& path) {
    if (path.empty()) return;
    // Removing first prevents duplicates: adding c to a, b, c, d gives c, a, b, d, while adding e
    // gives e, a, b, c. Paths are compared exactly, letter case included.
    Remove(path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > kSize) entries_.resize(kSize);
}

void CRecentFiles::Remove(const std::string& path) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}

void CRecentFiles::Read(platform::SettingsStore& store) {
    entries_.clear();
    for (int i = 0; i < kSize; ++i) {
        const auto value = store.ReadString(kSection, ValueName(i));
        if (!value || value->empty()) continue;
        if (std::find(entries_.begin(), entries_.end(), *value) == entries_.end()) entries_.push_back(*value);
    }
}

void CRecentFiles::Write(platform::SettingsStore& store) const {
    // Writing the unused names as empty clears entries left in the store by a longer list.
    for (int i = 0; i < kSize; ++i)
        store.WriteString(kSection, ValueName(i), i < static_cast<int>(entries_.size()) ? entries_[i] : "");
}
