#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace qingtan {

// The window procedure of a class whose windows each belong to one `Window` object, passed as the creation
// parameter: hands every message from WM_NCCREATE on to that object's handleMessage, which sets its window handle
// then. Before WM_NCCREATE, and once the object has cleared GWLP_USERDATA, the default procedure answers.
template <typename Window>
LRESULT CALLBACK ForwardToWindowObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handleMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

// Registers the class `className` of `Window`'s windows: the program's icon, the arrow, the dialog background, and
// every message to the window's object.
template <typename Window>
void RegisterWindowClass(std::u16string_view className) {
    const std::wstring name(className.begin(), className.end());
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ForwardToWindowObject<Window>;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name.c_str();
    RegisterClassExW(&windowClass);
}

} // namespace qingtan
