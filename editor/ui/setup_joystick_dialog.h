#pragma once
// Setup Joystick: which attached joystick a joystick slot uses and which of
// its buttons fire, switch the jetpack on and lay a mine. The Device list
// holds "<None>" and every attached joystick; choosing another device
// starts it with buttons 1, 2 and 3. Only the Mine list offers "<None>"
// (mines then come from Fire with the stick pulled down to one side).
// OK with "<None>" forgets the device but keeps the buttons; with a device
// it stores the device and the three buttons, and a button list that shows
// none keeps the button as it was. "Calibrate Joystick" starts the
// desktop's calibration tool and is disabled when none is installed.

#include <QDialog>

#include <optional>
#include <vector>

#include "input/devices.h"
#include "platform/input.h"

class QComboBox;
class QPushButton;
struct cJoystickSlot;

class CSetupJoystick : public QDialog {
    Q_OBJECT
public:
    // The attached joysticks are those of platform::gMachine.joysticks.
    CSetupJoystick(cJoystickSlot& slot, std::optional<cJoystickIdentity>& identity, QWidget* parent);

    void accept() override;

private:
    // The attached device the Device list shows, or none for "<None>".
    const platform::JoystickInfo* ChosenDevice() const;
    void ChooseInitialDevice(const std::optional<cJoystickIdentity>& identity);
    void DeviceChanged();
    void FillButtonLists();

    cJoystickSlot& slot_;
    std::optional<cJoystickIdentity>& identity_;
    std::vector<platform::JoystickInfo> devices_;
    // The buttons the lists choose when they are filled.
    int fire_, jetpack_, mine_;
    QComboBox* device_;
    QComboBox* fireList_;
    QComboBox* jetpackList_;
    QComboBox* mineList_;
    QPushButton* calibrate_;
};
