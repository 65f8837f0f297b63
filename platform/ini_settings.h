#pragma once
// Settings taken from an INI text in the settings file's format, held in
// memory: what a headless run is given with --settings FILE. Writes change
// only the values in memory; the file is never written.

#include <map>
#include <string>
#include <string_view>

#include "platform/ini_text.h"
#include "platform/settings_store.h"

namespace platform {

class IniSettings : public SettingsStore {
public:
    explicit IniSettings(std::string_view text);
    // A text that is a whole decimal number (a sign allowed).
    std::optional<int> ReadInt(std::string_view section, std::string_view name) override;
    // A block of bytes is no text; anything else is.
    std::optional<std::string> ReadString(std::string_view section, std::string_view name) override;
    std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section, std::string_view name) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;
    void WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) override;
    std::string Flush() override { return {}; }

private:
    const IniValue* Find(std::string_view section, std::string_view name) const;

    std::map<std::pair<std::string, std::string>, IniValue> values_;
};

}  // namespace platform
