#pragma once
// The properties panel beside the view: the selection's type and name, its
// position, and for moving structures and turrets the fields of their
// dialogs. With several selected a field shows the value they share, or
// stays empty when they differ; a field changed and confirmed (Return, or
// leaving it) sets that value on all of them.

#include <QWidget>

#include <array>
#include <functional>

#include "editor/model/selection_properties.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class CPropertiesPanel : public QWidget {
    Q_OBJECT

public:
    explicit CPropertiesPanel(QWidget* parent = nullptr);

    // Shows the selection as it is now; fields being typed in keep what
    // is typed.
    void Show(const cSelectionSummary& summary);
    // Asked to set a field of the selection; answers whether it changed.
    std::function<bool(eSelectionField, int)> setField;

    QLineEdit& Field(eSelectionField field) { return *fields_[static_cast<size_t>(field)]; }
    QLabel& TypeLabel() { return *type_; }
    QLabel& NameLabel() { return *name_; }
    QGroupBox& StructureGroup() { return *structure_; }
    QGroupBox& TurretGroup() { return *turret_; }

private:
    QLineEdit* MakeField(eSelectionField field, const char* tip);
    void Confirm(eSelectionField field);

    QLabel* count_;
    QLabel* type_;
    QLabel* name_;
    QGroupBox* structure_;
    QGroupBox* turret_;
    std::array<QLineEdit*, 8> fields_{};
    cSelectionSummary shown_;
};
