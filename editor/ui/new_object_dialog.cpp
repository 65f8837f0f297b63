/*
 * Fills a list with the definitions that can be placed, restores the last choice from
 * gNewObjectChoice and turns a confirmed choice into an object through PlaceNewObject. Each list
 * item carries the address of its definition, so accept() gets from the selected item to the
 * definition without searching the entries again. OK and the activation of an item both end in
 * accept(), the one method here that writes gNewObjectChoice and created_, so Cancel leaves both
 * as they were.
 */
#include "editor/ui/new_object_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "defs/properties.h"
#include "editor/model/new_object.h"

namespace {

constexpr int kDefinitionRole = Qt::UserRole;

// The address travels inside a QVariant as a quintptr, an integer wide enough for a pointer. The
// constructor must store exactly that type for value<quintptr>() to give it back. A null item
// gives a null definition.
cProperties* DefinitionOf(const QListWidgetItem* item) {
    return item ? reinterpret_cast<cProperties*>(item->data(kDefinitionRole).value<quintptr>()) : nullptr;
}

}  // namespace

CNewObject::CNewObject(QWidget* parent) : QDialog(parent) {
    setWindowTitle("New Object");
    auto* layout = new QVBoxLayout(this);

    list_ = new QListWidget(this);
    list_->setObjectName("definitions");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const cNewObjectEntry& entry : NewObjectEntries()) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.text), list_);
        item->setData(kDefinitionRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.definition)));
    }
    list_->setMinimumSize(list_->fontMetrics().averageCharWidth() * 40, list_->fontMetrics().height() * 16);
    auto* label = new QLabel("&Select an object:", this);
    label->setBuddy(list_);
    layout->addWidget(label);
    layout->addWidget(list_, 1);

    withLinks_ = new QCheckBox("Also create &relating objects (some relations are chance based)", this);
    withLinks_->setObjectName("withLinks");
    withLinks_->setChecked(gNewObjectChoice.withLinks);
    layout->addWidget(withLinks_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);

    // The remembered entry, or the first when the list has become shorter.
    if (list_->count() > 0) {
        // With 10 entries a remembered index of 12 falls back to 0, while 7 is kept.
        const int index = gNewObjectChoice.index >= 0 && gNewObjectChoice.index < list_->count() ? gNewObjectChoice.index : 0;
        list_->setCurrentRow(index);
        list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
    }
    // Connected after the row is restored, so the state of OK comes from the direct call below.
    // That call also covers an empty list, where no selection signal ever arrives.
    connect(list_, &QListWidget::itemSelectionChanged, this, &CNewObject::UpdateOk);
    // Activating an item goes round the OK button and its enabled state, which is why accept()
    // checks the selection itself.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { accept(); });
    UpdateOk();
    list_->setFocus();
}

void CNewObject::UpdateOk() {
    const bool chosen = !list_->selectedItems().isEmpty();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(chosen);
}

void CNewObject::accept() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;  // nothing to place: OK is disabled
    cProperties* definition = DefinitionOf(selected.front());
    if (!definition) return;
    // Remembered before the object is placed, so the next opening starts from this choice whatever
    // PlaceNewObject returns.
    gNewObjectChoice.index = list_->row(selected.front());
    gNewObjectChoice.withLinks = withLinks_->isChecked();
    created_ = PlaceNewObject(*definition, gNewObjectChoice.withLinks);
    QDialog::accept();
}
