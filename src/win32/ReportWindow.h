#pragma once

#include "MainView.h"

#include <windows.h>

#include <functional>

namespace qingtan {

// The report window: owned by the main window (in front of it, minimised and destroyed with it), the summary line
// above one read-only box with the report and its details, the findings emphasised. Esc closes it, also while the box
// has the focus.
class ReportWindow {
public:
    // `closed` runs when the window goes, however it goes.
    explicit ReportWindow(std::function<void()> closed);
    ~ReportWindow();
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    static void registerClass();

    bool isOpen() const { return m_window != nullptr; }
    // Opens the window beside `owner` with `shown` and activates it.
    void open(HWND owner, const ShownReport& shown);
    // Shows `shown` in the open window and brings it forward, restored when minimised, without the keyboard.
    void refresh(const ShownReport& shown);
    void close();

    // Esc anywhere in the window closes it; true when `message` was that key.
    bool closesOn(const MSG& message);

private:
    template <typename Window>
    friend LRESULT CALLBACK ForwardToWindowObject(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void showReport(const ShownReport& shown);
    void layOut();
    void placeBeside(HWND owner);

    std::function<void()> m_closed;
    HWND m_window = nullptr;
    HWND m_summary = nullptr;
    HWND m_box = nullptr;
    HFONT m_font = nullptr;
    HFONT m_summaryFont = nullptr;
    bool m_attention = false; // the summary in red, else in green
};

} // namespace qingtan
