#pragma once
// The menu a handle offers on a right click: items with their ids and
// texts, and separators. The view shows it as a popup menu; the id of the
// chosen item, less kFirstContextCommand, is the command number the handle
// runs.

#include <string>
#include <vector>

#include "editor/model/edit_action.h"

inline constexpr int kFirstContextCommand = 112;

struct cContextMenuItem {
    int id = 0;  // 0: a separator
    std::string text;  // with its '&' mnemonic
    // What choosing it does to the level: the name of its undo step.
    eEditAction action = eEditAction::Move;

    bool IsSeparator() const { return id == 0; }
};

class cContextMenu {
public:
    // The item of command number k, id kFirstContextCommand + k.
    void AddItem(int k, const char* text, eEditAction action);
    void AddSeparator();

    const std::vector<cContextMenuItem>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }
    // The item of that id; none for separators and unknown ids.
    const cContextMenuItem* FindItem(int id) const;

private:
    std::vector<cContextMenuItem> items_;
};
