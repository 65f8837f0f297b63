#pragma once
// Select Players: who takes part and under which name, one row per
// controller (three keyboard sets, the mouse, four joystick slots), each
// with a "Configure..." button for its controller. OK makes the ticks and
// names the participants; Cancel leaves them as they were. A controller
// dialog confirmed from here keeps its changes either way.

#include <QDialog>

#include <array>

#include "services/settings.h"

class QCheckBox;
class QLineEdit;

// The controller of a participant's slot as the person knows it: 0-2 the
// key sets "Keyboard 1" to "Keyboard 3", 3 "Mouse", 4-7 "Joystick 1" to
// "Joystick 4".
const char* ControllerName(int slot);

class CSelectPlayers : public QDialog {
    Q_OBJECT
public:
    // The joystick rows also set the slot's device for this run
    // (gInput.joystickIdentity).
    CSelectPlayers(cSettings& settings, QWidget* parent);

    void accept() override;

private:
    void Configure(int row);

    cSettings& settings_;
    std::array<QCheckBox*, kParticipants> selected_{};
    std::array<QLineEdit*, kParticipants> names_{};
};
