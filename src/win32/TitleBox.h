#pragma once

#include "DpiScaling.h"
#include "MainView.h"
#include "TextTypes.h"

#include <windows.h>

#include <vector>

struct ITextDocument;

namespace qingtan {

class MainWindowLogic;

// The title box: a RichEdit control that tells the window logic when the creator enters and leaves it, types the
// first key, presses Ctrl+Enter or rests the pointer on a word, and lays the logic's highlights over the text as
// formatting only. Tab and Shift+Tab leave it; no tab character enters the title. Its context menu (the pointer's
// right button, Shift+F10 or the menu key) holds the edit commands and the creator's own words.
class TitleBox {
public:
    explicit TitleBox(MainWindowLogic& logic);
    ~TitleBox();
    TitleBox(const TitleBox&) = delete;
    TitleBox& operator=(const TitleBox&) = delete;

    // Makes the control as the child `id` of `parent`, which also owns its word tooltip.
    void create(HWND parent, int id);
    HWND handle() const { return m_box; }

    // The text as the creator sees it, lines ended by LF; positions are those of the box.
    WideText text() const;
    // The selected part of text(); empty without a selection.
    WideText selectedText() const;
    // Replaces the text; unlike the creator's edits, this raises no change event.
    void setText(const WideText& text);
    bool hasFocus() const;
    void showHighlights(const std::vector<HighlightRange>& ranges);

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // True when the key was the box's own business (leaving it, checking), so the control must not see it.
    bool handleKeyDown(WPARAM key);
    void pointerMoved(LPARAM point);
    void pointerRested(LPARAM point);
    void pointerLeft();
    void hideToolTip();
    int characterAt(LPARAM point) const;
    void trackPointer() const;
    void pastePlainText();
    // `where` in screen coordinates, or (-1, -1) for the keyboard's menu: then the menu opens at the caret.
    void showContextMenu(LPARAM where);
    POINT caretOnScreen() const;
    void onMenuCommand(int id);

    MainWindowLogic& m_logic;
    HWND m_box = nullptr;
    HWND m_toolTip = nullptr;
    ITextDocument* m_document = nullptr; // the box's text object model, for formatting without the selection
    WideText m_toolTipText;
    int m_toolTipPosition = -1;
    bool m_pointerInside = false;
};

} // namespace qingtan
