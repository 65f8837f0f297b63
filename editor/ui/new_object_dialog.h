#pragma once
// New Object: picks a definition and adds an object of it to the level, in
// the middle of the visible play field of its layer, with or without the
// objects it is linked to. Opened modally; the list position and the check
// box are remembered for the next opening. After an accepted dialog the
// caller marks the level as changed and repaints the view.

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QListWidget;
class cGameObject;

class CNewObject : public QDialog {
    Q_OBJECT
public:
    explicit CNewObject(QWidget* parent);

    void accept() override;
    // The object OK made; none before that.
    cGameObject* Created() const { return created_; }

private:
    void UpdateOk();

    QListWidget* list_;
    QCheckBox* withLinks_;
    QDialogButtonBox* buttons_;
    cGameObject* created_ = nullptr;
};
