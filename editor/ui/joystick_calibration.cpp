#include "editor/ui/joystick_calibration.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

struct cCandidate {
    const char* program;
    const char* module;  // a KDE settings module the program opens, or none
    int qtMajor;         // the Qt the module is built with
};

constexpr cCandidate kCandidates[] = {
    {"jstest-gtk", nullptr, 0},
    {"kcmshell6", "kcm_gamecontroller", 6},
    {"kcmshell5", "kcm_joystick", 5},
};

// Where the distributions put the Qt plugins, after the user's own paths.
QStringList PluginFolders(int qtMajor) {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
    const QString qt = QString("qt%1").arg(qtMajor);
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/", "/usr/lib/aarch64-linux-gnu/", "/usr/lib64/", "/usr/lib/"})
        folders << QString(lib) + qt + "/plugins";
    return folders;
}

// A settings module that kcmshell cannot find only shows an error, so it
// is offered only when its plugin is installed.
bool ModuleInstalled(const char* module, int qtMajor) {
    const QString file = QString(module) + ".so";
    for (const QString& folder : PluginFolders(qtMajor))
        for (const char* sub : {"plasma/kcms/systemsettings/", "plasma/kcms/", "kcms/", ""})
            if (QFileInfo::exists(QDir(folder).filePath(QString(sub) + file))) return true;
    return false;
}

}  // namespace

std::optional<cCalibrationTool> FindCalibrationTool() {
    for (const cCandidate& candidate : kCandidates) {
        const QString path = QStandardPaths::findExecutable(candidate.program);
        if (path.isEmpty()) continue;
        if (candidate.module && !ModuleInstalled(candidate.module, candidate.qtMajor)) continue;
        cCalibrationTool tool{path, {}};
        if (candidate.module) tool.arguments << candidate.module;
        return tool;
    }
    return std::nullopt;
}

bool StartCalibrationTool(const cCalibrationTool& tool) { return QProcess::startDetached(tool.program, tool.arguments); }
