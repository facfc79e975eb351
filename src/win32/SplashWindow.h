#pragma once

#include <windows.h>

namespace qingtan {

// A small window with the program's title and 正在检查词库更新……, shown while the start-up update may wait on the
// network, so the program never looks dead; it is painted whenever the logic lets window events through.
class SplashWindow {
public:
    SplashWindow();
    ~SplashWindow();
    SplashWindow(const SplashWindow&) = delete;
    SplashWindow& operator=(const SplashWindow&) = delete;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void paint(HWND window);

    HWND m_window = nullptr;
};

} // namespace qingtan
