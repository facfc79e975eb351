/*
 * Subclasses a group box so that each WM_PAINT first fills its whole client area with the brush
 * its parent returns for WM_CTLCOLORSTATIC, and only then lets the normal painting run. The
 * subclass removes itself when the box is destroyed.
 */
#include "OpaqueGroupBox.h"

#include <commctrl.h>

namespace qingtan {
namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK paintInside(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_PAINT) {
        RECT inside{};
        GetClientRect(box, &inside);
        HDC context = GetDC(box); // clipped to the box less the controls over it
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            GetParent(box), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(box)));
        FillRect(context, &inside, brush);
        ReleaseDC(box, context);
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(box, paintInside, kSubclassId);
    }
    // Default painting comes after the fill, so the frame and caption are drawn on top of it.
    return DefSubclassProc(box, message, wParam, lParam);
}

} // namespace

void MakeOpaque(HWND groupBox) {
    SetWindowSubclass(groupBox, paintInside, kSubclassId, 0);
}

} // namespace qingtan
