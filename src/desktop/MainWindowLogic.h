#pragma once

#include "AppState.h"
#include "CheckState.h"
#include "Highlights.h"
#include "LibrarySource.h"
#include "LibraryState.h"
#include "MainView.h"
#include "OwnWordsChange.h"
#include "TextTypes.h"
#include "UpdateOutcome.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace qingtan {

class SettingsFile;

// Refreshes the library files in the program's directory from the word-library server. Gets the library source
// restored from 配置.ini, the status line, and a function that lets pending window events through.
using LibraryUpdaterFn = std::function<UpdateOutcome(const AnsiText& librarySource, const ShowStatusFn& showStatus,
                                                     const std::function<void()>& processEvents)>;

// Opens a file in the program the system associates with it; false when nothing could open it.
using ShellOpenerFn = std::function<bool(const std::filesystem::path& file)>;

// What the window logic works with besides its view; all of it outlives the logic.
struct MainWindowContext {
    std::filesystem::path directory; // where douyin_ck.txt, douyin_ver.txt and 配置.ini live
    AppState& state;
    const SettingsFile& settings;
    ShellOpenerFn openFile;
};

// Everything the main window does, without a toolkit: the start-up steps, the check and its report, the
// library-source rules, the library state, the highlights that follow the title, the edit-library action and the
// creator's own words and exceptions.
// Each front end makes one for its main window and forwards each control's event to the member named for it;
// the logic answers through the view.
class MainWindowLogic {
public:
    MainWindowLogic(MainView& view, MainWindowContext context);
    MainWindowLogic(const MainWindowLogic&) = delete;
    MainWindowLogic& operator=(const MainWindowLogic&) = delete;

    // Once, after the window and its controls exist and before it is shown, each step to completion: 程序已启动 in
    // green, the library source restored from 配置.ini, the update with that source (window events let through
    // while it waits), the library loaded and its state shown; a source that could not be stored is said again last.
    void onMainWindowCreated(const LibraryUpdaterFn& updateLibrary);

    // 按钮检测 (and Enter on it, Ctrl+Enter in the title box): the check, its report and the highlights.
    void checkTitle();
    // 选全部检测 clicked, whatever state the click left it in.
    void tickAllCategories();
    // A category box clicked: 选全部检测 is unticked. Then, for a tick the creator changed (the view's own
    // notification, a click or a key), categoryTickChanged, which the highlights follow; ticks the logic sets it
    // follows itself.
    void untickCheckAll();
    void categoryTickChanged();
    // The radio buttons, after the click has moved the selection.
    void confirmSwitchToLocal();
    void confirmSwitchToOnline();
    // 按钮词库编辑.
    void openLibraryFile();

    // The creator enters or leaves the title box (focus, pointer, the first key); and its text changed.
    void clearTitlePlaceholder();
    void restoreTitlePlaceholder();
    void titleEdited();
    // The view's answer to scheduleRematch; harmless when nothing waits.
    void rematchTitle();
    // The words that stand at `position` of the title box (UTF-16) and their categories, one line each, and the
    // highlights left out; empty when there is nothing to say.
    WideText toolTipAt(int position);

    // The title box's context menu, for the text selected in it: 加入例外词, 加入违规词 ▸ category, and 自定义词库…
    // (the own-words dialog). An addition is saved to 自定义词库.txt at once and takes effect at once; what was
    // refused or could not be saved is said in red and changes nothing.
    void addSelectionAsException();
    void addSelectionAsOwnWord(Category category);
    void openOwnWordsDialog();

    // The own-words dialog's list and its two actions, with the same rules as the context menu. False when the
    // entry was refused or could not be saved (said in red); the list is then as it was.
    std::vector<OwnEntry> ownEntries() const;
    std::filesystem::path ownWordsFile() const; // where they are kept, for the dialog to say
    bool addOwnEntry(const OwnEntry& entry);
    bool removeOwnEntry(const OwnEntry& entry);

    // The report window went: the check state is emptied, so the next check starts afresh.
    void reportClosed();

    // The creator closes the main window: stores the library source; when that fails, asks whether to close all
    // the same. False: the window stays open.
    bool closing();
    // The main window goes without having been closed: stores the library source all the same.
    void windowDestroyed();

private:
    LibrarySourceControls sourceControls();
    ShowStatusFn showStatus();
    CategorySelection selection() const;
    // Matches the title as it stands again, for the highlights; the report's check state stays as it was.
    void rematchNow();
    void showHighlights(const CheckState& check);
    void showLibraryState();
    // The status text of a change, and on success what it changes in the window: highlights and library state.
    bool ownWordsChanged(const OwnChange& change, const std::optional<Category>& category);

    MainView& m_view;
    MainWindowContext m_context;
    bool m_sourceSaved = false;           // by closing(), so windowDestroyed need not store it again
    bool m_highlightsFollowEdits = false; // from the first accepted check on
    bool m_rematchWaiting = false;        // a long title's re-match waits for typing to pause
    CheckState m_editCheck;
    std::vector<HighlightSpan> m_highlights;
    std::size_t m_highlightsLeftOut = 0; // found but not highlighted: more than the box can show in time
    // What the start-up found, for the library state shown again after each change of the own words.
    LibraryLoadResult m_libraryLoad;
    UpdateOutcome m_update = UpdateOutcome::LocalLibraryKept;
    AdditionsState m_additions;
};

} // namespace qingtan
