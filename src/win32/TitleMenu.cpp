/*
 * Builds the title box's context menu as plain data from a menu state, then turns that data into
 * popup menus. An entry with empty text becomes a separator, and an entry with a submenu is built
 * by calling the same function again, so nesting follows the data.
 */
#include "TitleMenu.h"

#include "Category.h"
#include "ControlNames.h"
#include "WideCalls.h"
#include "Win32Texts.h"
#include "WindowTexts.h"

namespace qingtan {

std::vector<MenuEntry> TitleMenuEntries(const TitleMenuState& state) {
    std::vector<MenuEntry> categories;
    for (const Category category : kAllCategories) {
        // Each category item is always enabled; the whole submenu is greyed instead when there is
        // no selection.
        categories.push_back({names::kAddOwnWordItems[IndexOf(category)].id, CategoryBox(category), true, {}});
    }
    return {
        {names::kUndoItem.id, UndoMenuItem(), state.canUndo, {}},
        {},
        {names::kCutItem.id, CutMenuItem(), state.hasSelection, {}},
        {names::kCopyItem.id, CopyMenuItem(), state.hasSelection, {}},
        {names::kPasteItem.id, PasteMenuItem(), state.canPaste, {}},
        {names::kDeleteItem.id, DeleteMenuItem(), state.hasSelection, {}},
        {},
        {names::kSelectAllItem.id, SelectAllMenuItem(), state.canSelectMore, {}},
        {},
        {names::kAddExceptionItem.id, AddExceptionMenuItem(), state.hasSelection, {}},
        {0, AddOwnWordMenu(), state.hasSelection, std::move(categories)},
        {names::kOwnWordsItem.id, OwnWordsMenuItem(), true, {}},
    };
}

HMENU CreatePopupMenuOf(const std::vector<MenuEntry>& entries) {
    HMENU menu = CreatePopupMenu();
    for (const MenuEntry& entry : entries) {
        // An entry counts as a separator whenever its text is empty, whatever its id.
        if (entry.text.empty()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = entry.enabled ? MF_ENABLED : MF_GRAYED;
        if (entry.submenu.empty()) {
            AppendMenuW(menu, MF_STRING | state, static_cast<UINT_PTR>(entry.id), Wide(entry.text));
        } else {
            // For MF_POPUP the submenu's handle goes where a command id would go.
            AppendMenuW(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(CreatePopupMenuOf(entry.submenu)),
                        Wide(entry.text));
        }
    }
    return menu;
}

} // namespace qingtan
