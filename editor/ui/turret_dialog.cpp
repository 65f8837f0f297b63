/*
 * Edits a turret through a reference held for the dialog's lifetime. The constructor fills three
 * text fields and two sliders from the turret, turning its angles into degrees. OK runs accept(),
 * which passes each text field through ReadField() into local variables and writes to the turret
 * only when all three have passed. Cancel leaves the turret untouched.
 */
#include "editor/ui/turret_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QVBoxLayout>

#include "display/surfaces.h"
#include "editor/model/angles.h"
#include "editor/ui/labelled_slider.h"
#include "world/turret.h"

namespace {

QLineEdit* NumberField(const QString& objectName, int value, QWidget* parent) {
    auto* field = new QLineEdit(QString::number(value), parent);
    field->setObjectName(objectName);
    field->setAlignment(Qt::AlignRight);
    // Room for "-360" and "1000" with a little to spare.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) +
                           field->fontMetrics().averageCharWidth() * 2);
    return field;
}

// A label for a field, with its shortcut letter.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Qt treats the & in a label as a shortcut only when the label has a buddy, and the shortcut
    // then moves the focus there: Alt+T in "&to:" reaches the second angle.
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CTurretDlg::CTurretDlg(cTurret& turret, QWidget* parent) : QDialog(parent), turret_(turret) {
    setWindowTitle("Properties of Turret");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;

    firstAngle_ = NumberField("firstAngle", AngleToDegrees(turret.rotationStart), this);
    secondAngle_ = NumberField("secondAngle", AngleToDegrees(turret.rotationEnd), this);
    auto* angles = new QHBoxLayout;
    angles->addWidget(firstAngle_);
    angles->addWidget(Label("&to:", secondAngle_, this));
    angles->addWidget(secondAngle_);
    angles->addWidget(new QLabel("degrees", this));
    angles->addStretch(1);
    form->addRow(Label("Rotation &angle (counter clock wise):", firstAngle_, this), angles);

    armour_ = NumberField("armour", turret.armour, this);
    auto* armour = new QHBoxLayout;
    armour->addWidget(armour_);
    armour->addWidget(new QLabel("%", this));
    armour->addStretch(1);
    form->addRow(Label("A&rmor:", armour_, this), armour);

    const cLabelledSlider speed =
        MakeLabelledSlider("rotationSpeed", "Slow", "Fast", 0, kFastestTurretTurn, turret.rotationSpeed.ToInt(), this);
    rotationSpeed_ = speed.slider;
    form->addRow(Label("Rotation &speed:", rotationSpeed_, this), speed.row);

    const cLabelledSlider delay =
        MakeLabelledSlider("fireDelay", "Short", "Long", kShortestFireDelay, kLongestFireDelay, turret.fireDelay, this);
    fireDelay_ = delay.slider;
    form->addRow(Label("&Fire delay:", fireDelay_, this), delay.row);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    firstAngle_->setFocus();
}

bool CTurretDlg::ReadField(QLineEdit* field, int minimum, int maximum, const QString& message, int& value) {
    bool number = false;
    // toInt() returns 0 for empty text, "12.5" or a number too large for an int, and 0 is a valid
    // angle. Only the flag tells such input from a typed 0, so it is tested along with the range.
    const int read = field->text().trimmed().toInt(&number);
    if (number && read >= minimum && read <= maximum) {
        value = read;
        return true;
    }
    QMessageBox::warning(this, windowTitle(), message);
    field->setFocus();
    field->selectAll();
    return false;
}

void CTurretDlg::accept() {
    const QString angleRange = QString("a whole number from %1 to %2 degrees").arg(kLeastTurretAngle).arg(kMostTurretAngle);
    int first = 0, second = 0, armour = 0;
    // The || chain stops at the first field that fails, so the user sees one message at a time and
    // the focus stays on that field. With armour "0" both angles have been read by then, but only
    // into locals.
    if (!ReadField(firstAngle_, kLeastTurretAngle, kMostTurretAngle,
                   "The first rotation angle must be " + angleRange + ".", first) ||
        !ReadField(secondAngle_, kLeastTurretAngle, kMostTurretAngle,
                   "The second rotation angle must be " + angleRange + ".", second) ||
        !ReadField(armour_, kLeastTurretArmour, kMostTurretArmour,
                   QString("Armor must be a whole number from %1 to %2 %.").arg(kLeastTurretArmour).arg(kMostTurretArmour),
                   armour))
        return;

    turret_.fireDelay = fireDelay_->value();
    turret_.rotationSpeed = cFixed(rotationSpeed_->value());
    turret_.rotationStart = DegreesToAngle(first);
    turret_.rotationEnd = DegreesToAngle(second);
    turret_.armour = armour;
    // Must follow the assignment of rotationStart: with 90 and 180 entered, the turret aims at the
    // converted 90.
    turret_.SetAngle(turret_.rotationStart);
    // Without an image or a surface there is nothing to mark for redrawing, yet the new values are
    // kept and the dialog closes.
    if (turret_.image && turret_.surface)
        turret_.surface->MarkDirty(turret_.left, turret_.top, turret_.right, turret_.bottom);
    QDialog::accept();
}
