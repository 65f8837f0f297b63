/*
 * Edits one structure's speed through a slider that starts at the present value; the structure is
 * held by reference and must outlive the dialog.
 */
#include "editor/ui/moving_structure_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/ui/labelled_slider.h"
#include "world/moving_structure.h"

CMstructDlg::CMstructDlg(cMovingStructure& structure, QWidget* parent) : QDialog(parent), structure_(structure) {
    setWindowTitle("Properties of Moving Structure");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The slider clamps its start value: a speed of 10 shows as 25, and OK then stores 25 even if
    // nothing was moved.
    const cLabelledSlider speed =
        MakeLabelledSlider("speed", "Slow", "Fast", kSlowestStructure, kFastestStructure, structure.speed, this);
    speed_ = speed.slider;
    auto* label = new QLabel("&Speed:", this);
    label->setBuddy(speed_);
    form->addRow(label, speed.row);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so this connection runs the override below, which stores the
    // speed.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    speed_->setFocus();
}

void CMstructDlg::accept() {
    structure_.speed = speed_->value();
    QDialog::accept();
}
