#include "editor/ui/setup_joystick_dialog.h"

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

constexpr int kNoDevice = -1;
const QString kNone = QStringLiteral("<None>");

QComboBox* List(const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    return list;
}

// The chosen button, or the old one when the list shows none.
void Store(const QComboBox* list, int& button) {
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

    if (platform::gMachine.joysticks) devices_ = platform::gMachine.joysticks->List();
    device_->addItem(kNone, kNoDevice);
    for (size_t index = 0; index < devices_.size(); ++index)
        device_->addItem(QString::fromStdString(devices_[index].name), static_cast<int>(index));
    ChooseInitialDevice(identity);
    FillButtonLists();
    connect(device_, &QComboBox::currentIndexChanged, this, &CSetupJoystick::DeviceChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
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
    return index == kNoDevice ? nullptr : &devices_[static_cast<size_t>(index)];
}

// The device the slot uses this run, found by its identity, so that of two
// equal pads the right one shows; else the first whose name is the slot's,
// then the first whose name begins with it; else "<None>".
void CSetupJoystick::ChooseInitialDevice(const std::optional<cJoystickIdentity>& identity) {
    const QString name = QString::fromStdString(slot_.name);
    int chosen = -1;
    for (size_t index = 0; index < devices_.size() && chosen < 0; ++index)
        if (identity && devices_[index].identity == *identity) chosen = static_cast<int>(index);
    if (!name.isEmpty()) {
        for (size_t index = 0; index < devices_.size() && chosen < 0; ++index)
            if (QString::fromStdString(devices_[index].name).compare(name, Qt::CaseInsensitive) == 0)
                chosen = static_cast<int>(index);
        for (size_t index = 0; index < devices_.size() && chosen < 0; ++index)
            if (QString::fromStdString(devices_[index].name).startsWith(name, Qt::CaseInsensitive))
                chosen = static_cast<int>(index);
    }
    device_->setCurrentIndex(device_->findData(chosen < 0 ? kNoDevice : chosen));
}

void CSetupJoystick::DeviceChanged() {
    fire_ = kFirstButtonOffset;
    jetpack_ = kFirstButtonOffset + 1;
    mine_ = kFirstButtonOffset + 2;
    FillButtonLists();
}

void CSetupJoystick::FillButtonLists() {
    for (QComboBox* list : {fireList_, jetpackList_, mineList_}) list->clear();
    const platform::JoystickInfo* device = ChosenDevice();
    const int count = device && platform::gMachine.joysticks ? platform::gMachine.joysticks->ButtonCount(device->identity) : 0;
    for (int button = 0; button < count && kFirstButtonOffset + button <= kLastButtonOffset; ++button) {
        const QString name = QString("Button %1").arg(button + 1);
        for (QComboBox* list : {fireList_, jetpackList_, mineList_}) list->addItem(name, kFirstButtonOffset + button);
    }
    if (device) mineList_->addItem(kNone, kNoButton);
    fireList_->setCurrentIndex(fireList_->findData(fire_));
    jetpackList_->setCurrentIndex(jetpackList_->findData(jetpack_));
    const int mine = mineList_->findData(mine_);
    mineList_->setCurrentIndex(mine >= 0 ? mine : mineList_->findData(kNoButton));
    for (QComboBox* list : {fireList_, jetpackList_, mineList_}) list->setEnabled(list->count() > 0);
}

void CSetupJoystick::accept() {
    const platform::JoystickInfo* device = ChosenDevice();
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
    }
    QDialog::accept();
}
