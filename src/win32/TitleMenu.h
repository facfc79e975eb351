#pragma once

#include "TextTypes.h"

#include <windows.h>

#include <vector>

namespace qingtan {

// What the title box's context menu depends on when it opens.
struct TitleMenuState {
    bool canUndo = false;
    bool hasSelection = false;
    bool canPaste = false;
    bool canSelectMore = false; // text that is not all selected yet
};

// One line of a popup menu: a command, a separator (id 0, no text) or a submenu (its items, id 0).
struct MenuEntry {
    int id = 0;
    WideText text;
    bool enabled = true;
    std::vector<MenuEntry> submenu;
};

// The title box's context menu: the edit commands as the system's edit menu has them, a separator, 加入例外词,
// 加入违规词 ▸ the seven categories (both only for a selection) and 自定义词库…, with the command IDs of
// ControlNames.h.
std::vector<MenuEntry> TitleMenuEntries(const TitleMenuState& state);

// The popup menu of `entries`; the caller destroys it (DestroyMenu), which destroys its submenus too.
HMENU CreatePopupMenuOf(const std::vector<MenuEntry>& entries);

} // namespace qingtan
