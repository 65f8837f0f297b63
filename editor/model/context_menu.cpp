/*
 * Keeps the menu's entries in the order they were added and looks them up by id.
 */
#include "editor/model/context_menu.h"

void cContextMenu::AddItem(int k, const char* text, eEditAction action) {
    items_.push_back({kFirstContextCommand + k, text, action});
}

void cContextMenu::AddSeparator() { items_.push_back({}); }

const cContextMenuItem* cContextMenu::FindItem(int id) const {
    // Separators carry id 0, so the search would otherwise return one of them.
    if (id == 0) return nullptr;
    for (const cContextMenuItem& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}
