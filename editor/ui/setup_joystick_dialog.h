#pragma once
// Setup Joystick: which attached joystick a joystick slot uses, which of
// its buttons fire, switch the jetpack on and lay a mine, and whether the
// pad rumbles when its player is hurt. The Device list holds "<None>" and
// every attached joystick, and follows them while the dialog is open as
// they are plugged in and pulled out; choosing another device starts it
// with buttons 1, 2 and 3. The buttons are named as the device names them
// (a pad's "A", "B", "X"...). Only the Mine list offers "<None>" (mines then
// come from Fire with the stick pulled down to one side). OK with "<None>"
// forgets the device but keeps the buttons; with a device it stores the
// device and the three buttons, and a button list that shows none keeps
// the button as it was. "Calibrate Joystick" starts the desktop's
// calibration tool and is disabled when none is installed.

#include <QDialog>
#include <QTimer>

#include <optional>
#include <vector>

#include "input/devices.h"
#include "platform/input.h"

class QCheckBox;
class QComboBox;
class QPushButton;
struct cJoystickSlot;

class CSetupJoystick : public QDialog {
    Q_OBJECT
public:
    // The attached joysticks are those of platform::gMachine.joysticks.
    CSetupJoystick(cJoystickSlot& slot, std::optional<cJoystickIdentity>& identity, QWidget* parent);

    void accept() override;
    // Looks for devices plugged in or pulled out; the dialog's timer calls
    // it a few times a second.
    void FollowPlugging();

private:
    // The attached device the Device list shows, or none for "<None>".
    const platform::JoystickInfo* ChosenDevice() const;
    // Fills the Device list and selects the wanted device: the one of this
    // identity, else the first whose name is the slot's, then the first
    // whose name begins with it; else "<None>".
    void FillDeviceList();
    void DeviceChanged();
    void FillButtonLists();

    cJoystickSlot& slot_;
    std::optional<cJoystickIdentity>& identity_;
    std::vector<platform::JoystickInfo> devices_;
    // The device the person wants: the slot's until another is chosen.
    std::optional<cJoystickIdentity> wanted_;
    std::string wantedName_;
    uint32_t plugging_ = 0;
    bool filling_ = false;
    // The buttons the lists choose when they are filled.
    int fire_, jetpack_, mine_;
    QComboBox* device_;
    QComboBox* fireList_;
    QComboBox* jetpackList_;
    QComboBox* mineList_;
    QCheckBox* rumble_;
    QPushButton* calibrate_;
    QTimer pluggingTimer_;
};
