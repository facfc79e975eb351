#pragma once

#include "TextTypes.h"

#include <windows.h>

#include <functional>

namespace qingtan {

// The report window: owned by the main window (in front of it, minimised and destroyed with it), one read-only
// box with the report, the findings emphasised. Esc closes it, also while the box has the focus.
class ReportWindow {
public:
    // `closed` runs when the window goes, however it goes.
    explicit ReportWindow(std::function<void()> closed);
    ~ReportWindow();
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    static void registerClass();

    bool isOpen() const { return m_window != nullptr; }
    // Opens the window beside `owner` with `report` and activates it.
    void open(HWND owner, const AnsiText& report);
    // Shows `report` in the open window and brings it forward, restored when minimised, without the keyboard.
    void refresh(const AnsiText& report);
    void close();

    // Esc anywhere in the window closes it; true when `message` was that key.
    bool closesOn(const MSG& message);

private:
    template <typename Window>
    friend LRESULT CALLBACK ForwardToWindowObject(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void showReport(const AnsiText& report);
    void layOut();
    void placeBeside(HWND owner);

    std::function<void()> m_closed;
    HWND m_window = nullptr;
    HWND m_box = nullptr;
    HFONT m_font = nullptr;
};

} // namespace qingtan
