/*
 * Fills a searchable tree with the definitions that can be placed and lets them be dragged out or
 * activated. Each entry holds a bare pointer to its definition, so Rebuild must run again when the
 * definitions are replaced. A drag carries the definition's place in gDefinitions as decimal text,
 * which DroppedDefinition turns back into a pointer, so the list must keep its order between the
 * two. Searching only hides entries, and ItemOf finds the hidden ones too.
 */
#include "editor/ui/object_palette.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>

#include "assets/images.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "editor/model/new_object.h"

namespace {

constexpr int kIconSize = 32;
constexpr int kDefinitionRole = Qt::UserRole + 1;

// The definition's place in the definition list, which a drag carries.
int IndexOf(const cProperties* definition) {
    // A definition that is not in the list gives -1, which DefinitionAt answers with null, so such
    // a drag places nothing.
    int index = 0;
    for (cList* node = gDefinitions.list; node; node = node->Next(), ++index)
        if (node == definition) return index;
    return -1;
}

cProperties* DefinitionAt(int index) {
    // A negative index would only count further away from 0 below, so it is turned away first.
    // Index 2 passes two nodes and returns the third; an index past the end runs off the list and
    // gives null.
    if (index < 0) return nullptr;
    for (cList* node = gDefinitions.list; node; node = node->Next())
        if (index-- == 0) return static_cast<cProperties*>(node);
    return nullptr;
}

// The first frame in the palette's colours, transparent where its colour
// key is, made to fit the icon: smaller by smooth steps, larger by whole
// factors, sharp.
QIcon FirstFrameIcon(const cProperties& definition) {
    // Starts fully transparent, so a definition without a picture still gets an icon of the common
    // size.
    QPixmap icon(kIconSize, kIconSize);
    icon.fill(Qt::transparent);
    const auto* frame = static_cast<const cImage*>(definition.frames);
    const cBMP* bitmap = frame ? frame->bitmap : nullptr;
    if (bitmap && bitmap->width > 0 && bitmap->height > 0) {
        QImage picture(bitmap->width, bitmap->height, QImage::Format_ARGB32);
        for (int y = 0; y < bitmap->height && y < bitmap->surface.Height(); ++y) {
            const uint8_t* row = bitmap->surface.Row(y);
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < bitmap->width && x < bitmap->surface.Width(); ++x) {
                const cPaletteEntry& e = gDisplay.paletteEntries[row[x]];
                // The value 0 has no alpha and shows nothing, while qRgb sets full alpha: a black
                // pixel that is not the colour key stays visible.
                out[x] = row[x] == bitmap->colourKey ? 0 : qRgb(e.red, e.green, e.blue);
            }
        }
        // The longer side decides. A 64 x 48 frame shrinks to 32 x 24; a 10 x 8 frame grows by 32
        // / 10 = 3 to 30 x 24; a 20 x 10 frame has factor 1 and stays as it is. The factor cannot
        // be 0, as that branch has a longest side of at most 32.
        const int longest = std::max(bitmap->width, bitmap->height);
        QImage fitted = longest > kIconSize
                            ? picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : picture.scaled(picture.size() * (kIconSize / longest));
        QPainter painter(&icon);
        // Centres the picture: 30 x 24 is drawn at (1, 4).
        painter.drawImage((kIconSize - fitted.width()) / 2, (kIconSize - fitted.height()) / 2, fitted);
    }
    return QIcon(icon);
}

}  // namespace

cProperties* DroppedDefinition(const QMimeData* data) {
    if (!data || !data->hasFormat(kDefinitionMime)) return nullptr;
    bool number = false;
    const int index = QString::fromLatin1(data->data(kDefinitionMime)).toInt(&number);
    cProperties* definition = number ? DefinitionAt(index) : nullptr;
    // Gives null for a foreign format, text that is no number, an index outside the list, and a
    // definition without a typeRow, so a caller needs just the one test.
    return definition && definition->typeRow ? definition : nullptr;
}

CPaletteTree::CPaletteTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("PaletteTree");
    setColumnCount(2);
    setHeaderLabels({"Object", "Type"});
    setIconSize(QSize(kIconSize, kIconSize));
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setDragEnabled(true);
    // The tree only gives entries away; nothing can be dropped on it or moved about within it.
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

