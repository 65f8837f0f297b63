/*
 * Edits a flag that belongs to the caller: the constructor copies it into the check box, and
 * accept() writes it back through the stored reference. Cancel goes to reject(), which leaves the
 * flag alone. The flag must outlive the dialog.
 */
#include "editor/ui/setup_mouse_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/ui/explanation_label.h"

CSetupMouse::CSetupMouse(bool& mouseReverse, QWidget* parent) : QDialog(parent), mouseReverse_(mouseReverse) {
    setWindowTitle("Setup Mouse");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeExplanation(
        "Move by holding the left button. Fire by pressing the right button. Place a mine by aiming down and "
        "pressing the right button. Activate the jetpack by double clicking the left button and deactivate it by "
        "moving the mouse down.",
        this));
    layout->addSpacing(layout->spacing());

    reverse_ = new QCheckBox("&Reverse Mouse Buttons", this);
    reverse_->setObjectName("reverse");
    reverse_->setChecked(mouseReverse);
    layout->addWidget(reverse_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so although the base class is named here, OK runs
    // CSetupMouse::accept(), which stores the choice before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    reverse_->setFocus();
}

void CSetupMouse::accept() {
    mouseReverse_ = reverse_->isChecked();
    QDialog::accept();
}
