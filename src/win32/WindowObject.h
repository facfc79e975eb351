#pragma once

#include <windows.h>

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

} // namespace qingtan
