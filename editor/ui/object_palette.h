#pragma once
// The object palette beside the view: every definition that can be placed,
// with the first frame of its picture, its name and its type, grouped by
// class, and a field that keeps only the entries whose name or type holds
// what is typed. An entry dragged onto the view places its object where it
// is dropped; a double click places it in the middle of the view, as New
// Object does.

#include <QMimeData>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

class QLineEdit;
class cProperties;

// What a palette entry carries in a drag.
inline constexpr const char* kDefinitionMime = "application/x-krombit-definition";
// The definition a drag from the palette carries; none for other data.
cProperties* DroppedDefinition(const QMimeData* data);

class CPaletteTree : public QTreeWidget {
public:
    explicit CPaletteTree(QWidget* parent);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

class CObjectPalette : public QWidget {
    Q_OBJECT

public:
    explicit CObjectPalette(QWidget* parent = nullptr);

    // Fills the list from the loaded definitions (after the assets were
    // loaded anew, too: the pictures may have changed).
    void Rebuild();
    // Asked to place an object of the definition in the middle of the view.
    std::function<void(cProperties&)> placeInMiddle;

    QLineEdit& Search() { return *search_; }
    QTreeWidget& Tree() { return *tree_; }
    // The entry of the definition; none when it is not listed.
    QTreeWidgetItem* ItemOf(const cProperties& definition) const;
    static cProperties* DefinitionOf(const QTreeWidgetItem* item);

private:
    void Filter(const QString& text);

    QLineEdit* search_;
    CPaletteTree* tree_;
};
