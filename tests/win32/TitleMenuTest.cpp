/*
 * Tests the title box's context menu. TitleMenuEntries builds a list of MenuEntry lines from a
 * TitleMenuState, and CreatePopupMenuOf turns that list into a Win32 popup menu. The tests check
 * the order of command IDs against the items in names and which lines each state flag enables.
 * They also check that the built menu carries the same texts, IDs, grayed states and category
 * submenu. Separators have empty text and ID 0; the own-words submenu also has ID 0, so it is
 * found by its text instead.
 */
#include "TitleMenu.h"

#include "Category.h"
#include "ControlNames.h"
#include "WindowTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qingtan {
namespace {

// The command IDs of the menu's lines, 0 for a separator and for the submenu, in their order.
std::vector<int> idsOf(const std::vector<MenuEntry>& entries) {
    std::vector<int> ids;
    for (const MenuEntry& entry : entries) {
        ids.push_back(entry.id);
    }
    return ids;
}

// Returns the first entry whose text equals `text`. It throws when there is none, so a missing
// line fails the test rather than yielding a reference to nothing.
const MenuEntry& entryWithText(const std::vector<MenuEntry>& entries, const WideText& text) {
    for (const MenuEntry& entry : entries) {
        if (entry.text == text) {
            return entry;
        }
    }
    throw std::runtime_error("no such menu line");
}

TEST(TitleMenu, editCommandsAsTheSystemsEditMenu_thenTheOwnWords) {
    const std::vector<MenuEntry> entries = TitleMenuEntries({});
    EXPECT_EQ(idsOf(entries),
              (std::vector<int>{names::kUndoItem.id, 0, names::kCutItem.id, names::kCopyItem.id, names::kPasteItem.id,
                                names::kDeleteItem.id, 0, names::kSelectAllItem.id, 0, names::kAddExceptionItem.id, 0,
                                names::kOwnWordsItem.id}));
    const MenuEntry& categories = entryWithText(entries, AddOwnWordMenu());
    ASSERT_EQ(categories.submenu.size(), kCategoryCount);
    for (const Category category : kAllCategories) {
        // Submenu lines are indexed by IndexOf(category). Each must carry the matching
        // kAddOwnWordItems ID and that category's box text, so the submenu's order follows the
        // category index.
        const MenuEntry& item = categories.submenu[IndexOf(category)];
        EXPECT_EQ(item.id, names::kAddOwnWordItems[IndexOf(category)].id);
        EXPECT_EQ(item.text, CategoryBox(category));
    }
}

TEST(TitleMenu, eachLineEnabledByWhatItActsOn) {
    struct Case {
        const char* name;
        TitleMenuState state;
        std::vector<int> enabled; // the rest of the commands grayed
        bool ownWordsSubmenu;
    };
    const int ownWords = names::kOwnWordsItem.id;
    // The four flags of TitleMenuState, in order, pair with the case names: an edit to undo, a
    // selection, text on the clipboard, text not all selected. The own-words line is enabled in
    // every case.
    const Case cases[] = {
        {"nothing to act on", {}, {ownWords}, false},
        {"a selection",
         {false, true, false, false},
         {names::kCutItem.id, names::kCopyItem.id, names::kDeleteItem.id, names::kAddExceptionItem.id, ownWords},
         true},
        {"an edit to undo", {true, false, false, false}, {names::kUndoItem.id, ownWords}, false},
        {"text on the clipboard", {false, false, true, false}, {names::kPasteItem.id, ownWords}, false},
        {"text not all selected", {false, false, false, true}, {names::kSelectAllItem.id, ownWords}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<MenuEntry> entries = TitleMenuEntries(test.state);
        for (const MenuEntry& entry : entries) {
            // Lines with ID 0, which are the separators and the submenu, carry no command to
            // compare. The submenu's enabled state is checked on its own after this loop.
            if (entry.id != 0) {
                const bool expected =
                    std::find(test.enabled.begin(), test.enabled.end(), entry.id) != test.enabled.end();
                EXPECT_EQ(entry.enabled, expected) << "the line with ID " << entry.id;
            }
        }
        // Only the selection case expects the submenu enabled, the same flag that enables Cut,
        // Copy, Delete and adding an exception.
        EXPECT_EQ(entryWithText(entries, AddOwnWordMenu()).enabled, test.ownWordsSubmenu);
    }
}

TEST(TitleMenu, popupMenuCarriesTheLinesIdsAndGrayedStates) {
    // Only the selection flag is set, so Add Exception is enabled and Paste grayed. The by-command
    // checks at the end rely on that.
    const std::vector<MenuEntry> entries = TitleMenuEntries({false, true, false, false});
    HMENU menu = CreatePopupMenuOf(entries);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(entries.size()));
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const MenuEntry& entry = entries[static_cast<std::size_t>(position)];
        const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        // Empty text marks a separator, which has no string or grayed state to compare.
        if (entry.text.empty()) {
            EXPECT_NE(state & MF_SEPARATOR, 0u) << "line " << position;
            continue;
        }
        EXPECT_EQ((state & MF_GRAYED) != 0, !entry.enabled) << "line " << position;
        // GetMenuStringW truncates text longer than this 64-unit buffer, and a truncated text
        // would fail the comparison below.
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
        // On Windows wchar_t and char16_t are both 16-bit UTF-16 units, so the buffer reads
        // directly as a u16string.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), entry.text) << "line " << position;
        if (entry.submenu.empty()) {
            EXPECT_EQ(static_cast<int>(GetMenuItemID(menu, position)), entry.id) << "line " << position;
            continue;
        }
        // A line with a submenu has no command ID of its own, so its items' IDs are checked by
        // position instead.
        HMENU submenu = GetSubMenu(menu, position);
        ASSERT_NE(submenu, nullptr);
        ASSERT_EQ(GetMenuItemCount(submenu), static_cast<int>(kCategoryCount));
        for (const Category category : kAllCategories) {
            const int item = static_cast<int>(IndexOf(category));
            EXPECT_EQ(static_cast<int>(GetMenuItemID(submenu, item)), names::kAddOwnWordItems[IndexOf(category)].id);
        }
    }
    // Found by its command ID, as the system finds the item the creator chose.
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(names::kAddExceptionItem.id), MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(menu, static_cast<UINT>(names::kPasteItem.id), MF_BYCOMMAND) & MF_GRAYED, 0u);
    // DestroyMenu also destroys the category submenu attached to this menu.
    DestroyMenu(menu);
}

} // namespace
} // namespace qingtan
