#pragma once
// The joystick calibration tool of the desktop, if one is installed:
// jstest-gtk, or the game controller module of KDE's system settings
// (Plasma 6, then Plasma 5). GNOME has none of its own. Looked up on PATH
// (and the KDE modules among the Qt plugins) each time it is asked for.

#include <QString>
#include <QStringList>

#include <optional>

struct cCalibrationTool {
    QString program;  // the full path of the program
    QStringList arguments;
};

std::optional<cCalibrationTool> FindCalibrationTool();

// Starts the tool as a process of its own and does not wait for it; false
// when it could not be started.
bool StartCalibrationTool(const cCalibrationTool& tool);
