/*
 * Keeps settings in a map keyed by section and name, filled once from what ParseIni returns and
 * afterwards changed only by the write methods. A value is one IniValue, either text or a block of
 * bytes, so WriteInt stores decimal digits and ReadInt parses them again on each call. Lookups
 * match names exactly, including case.
 */
#include "platform/ini_settings.h"

#include <charconv>

namespace platform {

IniSettings::IniSettings(std::string_view text) {
    for (IniEntry& entry : ParseIni(text)) values_[{entry.section, entry.name}] = std::move(entry.value);
}

const IniValue* IniSettings::Find(std::string_view section, std::string_view name) const {
    auto it = values_.find(std::make_pair(std::string(section), std::string(name)));
    return it == values_.end() ? nullptr : &it->second;
}

std::optional<int> IniSettings::ReadInt(std::string_view section, std::string_view name) {
    const IniValue* value = Find(section, name);
    if (!value || value->isBytes) return std::nullopt;
    // std::from_chars takes a minus sign but no plus sign, so a leading '+' is dropped first.
    std::string_view digits = value->text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be used up: "12" gives 12, while "12px", an empty text or a number too
    // large for int gives nothing.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return number;
}

std::optional<std::string> IniSettings::ReadString(std::string_view section, std::string_view name) {
    const IniValue* value = Find(section, name);
    if (!value || value->isBytes) return std::nullopt;
    return value->text;
}

std::optional<std::vector<uint8_t>> IniSettings::ReadBinary(std::string_view section, std::string_view name) {
    const IniValue* value = Find(section, name);
    if (!value) return std::nullopt;
    // Text is handed out as its bytes too; only a missing entry gives nothing.
    return std::vector<uint8_t>(value->text.begin(), value->text.end());
}

void IniSettings::WriteInt(std::string_view section, std::string_view name, int value) {
    values_[{std::string(section), std::string(name)}] = {std::to_string(value), false};
}

void IniSettings::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    values_[{std::string(section), std::string(name)}] = {std::string(value), false};
}

void IniSettings::WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) {
    values_[{std::string(section), std::string(name)}] = {std::string(value.begin(), value.end()), true};
}

}  // namespace platform
