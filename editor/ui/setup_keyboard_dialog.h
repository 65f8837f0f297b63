#pragma once
// Setup Keyboard: the five keys of one keyboard set. Each list offers every
// key the desktop's keyboard can send, by its name, with the set's current
// key chosen. OK stores the chosen keys; a list that shows no key (the set
// held a code no key sends) keeps the set's key as it was.

#include <QDialog>

class QComboBox;
struct cKeySet;

class CSetupKeyboard : public QDialog {
    Q_OBJECT
public:
    CSetupKeyboard(cKeySet& keys, QWidget* parent);

    void accept() override;

private:
    cKeySet& keys_;
    QComboBox* left_;
    QComboBox* right_;
    QComboBox* up_;
    QComboBox* down_;
    QComboBox* fire_;
};
