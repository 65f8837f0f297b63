#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The user's stored settings: values by section and name, each an integer,
// a text or a block of bytes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<int> ReadInt(std::string_view section, std::string_view name) = 0;
    virtual std::optional<std::string> ReadString(std::string_view section, std::string_view name) = 0;
    virtual std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section, std::string_view name) = 0;
    virtual void WriteInt(std::string_view section, std::string_view name, int value) = 0;
    virtual void WriteString(std::string_view section, std::string_view name, std::string_view value) = 0;
    virtual void WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) = 0;
    // Makes the written values durable (a no-op where writes already are).
    // "" when they are, otherwise why not in the system's words.
    virtual std::string Flush() = 0;
};

// A store that only notes what is written, one "section/name=value" line
// each, in the order written: what the settings are, as one text.
class MemoryTextSettings : public SettingsStore {
public:
    std::optional<int> ReadInt(std::string_view, std::string_view) override { return std::nullopt; }
    std::optional<std::string> ReadString(std::string_view, std::string_view) override { return std::nullopt; }
    std::optional<std::vector<uint8_t>> ReadBinary(std::string_view, std::string_view) override { return std::nullopt; }
    void WriteInt(std::string_view section, std::string_view name, int value) override {
        Note(section, name, std::to_string(value));
    }
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override {
        Note(section, name, value);
    }
    void WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) override {
        Note(section, name, std::string(value.begin(), value.end()));
    }
    std::string Flush() override { return {}; }

    std::string text;

private:
    void Note(std::string_view section, std::string_view name, std::string_view value) {
        text.append(section).append("/").append(name).append("=").append(value).append("\n");
    }
};

}  // namespace platform
