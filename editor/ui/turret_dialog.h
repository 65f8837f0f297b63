#pragma once
// Properties of Turret: the sweep of a turret's aim in degrees
// (counterclockwise, 0 to the right), its armour, how fast it turns and how
// long it waits between shots. Opened modally from the turret's context
// menu. OK checks the three number fields first: a field out of its range
// is named in a message and nothing is applied, the dialog stays open.
// Once all are valid it sets the values, aims the turret at the start of
// its sweep and has it drawn anew. The caller marks the level as changed
// and repaints the view afterwards, whichever way it was closed.

#include <QDialog>

#include "editor/model/selection_properties.h"

class QLineEdit;
class QSlider;
class cTurret;


class CTurretDlg : public QDialog {
    Q_OBJECT
public:
    CTurretDlg(cTurret& turret, QWidget* parent);

    void accept() override;

private:
    // The field's whole number when it lies in the range; otherwise shows
    // the message, puts the cursor into the field and answers false.
    bool ReadField(QLineEdit* field, int minimum, int maximum, const QString& message, int& value);

    cTurret& turret_;
    QLineEdit* firstAngle_;
    QLineEdit* secondAngle_;
    QLineEdit* armour_;
    QSlider* rotationSpeed_;
    QSlider* fireDelay_;
};
