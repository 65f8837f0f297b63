#include "platform/qt/qt_settings.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform {

namespace {

// Texts are kept as UTF-8 in the game and in the file.
QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString KeyOf(std::string_view section, std::string_view name) { return ToQt(section) + '/' + ToQt(name); }

}  // namespace

QtSettings::QtSettings()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tandrel Software"),
                QStringLiteral("Krombit Quorvane")) {}

std::optional<int> QtSettings::ReadInt(std::string_view section, std::string_view name) {
    const QVariant value = settings_.value(KeyOf(section, name));
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok) return std::nullopt;
    return number;
}

std::optional<std::string> QtSettings::ReadString(std::string_view section, std::string_view name) {
    const QVariant value = settings_.value(KeyOf(section, name));
    if (!value.isValid()) return std::nullopt;
    // An INI value with commas reads back as a list of its parts.
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
}

std::optional<std::vector<uint8_t>> QtSettings::ReadBinary(std::string_view section, std::string_view name) {
    const QVariant value = settings_.value(KeyOf(section, name));
    if (!value.isValid()) return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void QtSettings::WriteInt(std::string_view section, std::string_view name, int value) {
    settings_.setValue(KeyOf(section, name), value);
}

void QtSettings::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    settings_.setValue(KeyOf(section, name), ToQt(value));
}

void QtSettings::WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) {
    settings_.setValue(KeyOf(section, name),
                       QByteArray(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size())));
}

void QtSettings::Flush() { settings_.sync(); }

}  // namespace platform
