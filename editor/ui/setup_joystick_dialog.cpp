/*
 * Lets a joystick slot be tied to an attached device and its buttons, working on copies until
 * accept writes them back. wanted_ and wantedName_ hold the device being looked for, and fire_,
 * jetpack_ and mine_ the buttons, apart from what the lists can show at the moment; that is how a
 * choice survives a device being unplugged. A timer runs FollowPlugging, which refills the device
 * list when the attached devices change. FillDeviceList has to run before FillButtonLists, because
 * the buttons offered are those of the device then selected.
 */
#include "editor/ui/setup_joystick_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/explanation_label.h"
#include "editor/ui/joystick_calibration.h"
#include "platform/platform.h"
#include "services/settings.h"

namespace {

// Item data of the "<None>" device entry. Real entries carry their index into devices_, which
// starts at 0, so the two cannot clash.
constexpr int kNoDevice = -1;
// How often the dialog looks for pads plugged in and pulled out.
constexpr int kPluggingMilliseconds = 200;
const QString kNone = QStringLiteral("<None>");

QComboBox* List(const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    return list;
}

// The chosen button, or the old one when the list shows none.
void Store(const QComboBox* list, int& button) {
    // An index of -1 means the list is empty or its button was not found; the caller's value is
    // then left alone.
    if (list->currentIndex() >= 0) button = list->currentData().toInt();
}

}  // namespace

