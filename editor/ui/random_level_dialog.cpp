/*
 * Edits the five class values of a cRandomLevelProperties and the occurrence of single
 * definitions, with one weight slider shared by the whole list. The class sliders are read once,
 * in accept(). The weight slider belongs to the row in shown_: ShowEntry() first saves it through
 * StoreWeight() and then loads the new row. The flags showing_ and weightMoved_ separate a move
 * made by the person from one made by the code, so only the former reaches a definition.
 */
#include "editor/ui/random_level_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "defs/properties.h"
#include "editor/model/random_level_weights.h"
#include "editor/ui/labelled_slider.h"
#include "levels/random_level.h"

namespace {

constexpr int kDefinitionRole = Qt::UserRole;

// Reads back the address the constructor put into the item as a quintptr; both places must use the
// same type and role. A null item gives null.
cProperties* DefinitionOf(const QListWidgetItem* item) {
    return item ? reinterpret_cast<cProperties*>(item->data(kDefinitionRole).value<quintptr>()) : nullptr;
}

void Tick(QSlider* slider) {
    slider->setTickInterval(kRandomPropsTick);
    slider->setTickPosition(QSlider::TicksBelow);
}

}  // namespace

CRandomProps::CRandomProps(cRandomLevelProperties& properties, QWidget* parent)
    : QDialog(parent), properties_(properties) {
    setWindowTitle("Random Level Properties");
    auto* layout = new QVBoxLayout(this);

    auto* classes = new QGroupBox("Occurence of object classes", this);
    auto* form = new QFormLayout(classes);
    // Adds one labelled row to the form and returns both the slider and the row widget around it.
    // Most callers keep the slider, while "Between" also needs the row to disable it. The label's
    // buddy is the slider, so the letter marked with & moves the focus there.
    auto addClass = [&](const char* objectName, const QString& text, int32_t value) {
        const cLabelledSlider slider =
            MakeLabelledSlider(objectName, "0", "3/jmp", 0, kClassValueMaximum, value, classes);
        Tick(slider.slider);
        auto* label = new QLabel(text, classes);
        label->setBuddy(slider.slider);
        form->addRow(label, slider.row);
        return slider;
    };
    platform_ = addClass("platform", "&Platform", properties.platform).slider;
    on_ = addClass("on", "&On", properties.on).slider;
    // No pass places objects between platforms, so its value is shown but
    // cannot be changed.
    const cLabelledSlider between = addClass("between", "Between", properties.between);
    between_ = between.slider;
    between.row->setEnabled(false);
    form->labelForField(between.row)->setEnabled(false);
    any_ = addClass("any", "&Any", properties.any).slider;
    under_ = addClass("under", "&Under", properties.under).slider;
    layout->addWidget(classes);

    auto* weights = new QGroupBox("Occurence of object relative to other objects in same class", this);
    auto* weightLayout = new QVBoxLayout(weights);
    list_ = new QListWidget(weights);
    list_->setObjectName("definitions");
    list_->setAccessibleName("Placement, type and name");
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const cWeightEntry& entry : WeightEntries()) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.text), list_);
        item->setData(kDefinitionRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry.definition)));
    }
    list_->setMinimumSize(list_->fontMetrics().averageCharWidth() * 52, list_->fontMetrics().height() * 12);
    weightLayout->addWidget(list_, 1);
    const cLabelledSlider weight = MakeLabelledSlider("weight", "Min", "Max", 0, kWeightMaximum, 0, weights);
    weightRow_ = weight.row;
    weight_ = weight.slider;
    weight_->setAccessibleName("Occurence");
    Tick(weight_);
    weightLayout->addWidget(weightRow_);
    layout->addWidget(weights, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton("&Close", QDialogButtonBox::AcceptRole);
    close->setObjectName("close");
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // The remembered entry, or the first when the list has become shorter.
    // An empty list has no weight to show: its slider stays at 0, disabled,
    // and Close stores the class values alone.
    if (list_->count() > 0) {
        // With 20 entries a remembered index of 25 becomes 0, and 19 is kept.
        const int row =
            gRandomPropsChoice.index >= 0 && gRandomPropsChoice.index < list_->count() ? gRandomPropsChoice.index : 0;
        list_->setCurrentRow(row);
        list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
        // Called by hand, because currentRowChanged is connected only further down. shown_ is
        // still -1 here, so the StoreWeight() inside it has no entry to write to.
        ShowEntry(row);
    } else {
        weightRow_->setEnabled(false);
    }
    connect(list_, &QListWidget::currentRowChanged, this, &CRandomProps::ShowEntry);
    // The signal comes for any change of value, including those ShowEntry() makes; showing_
    // filters these out.
    connect(weight_, &QSlider::valueChanged, this, [this] {
        if (!showing_) weightMoved_ = true;
    });
    platform_->setFocus();
}

void CRandomProps::StoreWeight() {
    cProperties* definition = shown_ >= 0 ? DefinitionOf(list_->item(shown_)) : nullptr;
    // A weight the file gave beyond the slider's range is kept as it is
    // until the person moves the slider: looking at an entry changes
    // nothing.
    if (definition && weightMoved_) definition->occurrence = weight_->value();
    weightMoved_ = false;
}

void CRandomProps::ShowEntry(int row) {
    // Must come before shown_ and the slider change. Going from row 2 to row 5, the slider still
    // holds the weight of row 2 and shown_ is still 2, so the value lands in the right definition.
    StoreWeight();
    // The row is -1 when the list has no current item; the slider then shows 0 and is disabled.
    cProperties* definition = row >= 0 ? DefinitionOf(list_->item(row)) : nullptr;
    shown_ = definition ? row : -1;
    if (definition) gRandomPropsChoice.index = row;
    // setRange() and setValue() can both emit valueChanged, so the flag has to enclose the two
    // calls.
    showing_ = true;
    weight_->setRange(0, kWeightMaximum);
    weight_->setTickInterval(kRandomPropsTick);
    // QSlider limits the value to its range. An occurrence of kWeightMaximum + 1 shows as
    // kWeightMaximum, but with weightMoved_ false the definition keeps its own number.
    weight_->setValue(definition ? definition->occurrence : 0);
    showing_ = false;
    weightMoved_ = false;
    weightRow_->setEnabled(definition != nullptr);
}

// Unlike the weight, the class values have no flag for a move: whatever the five sliders hold is
// written. The weight of the entry still shown has to be stored here too, since no change of row
// follows to do it.
void CRandomProps::accept() {
    properties_.platform = platform_->value();
    properties_.on = on_->value();
    properties_.between = between_->value();
    properties_.any = any_->value();
    properties_.under = under_->value();
    StoreWeight();
    QDialog::accept();
}
