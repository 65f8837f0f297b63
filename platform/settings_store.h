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
    virtual void Flush() = 0;
};

}  // namespace platform
