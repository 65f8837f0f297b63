/*
 * Edits who takes part, one grid row per controller, on top of the settings it was given. Ticks
 * and names live in the widgets until accept copies them into settings_, so Cancel has nothing to
 * undo. Configure works differently: it hands references into settings_, and for joysticks into
 * gInput, to a controller's own dialog, which is why its changes do not wait for OK here. The row
 * number ties it all together, serving as index into the widgets, the player settings and the
 * controller names.
 */
#include "editor/ui/select_players_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "editor/ui/explanation_label.h"
#include "editor/ui/setup_joystick_dialog.h"
#include "editor/ui/setup_keyboard_dialog.h"
#include "editor/ui/setup_mouse_dialog.h"
#include "input/devices.h"

namespace {

// Rows 1 to 3 are the keyboard sets, row 4 the mouse, rows 5 to 8 the
// joystick slots.
constexpr int kMouseRow = kKeySets;
// In code the rows count from 0: with three key sets the mouse is row 3 and the first joystick row
// 4, so row 6 is joystick slot 2.
constexpr int kFirstJoystickRow = kMouseRow + 1;

// Names are kept as UTF-8 in at most 15 bytes, so a name with accented
// letters is refused a character earlier than one without, rather than cut
// when the settings are read again.
class cNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the keystroke. With 15 bytes, seven "é" take 14 and leave
    // room for one plain letter, while an eighth "é" would need 16. The field's maximum length
    // counts characters, not bytes, so it cannot replace this check.
    State validate(QString& input, int&) const override {
        return static_cast<size_t>(input.toUtf8().size()) <= kMaxPlayerName ? Acceptable : Invalid;
    }
};

}  // namespace

const char* ControllerName(int slot) {
    static const char* const kControllers[kParticipants] = {"Keyboard 1", "Keyboard 2", "Keyboard 3", "Mouse",
                                                            "Joystick 1", "Joystick 2", "Joystick 3", "Joystick 4"};
    // The string is a static literal, so the caller must not free it; a slot out of range gives
    // "?" rather than a read past the table.
    return slot >= 0 && slot < kParticipants ? kControllers[slot] : "?";
}

CSelectPlayers::CSelectPlayers(cSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setWindowTitle("Select Players");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeExplanation(
        "Please select participants by ticking the box to the left and entering a name. If you want to "
        "configure the controller press the button next to the name.",
        this));
    layout->addSpacing(layout->spacing());

    auto* grid = new QGridLayout;
    auto* validator = new cNameValidator(this);
    for (int row = 0; row < kParticipants; ++row) {
        selected_[row] = new QCheckBox(ControllerName(row), this);
        selected_[row]->setObjectName(QString("selected%1").arg(row + 1));
        selected_[row]->setChecked(settings.playerSelected[row]);
        names_[row] = new QLineEdit(QString::fromStdString(settings.playerNames[row]), this);
        names_[row]->setObjectName(QString("name%1").arg(row + 1));
        names_[row]->setMaxLength(static_cast<int>(kMaxPlayerName));
        names_[row]->setValidator(validator);
        names_[row]->setAccessibleName(QString("Name of the player on %1").arg(ControllerName(row)));
        names_[row]->setMinimumWidth(names_[row]->fontMetrics().averageCharWidth() * 20);
        auto* configure = new QPushButton("Configure...", this);
        configure->setObjectName(QString("configure%1").arg(row + 1));
        // Push buttons in a dialog are auto-default unless told otherwise and could then answer
        // Return; with that off, Return is left to the button box.
        configure->setAutoDefault(false);
        // row is captured by value because the lambda runs long after the loop has ended.
        connect(configure, &QPushButton::clicked, this, [this, row] { Configure(row); });
        grid->addWidget(selected_[row], row, 0);
        grid->addWidget(names_[row], row, 1);
        grid->addWidget(configure, row, 2);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    selected_[0]->setFocus();
}

void CSelectPlayers::Configure(int row) {
    if (row < kMouseRow) {
        CSetupKeyboard(settings_.keySets[row], this).exec();
    } else if (row == kMouseRow) {
        CSetupMouse(settings_.mouseReverse, this).exec();
    } else {
        // The rows after the mouse map onto slots from 0. The slot's settings and its device
        // identity are separate objects, and both are passed by reference so that the dialog can
        // change them.
        const int slot = row - kFirstJoystickRow;
        CSetupJoystick(settings_.joystickSlots[slot], gInput.joystickIdentity[slot], this).exec();
    }
}

void CSelectPlayers::accept() {
    for (int row = 0; row < kParticipants; ++row) {
        // Unticked rows are stored too, so the name of a player who sits out is still there next
        // time.
        settings_.playerSelected[row] = selected_[row]->isChecked();
        std::string name = names_[row]->text().toStdString();
        FitSettingText(name, kMaxPlayerName);
        settings_.playerNames[row] = name;
    }
    QDialog::accept();
}
