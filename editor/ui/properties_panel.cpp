/*
 * Shows a summary of the selection in labels and number fields, and turns a confirmed edit into a
 * call to setField. The constructor builds the widgets and files the edits in fields_ by enum
 * value; Show then fills them from a summary. shown_ holds the last summary, so a repeated call
 * with an equal one returns at once, and a count of -1 in it forces the next call through. An edit
 * travels from editingFinished to Confirm, on to setField, and back through SummariseSelection
 * into Show.
 */
#include "editor/ui/properties_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString Shown(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString("(several)");
}

}  // namespace

CPropertiesPanel::CPropertiesPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("Properties");
    count_ = new QLabel(this);
    type_ = new QLabel(this);
    name_ = new QLabel(this);
    for (QLabel* label : {type_, name_}) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(count_);
    auto* common = new QFormLayout;
    common->addRow("Type:", type_);
    common->addRow("Name:", name_);
    common->addRow("&X:", MakeField(eSelectionField::X, "Level column of the position, from the left"));
    common->addRow("&Y:", MakeField(eSelectionField::Y, "Level row of the position, from the bottom"));
    layout->addLayout(common);

    structure_ = new QGroupBox("Moving structure", this);
    auto* structureForm = new QFormLayout(structure_);
    structureForm->addRow("Speed:", MakeField(eSelectionField::Speed, "Pixels per second"));
    layout->addWidget(structure_);

    turret_ = new QGroupBox("Turret", this);
    auto* turretForm = new QFormLayout(turret_);
    turretForm->addRow("Rotation from:", MakeField(eSelectionField::FirstAngle, "Degrees, counter clock wise"));
    turretForm->addRow("to:", MakeField(eSelectionField::SecondAngle, "Degrees, counter clock wise"));
    turretForm->addRow("Armor %:", MakeField(eSelectionField::Armour, "Percent"));
    turretForm->addRow("Rotation speed:", MakeField(eSelectionField::RotationSpeed, "Slow 0 to fast 80"));
    turretForm->addRow("Fire delay:", MakeField(eSelectionField::FireDelay, "Ticks: 63 are a second"));
    layout->addWidget(turret_);
    layout->addStretch(1);
    // No real selection counts -1, so the Show({}) below is not skipped as already shown;
    // otherwise the fields could start enabled and both group boxes visible with nothing selected.
    // It has to follow the MakeField calls, because Show dereferences all eight entries of
    // fields_.
    shown_.count = -1;
    Show({});
}

QLineEdit* CPropertiesPanel::MakeField(eSelectionField field, const char* tip) {
    auto* edit = new QLineEdit(this);
    int least = 0, most = 0;
    FieldRange(field, least, most);
    // The level's size is checked when the value is set; the validator
    // only keeps out what is no whole number.
    edit->setValidator(new QIntValidator(-100000, 100000, edit));
    edit->setToolTip(QString("%1 (%2 to %3)").arg(tip).arg(least).arg(most));
    edit->setObjectName(QString("field%1").arg(static_cast<int>(field)));
    connect(edit, &QLineEdit::editingFinished, this, [this, field] { Confirm(field); });
    fields_[static_cast<size_t>(field)] = edit;
    return edit;
}

void CPropertiesPanel::Confirm(eSelectionField field) {
    QLineEdit& edit = Field(field);
    // The signal may also come without a new edit, for instance when the focus leaves after
    // Return; the modified flag filters that out. Clearing the flag also lets Show overwrite this
    // field while it still has the focus.
    if (!edit.isModified()) return;
    edit.setModified(false);
    bool number = false;
    const int value = edit.text().trimmed().toInt(&number);
    // The answer is not needed: the forced Show below puts the selection's present value back,
    // also when the text was no number or setField is unset.
    if (number && setField) setField(field, value);
    // What the selection holds now, whether it took the value or not.
    shown_.count = -1;
    Show(SummariseSelection());
}

void CPropertiesPanel::Show(const cSelectionSummary& summary) {
    if (summary == shown_) return;
    shown_ = summary;
    const bool any = summary.count > 0;
    count_->setText(summary.count == 0   ? QString("Nothing selected")
                    : summary.count == 1 ? QString("1 selected")
                                         : QString("%1 selected").arg(summary.count));
    type_->setText(any ? Shown(summary.type) : QString());
    name_->setText(any ? Shown(summary.name) : QString());
    for (size_t i = 0; i < fields_.size(); ++i) {
        QLineEdit* edit = fields_[i];
        const std::optional<int> value = summary.Field(static_cast<eSelectionField>(i));
        edit->setEnabled(any);
        // A field being typed in keeps what is typed.
        if (edit->hasFocus() && edit->isModified()) continue;
        edit->setText(value ? QString::number(*value) : QString());
        // A shared value of 5 shows as the text "5"; differing values leave the text empty with
        // "(several)" behind it, so typing starts from a blank field.
        edit->setPlaceholderText(any && !value ? "(several)" : "");
        edit->setModified(false);
    }
    structure_->setVisible(summary.structures);
    turret_->setVisible(summary.turrets);
}