CSetupJoystick::CSetupJoystick(cJoystickSlot& slot, std::optional<cJoystickIdentity>& identity, QWidget* parent)
    : QDialog(parent),
      slot_(slot),
      identity_(identity),
      fire_(slot.fire),
      jetpack_(slot.jetpack),
      mine_(slot.mine) {
    setWindowTitle("Setup Joystick");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeExplanation(
        "Move the character around by moving the joystick. Place a mine by pressing Fire while pulling the "
        "joystick towards you to and to the left or right or if you have a joystick with more than two buttons "
        "select a button for it.",
        this));
    layout->addSpacing(layout->spacing());

    device_ = List("device", this);
    fireList_ = List("fire", this);
    jetpackList_ = List("jetpack", this);
    mineList_ = List("mine", this);
    auto* form = new QFormLayout;
    form->addRow("&Device", device_);
    form->addRow("&Fire", fireList_);
    form->addRow("&Jetpack", jetpackList_);
    form->addRow("&Mine", mineList_);
    layout->addLayout(form);

    rumble_ = new QCheckBox("&Rumble when hit", this);
    rumble_->setObjectName("rumble");
    rumble_->setChecked(slot.rumble);
    form->addRow(QString(), rumble_);

    wanted_ = identity;
    wantedName_ = slot.name;
    // Takes the starting value that FollowPlugging compares against, so that the first timer tick
    // does not refill the list without need.
    if (platform::gMachine.joysticks) plugging_ = platform::gMachine.joysticks->Update();
    FillDeviceList();
    FillButtonLists();
    connect(device_, &QComboBox::currentIndexChanged, this, &CSetupJoystick::DeviceChanged);
    connect(&pluggingTimer_, &QTimer::timeout, this, &CSetupJoystick::FollowPlugging);
    pluggingTimer_.start(kPluggingMilliseconds);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The action role keeps the dialog open when this button is pressed.
    calibrate_ = buttons->addButton("Ca&librate Joystick", QDialogButtonBox::ActionRole);
    calibrate_->setObjectName("calibrate");
    const std::optional<cCalibrationTool> tool = FindCalibrationTool();
    calibrate_->setEnabled(tool.has_value());
    calibrate_->setToolTip(tool ? "Opens " + QFileInfo(tool->program).fileName()
                                : "No joystick calibration tool is installed (for example jstest-gtk)");
    connect(calibrate_, &QPushButton::clicked, this, [this] {
        // Looked up again: the tool may have gone since the dialog opened.
        const std::optional<cCalibrationTool> now = FindCalibrationTool();
        if (!now || !StartCalibrationTool(*now))
            QMessageBox::warning(this, windowTitle(), "The joystick calibration tool could not be started.");
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    device_->setFocus();
}

const platform::JoystickInfo* CSetupJoystick::ChosenDevice() const {
    const int index = device_->currentIndex() >= 0 ? device_->currentData().toInt() : kNoDevice;
    // The pointer leads into devices_ and dangles once FillDeviceList rebuilds that vector, so
    // copy what is needed before refilling.
    return index == kNoDevice ? nullptr : &devices_[static_cast<size_t>(index)];
}

void CSetupJoystick::FillDeviceList() {
    // Clearing and refilling the list emits currentIndexChanged. Without this flag DeviceChanged
    // would take those signals for a choice by the person, forget the wanted device and reset the
    // buttons.
    filling_ = true;
    devices_.clear();
    if (platform::gMachine.joysticks) devices_ = platform::gMachine.joysticks->List();
    device_->clear();
    device_->addItem(kNone, kNoDevice);
    for (size_t index = 0; index < devices_.size(); ++index)
        device_->addItem(QString::fromStdString(devices_[index].name), static_cast<int>(index));

    // Of two equal pads the identity tells which one it is.
    const QString name = QString::fromStdString(wantedName_);
    int chosen = -1;
    for (size_t index = 0; index < devices_.size() && chosen < 0; ++index)
        if (wanted_ && devices_[index].identity == *wanted_) chosen = static_cast<int>(index);
    // An empty name has to be kept out, as every device name begins with it. The whole-name pass
    // runs before the prefix pass: for "Pad", with "Pad Pro" and "pad" attached, index 1 is
    // chosen. The prefix pass is needed because accept may have shortened the stored name to fit
    // the settings.
    if (!name.isEmpty()) {
        for (size_t index = 0; index < devices_.size() && chosen < 0; ++index)
            if (QString::fromStdString(devices_[index].name).compare(name, Qt::CaseInsensitive) == 0)
                chosen = static_cast<int>(index);
        for (size_t index = 0; index < devices_.size() && chosen < 0; ++index)
            if (QString::fromStdString(devices_[index].name).startsWith(name, Qt::CaseInsensitive))
                chosen = static_cast<int>(index);
    }
    device_->setCurrentIndex(device_->findData(chosen < 0 ? kNoDevice : chosen));
    filling_ = false;
}

void CSetupJoystick::FollowPlugging() {
    if (!platform::gMachine.joysticks) return;
    const uint32_t plugging = platform::gMachine.joysticks->Update();
    if (plugging == plugging_) return;
    plugging_ = plugging;
    const platform::JoystickInfo* before = ChosenDevice();
    // The identity is copied because the refill below invalidates the pointer. Comparing
    // identities rather than indexes also recognises the same device after it has moved in the
    // list.
    const std::optional<cJoystickIdentity> shown = before ? std::optional(before->identity) : std::nullopt;
    // The buttons chosen so far stay chosen when their device comes back.
    Store(fireList_, fire_);
    Store(jetpackList_, jetpack_);
    Store(mineList_, mine_);
    FillDeviceList();
    const platform::JoystickInfo* after = ChosenDevice();
    // The button lists are left alone while the same device stays selected. If it was pulled out
    // they empty, and on later ticks Store finds nothing in them, so the saved buttons wait for
    // its return.
    if ((after ? std::optional(after->identity) : std::nullopt) != shown) FillButtonLists();
}

void CSetupJoystick::DeviceChanged() {
    if (filling_) return;
    const platform::JoystickInfo* device = ChosenDevice();
    // Choosing "<None>" clears both the identity and the name, so a device plugged in later is not
    // selected by itself.
    wanted_ = device ? std::optional(device->identity) : std::nullopt;
    wantedName_ = device ? device->name : std::string();
    fire_ = kFirstButtonOffset;
    jetpack_ = kFirstButtonOffset + 1;
    mine_ = kFirstButtonOffset + 2;
    FillButtonLists();
}

void CSetupJoystick::FillButtonLists() {
    for (QComboBox* list : {fireList_, jetpackList_, mineList_}) list->clear();
    const platform::JoystickInfo* device = ChosenDevice();
    platform::JoystickFeatures features;
    if (device && platform::gMachine.joysticks) features = platform::gMachine.joysticks->Features(device->identity);
    for (const platform::JoystickButton& button : features.buttons) {
        // The lists carry the settings' numbering, not the device's: button number 2 becomes
        // kFirstButtonOffset + 2. Buttons that would land beyond kLastButtonOffset are not
        // offered.
        if (kFirstButtonOffset + button.number > kLastButtonOffset) continue;
        const QString name = QString::fromStdString(button.name);
        for (QComboBox* list : {fireList_, jetpackList_, mineList_})
            list->addItem(name, kFirstButtonOffset + button.number);
    }
    // Added only with a device present. Without one the Mine list must stay empty, or
    // FollowPlugging would store "<None>" over the mine button being kept.
    if (device) mineList_->addItem(kNone, kNoButton);
    fireList_->setCurrentIndex(fireList_->findData(fire_));
    jetpackList_->setCurrentIndex(jetpackList_->findData(jetpack_));
    const int mine = mineList_->findData(mine_);
    // On a pad with two buttons the default third button is not found, so Mine falls back to
    // "<None>". Fire and Jetpack have no such entry and show no selection instead.
    mineList_->setCurrentIndex(mine >= 0 ? mine : mineList_->findData(kNoButton));
    for (QComboBox* list : {fireList_, jetpackList_, mineList_}) list->setEnabled(list->count() > 0);
    // Disabling the box leaves its tick as it was, so accept stores the earlier setting for a pad
    // that cannot rumble.
    rumble_->setEnabled(features.rumble);
}

void CSetupJoystick::accept() {
    const platform::JoystickInfo* device = ChosenDevice();
    // Cleared first, so that "<None>" leaves no identity behind from the device used before.
    identity_.reset();
    if (!device) {
        slot_.name.clear();
    } else {
        slot_.name = device->name;
        FitSettingText(slot_.name, kMaxJoystickName);
        identity_ = device->identity;
        Store(fireList_, slot_.fire);
        Store(jetpackList_, slot_.jetpack);
        Store(mineList_, slot_.mine);
        slot_.rumble = rumble_->isChecked();
    }
    QDialog::accept();
}