QMimeData* CPaletteTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    const cProperties* definition = items.isEmpty() ? nullptr : CObjectPalette::DefinitionOf(items.front());
    // Qt starts no drag when it gets null here.
    if (!definition) return nullptr;
    auto* data = new QMimeData;
    data->setData(kDefinitionMime, QByteArray::number(IndexOf(definition)));
    // The plain text gives a target that does not know the palette's format the object's name.
    data->setText(QString::fromStdString(definition->name));
    return data;
}

CObjectPalette::CObjectPalette(QWidget* parent) : QWidget(parent) {
    setObjectName("ObjectPalette");
    search_ = new QLineEdit(this);
    search_->setObjectName("PaletteSearch");
    search_->setPlaceholderText("Search objects");
    search_->setClearButtonEnabled(true);
    tree_ = new CPaletteTree(this);
    tree_->setToolTip("Drag an object onto the level, or double-click it to place it in the middle of the view");
    // Wide enough for a picture, a name and a type side by side.
    setMinimumWidth(250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(search_);
    layout->addWidget(tree_);
    connect(search_, &QLineEdit::textChanged, this, &CObjectPalette::Filter);
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Group rows can be activated too but hold no definition, and placeInMiddle may not be
        // set; in both cases nothing happens.
        if (cProperties* definition = DefinitionOf(item); definition && placeInMiddle) placeInMiddle(*definition);
    });
}

cProperties* CObjectPalette::DefinitionOf(const QTreeWidgetItem* item) {
    // An item that never had the role set, such as a group row, yields an empty variant and so a
    // null pointer.
    return item ? static_cast<cProperties*>(item->data(0, kDefinitionRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* CObjectPalette::ItemOf(const cProperties& definition) const {
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (DefinitionOf(group->child(i)) == &definition) return group->child(i);
    }
    return nullptr;
}

void CObjectPalette::Rebuild() {
    // Deletes the old items, so a pointer got earlier from ItemOf must not be used after this.
    tree_->clear();
    // Groups in their order, entries in the New Object dialog's.
    std::map<std::string, std::vector<cProperties*>> groups;
    for (const cNewObjectEntry& entry : NewObjectEntries())
        groups[DefinitionClass(*entry.definition)].push_back(entry.definition);
    // This array sets the order of the groups, not the map's alphabetical one. A class without
    // entries gets no row, and entries whose class is not in the array are not shown.
    for (const char* group : kDefinitionClasses) {
        auto found = groups.find(group);
        if (found == groups.end()) continue;
        auto* item = new QTreeWidgetItem(tree_, {QString(group)});
        // Enabled alone: a group can be folded, but neither selected nor dragged.
        item->setFlags(Qt::ItemIsEnabled);
        item->setFirstColumnSpanned(true);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        for (cProperties* definition : found->second) {
            auto* entry = new QTreeWidgetItem(item, {QString::fromStdString(definition->name),
                                                     QString::fromStdString(definition->type)});
            entry->setIcon(0, FirstFrameIcon(*definition));
            // The variant forgets the type, so what goes in must be a cProperties pointer, the
            // type DefinitionOf casts back to.
            entry->setData(0, kDefinitionRole, QVariant::fromValue(static_cast<void*>(definition)));
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            entry->setToolTip(0, QString::fromStdString(definition->name + " (" + definition->type + ")"));
        }
        item->setExpanded(true);
    }
    // New items start out visible, so the text still in the search field has to be applied again.
    Filter(search_->text());
}

void CObjectPalette::Filter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int g = 0; g < tree_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree_->topLevelItem(g);
        int shown = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* entry = group->child(i);
            // A match on the group's own name keeps all its entries. Text of spaces alone is
            // trimmed to nothing and shows everything.
            const bool match = wanted.isEmpty() || entry->text(0).contains(wanted, Qt::CaseInsensitive) ||
                               entry->text(1).contains(wanted, Qt::CaseInsensitive) ||
                               group->text(0).contains(wanted, Qt::CaseInsensitive);
            entry->setHidden(!match);
            // Adds 1 for a match and 0 otherwise; a group left at 0 is hidden along with its
            // entries.
            shown += match;
        }
        group->setHidden(shown == 0);
    }
}
