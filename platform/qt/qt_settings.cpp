/*
 * Keeps the game's settings in a QSettings object whose file is parsed and formatted by the
 * functions here instead of Qt's own INI code. Reads and writes go through QSettings' map under
 * "section/name" keys, while ReadIni and WriteIni translate between that map and the file's
 * entries when QSettings loads or saves. A write therefore reports no failure itself; Flush syncs
 * and returns the reason as text, empty on success.
 */
#include "platform/qt/qt_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QVariant>

#include <cerrno>
#include <cstring>

#include "platform/ini_text.h"

namespace platform {

namespace {

// Texts are kept as UTF-8 in the game and in the file.
QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString KeyOf(std::string_view section, std::string_view name) { return ToQt(section) + '/' + ToQt(name); }

// A key without a section stands in [General], as in Qt's INI files.
constexpr std::string_view kGeneral = "General";

// Numbers arrive as text, since the file marks only byte values as a kind of their own; ReadInt
// converts them when asked.
bool ReadIni(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray text = device.readAll();
    for (const IniEntry& entry : ParseIni(std::string_view(text.constData(), static_cast<size_t>(text.size())))) {
        const QString key = entry.section == kGeneral ? ToQt(entry.name) : KeyOf(entry.section, entry.name);
        const std::string& value = entry.value.text;
        if (entry.value.isBytes)
            map.insert(key, QByteArray(value.data(), static_cast<qsizetype>(value.size())));
        else
            map.insert(key, ToQt(value));
    }
    return true;
}

// The first slash parts section from name, so "A/B/C" becomes name "B/C" in section "A", and a key
// without a slash goes to [General].
bool WriteIni(QIODevice& device, const QSettings::SettingsMap& map) {
    std::vector<IniEntry> entries;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.indexOf('/');
        IniEntry entry;
        entry.section = slash < 0 ? std::string(kGeneral) : key.left(slash).toStdString();
        entry.name = (slash < 0 ? key : key.mid(slash + 1)).toStdString();
        // Bytes keep their flag because passing them through a QString would alter those that are
        // not valid UTF-8.
        if (it.value().typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = it.value().toByteArray();
            entry.value = {std::string(bytes.constData(), static_cast<size_t>(bytes.size())), true};
        } else {
            entry.value = {it.value().toString().toStdString(), false};
        }
        entries.push_back(std::move(entry));
    }
    const std::string text = FormatIni(entries);
    // A short write counts as failure too, which QSettings then shows in its status.
    return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace

QSettings::Format QtSettings::Format() {
    // The static registers the format on the first call, and later calls get the same value.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), ReadIni, WriteIni);
    return format;
}

QtSettings::QtSettings()
    : settings_(Format(), QSettings::UserScope, QStringLiteral("Tandrel Software"),
                QStringLiteral("Krombit Quorvane")) {}

// Gives nothing both for a missing value and for text that is no whole int, such as "12a".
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

// A value that is present but empty gives an empty vector, not nullopt.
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

std::string QtSettings::Flush() {
    settings_.sync();
    if (settings_.status() == QSettings::NoError) return {};
    // QSettings says only that it failed; the system says why, asked the
    // same way: the folder made, the file opened for writing.
    const QFileInfo file(settings_.fileName());
    const std::string folder = file.absolutePath().toStdString();
    // The search starts at 1 to skip the root slash. For "/home/a/b" the passes make "/home",
    // "/home/a" and, once no slash is left, the whole path; the break must come before the step,
    // as npos + 1 would wrap to 0 and start over.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
        if (slash == std::string::npos) break;
    }
    const std::string probe = folder + "/.krombit-quorvane-probe";
    // With O_EXCL the open succeeds only if it created the file, so the unlink below cannot remove
    // one that was already there.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    // Reached only when the folder and a new file in it could be made, so there is no system error
    // to pass on.
    return settings_.status() == QSettings::FormatError ? "the file is no settings file" : "cannot be written";
}

}  // namespace platform
