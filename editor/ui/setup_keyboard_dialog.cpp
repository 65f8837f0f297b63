/*
 * Shows five drop-down lists for the keys of a caller's key set and writes the choices back on OK.
 * The constructor fills each list through KeyList, and accept passes each to Store. Until then the
 * set is only read, so Cancel leaves it unchanged.
 */
#include "editor/ui/setup_keyboard_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QFormLayout>
#include <QVBoxLayout>

#include "editor/ui/explanation_label.h"
#include "platform/qt/key_names.h"
#include "services/settings.h"

namespace {

QComboBox* KeyList(const QString& objectName, int current, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    for (const uint8_t code : platform::KnownKeyCodes()) {
        const char* name = platform::KeyName(code);
        // The code is stored as an int so that findData can match it against the int current.
        list->addItem(name ? QString(name) : QString("Key %1").arg(code), int{code});
    }
    list->setMaxVisibleItems(20);
    // An unknown code gives -1, which clears the choice; otherwise the first key added would stay
    // chosen.
    list->setCurrentIndex(list->findData(current));
    return list;
}

// The chosen key, or the old one when the list shows none.
void Store(const QComboBox* list, int& key) {
    // Without this test an empty choice would read as 0 and overwrite the key.
    if (list->currentIndex() >= 0) key = list->currentData().toInt();
}

}  // namespace

// The set is held by reference and must outlive the dialog.
CSetupKeyboard::CSetupKeyboard(cKeySet& keys, QWidget* parent) : QDialog(parent), keys_(keys) {
    setWindowTitle("Setup Keyboard");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeExplanation(
        "Move around by pressing Lef, Right, Up and Down. Place a mine by pressing Down-Left or Down-Right and "
        "Fire. Activate your jetpack by double clicking Up and deactivate it with Down.",
        this));
    layout->addSpacing(layout->spacing());

    left_ = KeyList("left", keys.left, this);
    right_ = KeyList("right", keys.right, this);
    up_ = KeyList("up", keys.up, this);
    down_ = KeyList("down", keys.down, this);
    fire_ = KeyList("fire", keys.fire, this);
    auto* form = new QFormLayout;
    form->addRow("&Left", left_);
    form->addRow("&Right", right_);
    form->addRow("&Up", up_);
    form->addRow("&Down", down_);
    form->addRow("&Fire", fire_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    left_->setFocus();
}

// Stores before the base call, which closes the dialog and reports acceptance, so the caller then
// finds the new keys.
void CSetupKeyboard::accept() {
    Store(left_, keys_.left);
    Store(right_, keys_.right);
    Store(up_, keys_.up);
    Store(down_, keys_.down);
    Store(fire_, keys_.fire);
    QDialog::accept();
}
