#pragma once
// The settings store of the desktop: an INI file in the user's XDG config
// folder ("Tandrel Software/Krombit Quorvane.ini"), one group per section.
// The file is read and written by our own INI text (platform/ini_text.h),
// so that its names are the settings' own ("Pl1 Name=Tavik"), not the
// percent-escaped ones of Qt's INI writer; files written that way are still
// read.

#include <QSettings>

#include "platform/settings_store.h"

namespace platform {

class QtSettings : public SettingsStore {
public:
    QtSettings();
    std::optional<int> ReadInt(std::string_view section, std::string_view name) override;
    std::optional<std::string> ReadString(std::string_view section, std::string_view name) override;
    std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section, std::string_view name) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;
    void WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) override;
    std::string Flush() override;

    // The file the values live in.
    QString FileName() const { return settings_.fileName(); }
    // The QSettings format of that file, registered once.
    static QSettings::Format Format();

private:
    QSettings settings_;
};

}  // namespace platform
