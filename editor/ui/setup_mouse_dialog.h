#pragma once
// Setup Mouse: whether the mouse player's buttons are swapped. OK stores
// the check box.

#include <QDialog>

class QCheckBox;

class CSetupMouse : public QDialog {
    Q_OBJECT
public:
    CSetupMouse(bool& mouseReverse, QWidget* parent);

    void accept() override;

private:
    bool& mouseReverse_;
    QCheckBox* reverse_;
};
