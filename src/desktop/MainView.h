#pragma once

#include "Category.h"
#include "TextTypes.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qingtan {

// The two radio buttons of the library source.
enum class SourceButton { Online, Local };

// How a stretch of the title box is drawn in a category's colour: its background for exact words, a broken underline
// for variants of any kind, a solid underline for the places where a claim rule holds.
enum class HighlightLook : std::uint8_t { Word, Variant, Claim };

// One stretch of the title box drawn in one look. Positions are UTF-16 positions in the text titleText() gave.
struct HighlightRange {
    int start;
    int end; // one past the last position
    Category category;
    HighlightLook look;
};

// What the report window shows of one check.
struct ShownReport {
    // The line above the box: how many words and variants were found, or that none were, and which written forms
    // the check could not look for. In red when `attention`, in green otherwise.
    WideText summary;
    // A word or a variant of a ticked category stands in the title, or a written form could not be looked for: a
    // green line must mean a title checked whole and found clean.
    bool attention = false;
    // The box: first the report text, byte for byte as composed, then `details` (the places, the variants, why each
    // category is banned), both with CR LF line ends.
    AnsiText report;
    WideText details;
};

// What the main window shows and is asked, drawn by a toolkit: the Qt widgets on Linux, the Win32 controls on
// Windows, a fake in the tests. The window logic (MainWindowLogic) decides everything through this interface; a
// view only draws and forwards its controls' events to the logic. Setting a control from here raises no click.
class MainView {
public:
    virtual ~MainView() = default;

    // The status line: replaces its text and its colour (a COLORREF); nothing is kept of the previous status.
    virtual void showStatus(const AnsiText& text, ColorRef colour) = 0;
    // The label beside the status line and the tooltip of both; `attention` draws the label in red.
    virtual void showLibraryState(const WideText& line, const WideText& details, bool attention) = 0;

    // The title box: its whole text as the creator sees it, and whether it holds the keyboard focus.
    virtual WideText titleText() const = 0;
    virtual void setTitleText(const WideText& text) = 0;
    virtual bool titleHasFocus() const = 0;
    // Lays the ranges over the title box, formatting only; replaces the previous highlights.
    virtual void showHighlights(const std::vector<HighlightRange>& ranges) = 0;
    // Asks for MainWindowLogic::rematchTitle after `delay`, replacing a request still waiting.
    virtual void scheduleRematch(std::chrono::milliseconds delay) = 0;

    // 选全部检测 and the seven category boxes.
    virtual bool checkAllTicked() const = 0;
    virtual void setCheckAllTicked(bool ticked) = 0;
    virtual bool categoryTicked(Category category) const = 0;
    virtual void setCategoryTicked(Category category, bool ticked) = 0;

    // The library-source radio buttons; either may be unselected, and setting one leaves the other as it is.
    virtual bool sourceSelected(SourceButton button) const = 0;
    virtual void setSourceSelected(SourceButton button, bool selected) = 0;

    // A modal question owned by the main window: question icon, OK and Cancel; true for OK. Esc and the box's close
    // button count as Cancel.
    virtual bool askOkCancel(const WideText& question, const WideText& caption) = 0;

    // Opens the report window, owned by the main window, with `shown`; when it is open already, shows `shown` in
    // it and brings it forward (restored when minimised), leaving the keyboard focus where it is. The view calls
    // MainWindowLogic::reportClosed when the report window goes.
    virtual void showReport(const ShownReport& shown) = 0;

    // The text selected in the title box, as titleText() holds it; empty when nothing is selected. The title box's
    // context menu offers 加入例外词 and 加入违规词 ▸ (the seven categories) for it, and 自定义词库… always.
    virtual WideText selectedTitleText() const = 0;
    // Opens the own-words dialog, modal and owned by the main window, over MainWindowLogic's ownEntries,
    // addOwnEntry and removeOwnEntry; returns when the creator closes it.
    virtual void showOwnWordsDialog() = 0;

    // Lets waiting window events through once, for a start-up step that waits on the network.
    virtual void processEvents() = 0;
};

} // namespace qingtan
