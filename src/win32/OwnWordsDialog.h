#pragma once

#include "MainView.h"
#include "MainWindowLogic.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace qingtan {

// The own-words dialog: the creator's own words and exceptions in a list, an edit and a kind chooser to add one,
// 删除 for the selected one, 关闭. Modal and owned by the main window; every change goes through the window logic,
// whose status line it repeats, so what was refused or could not be saved shows inside the dialog too.
class OwnWordsDialog {
public:
    explicit OwnWordsDialog(MainWindowLogic& logic);
    ~OwnWordsDialog();
    OwnWordsDialog(const OwnWordsDialog&) = delete;
    OwnWordsDialog& operator=(const OwnWordsDialog&) = delete;

    static void registerClass();

    // Shows the dialog centred over `owner`, which it disables meanwhile, and returns when the creator closes it
    // (关闭, Esc or the close box). `otherWindowsKeys` lets the program's other windows keep their keys (Esc in
    // the report window).
    void run(HWND owner, const std::function<bool(MSG&)>& otherWindowsKeys);
    bool isOpen() const { return m_window != nullptr; }
    // The status line's text and colour, as the main window shows them.
    void showStatus(const WideText& text, ColorRef colour);

private:
    template <typename Window>
    friend LRESULT CALLBACK ForwardToWindowObject(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    HWND addControl(DWORD extendedStyle, const wchar_t* className, const WideText& text, DWORD style, int id);
    void layOut(UINT dpi);
    void onCommand(int id, int code);
    LRESULT onControlColour(HDC context, HWND control);
    int defaultButton() const;
    void addEntry();
    void removeSelectedEntry();
    // Lists the logic's entries again and selects `selected` when the list holds it.
    void fillList(const std::optional<OwnEntry>& selected);
    void selectionChanged();
    void close();
    HWND control(int id) const;

    MainWindowLogic& m_logic;
    HWND m_window = nullptr;
    HWND m_owner = nullptr;
    HFONT m_font = nullptr;
    std::vector<OwnEntry> m_entries; // the list's lines, in its order
    ColorRef m_statusColour = 0;
};

} // namespace qingtan
