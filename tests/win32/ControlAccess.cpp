/*
 * Works another process's controls by window messages. Sent messages wait at most 10 s, and a
 * time-out or a program judged hung becomes a DriverFailure. Posted ones return at once, for
 * handlers that may run a modal loop. Character formats go through memory allocated inside the
 * program's process, and showsRed reads the screen's pixels.
 */
#include "ControlAccess.h"

#include "DriverFailure.h"

#include <algorithm>
#include <richedit.h>
#include <vector>

namespace qingtan::driver {
namespace {

// Ten seconds for each sent message to be answered.
constexpr UINT kAnswerLimitMs = 10000;

LRESULT send(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG gives up at once on a program the system judges hung, instead of waiting
    // out the limit.
    if (!SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerLimitMs, &result)) {
        throw DriverFailure("the program did not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(result);
}

void post(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(control, message, wParam, lParam)) {
        throw DriverFailure("cannot post message " + std::to_string(message));
    }
}

} // namespace

// Length first, then a buffer one longer for the terminating null; the copied count is clamped to
// that length, so the result never exceeds what the first answer allowed.
std::u16string textOf(HWND control) {
    const auto length = static_cast<std::size_t>(send(control, WM_GETTEXTLENGTH, 0, 0));
    std::vector<wchar_t> buffer(length + 1);
    const auto copied =
        static_cast<std::size_t>(send(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(copied, length))};
}

void setText(HWND control, std::u16string_view text) {
    // Each char16_t is widened to wchar_t, both UTF-16 units on Windows; the system copies
    // WM_SETTEXT's string across processes.
    const std::wstring wide(text.begin(), text.end());
    send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

bool ticked(HWND button) {
    return send(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void click(HWND button) {
    send(button, BM_CLICK, 0, 0);
}

void postClick(HWND button) {
    post(button, BM_CLICK, 0, 0);
}

namespace {

// The character format is written to the box's own memory: a pointer to the driver's would mean nothing there.
CHARFORMAT2W charFormatOf(HWND richEdit, int start, int end, DWORD mask) {
    // The program's process id is needed to open it with the rights to allocate, write and read
    // its memory.
    DWORD processId = 0;
    GetWindowThreadProcessId(richEdit, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        throw DriverFailure("cannot open the program's process");
    }
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = mask;
    void* remote = VirtualAllocEx(process, nullptr, sizeof(format), MEM_COMMIT, PAGE_READWRITE);
    // The comma expression sets the selection, has the box write the format into the remote copy,
    // then reads it back; the && chain skips all three when allocation or the write of cbSize and
    // the mask fails.
    const bool read = remote != nullptr && WriteProcessMemory(process, remote, &format, sizeof(format), nullptr) &&
                      (send(richEdit, EM_SETSEL, static_cast<WPARAM>(start), end),
                       send(richEdit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(remote)),
                       ReadProcessMemory(process, remote, &format, sizeof(format), nullptr));
    // Freed and the handle closed on both paths, before any throw.
    if (remote != nullptr) {
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    if (!read) {
        throw DriverFailure("cannot read the title box's character format");
    }
    return format;
}

} // namespace

std::optional<BYTE> underlineOf(HWND richEdit, int start, int end) {
    // The box clears mask bits whose property differs across the selection, so a cleared bit means
    // mixed characters and gives nothing.
    const CHARFORMAT2W format = charFormatOf(richEdit, start, end, CFM_UNDERLINETYPE | CFM_UNDERLINE);
    if ((format.dwMask & CFM_UNDERLINETYPE) == 0 || (format.dwMask & CFM_UNDERLINE) == 0) {
        return std::nullopt;
    }
    // With the underline effect off the answer is CFU_UNDERLINENONE, whatever bUnderlineType
    // holds.
    return (format.dwEffects & CFE_UNDERLINE) != 0 ? format.bUnderlineType : BYTE{CFU_UNDERLINENONE};
}

std::optional<bool> highlighted(HWND richEdit, int start, int end) {
    const CHARFORMAT2W format = charFormatOf(richEdit, start, end, CFM_BACKCOLOR);
    if ((format.dwMask & CFM_BACKCOLOR) == 0) {
        return std::nullopt;
    }
    // CFE_AUTOBACKCOLOR set means the default background; cleared means a colour of their own.
    return (format.dwEffects & CFE_AUTOBACKCOLOR) == 0;
}

void selectText(HWND edit, int start, int end) {
    send(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
}

void postContextMenu(HWND control, std::optional<POINT> where) {
    // An lParam of -1 is the form WM_CONTEXTMENU takes when invoked from the keyboard; otherwise
    // the point is packed as screen coordinates.
    post(control, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), where ? MAKELPARAM(where->x, where->y) : -1);
}

void postMenuCommand(HWND window, int id) {
    // Notification code 0 and no control handle are what a menu's WM_COMMAND carries.
    post(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::vector<std::u16string> listLines(HWND list) {
    // Each line is read with the same length-then-copy clamp as textOf.
    const auto count = send(list, LB_GETCOUNT, 0, 0);
    std::vector<std::u16string> lines;
    for (LRESULT index = 0; index < count; ++index) {
        const auto length = static_cast<std::size_t>(send(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
        std::vector<wchar_t> buffer(length + 1);
        const auto copied = static_cast<std::size_t>(
            send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())));
        lines.emplace_back(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(copied, length)));
    }
    return lines;
}

void selectListLine(HWND list, int index) {
    // LB_SETCURSEL notifies no one, so LBN_SELCHANGE is sent to the parent by hand, as a click
    // would.
    send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    send(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void selectComboLine(HWND combo, int index) {
    // CB_SETCURSEL answers CB_ERR for a line that does not exist, which never equals a valid
    // index.
    if (send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != index) {
        throw DriverFailure("the combo box has no line " + std::to_string(index));
    }
}

void pressKey(HWND control, WPARAM virtualKey) {
    // The key-down lParam holds repeat count 1 and the scan code in bits 16 to 23; the key-up adds
    // bits 30 and 31, key was down and is being released.
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC);
    const auto down = static_cast<LPARAM>(1 | (scanCode << 16));
    post(control, WM_KEYDOWN, virtualKey, down);
    // The key-down may have closed the window already (Esc in a report): its key-up then has nowhere to go, as on a
    // real keyboard, and that is no failure.
    if (!PostMessageW(control, WM_KEYUP, virtualKey, down | static_cast<LPARAM>(0xC0000000u)) && IsWindow(control)) {
        throw DriverFailure("cannot post message " + std::to_string(WM_KEYUP));
    }
}

void answer(HWND box, int button) {
    // The button's handle goes in lParam with BN_CLICKED, as a real click's notification carries
    // it.
    HWND control = GetDlgItem(box, button);
    if (!control) {
        throw DriverFailure("the message box has no button " + std::to_string(button));
    }
    post(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

bool showsRed(HWND control) {
    RECT area{};
    GetWindowRect(control, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down; at 32 bits each pixel is four bytes and rows need
    // no padding, so pixel i starts at byte 4i.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    bool red = false;
    const auto* pixels = static_cast<const unsigned char*>(bits); // blue, green, red, unused
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) && !red; ++i) {
        // Red at least 160 with green and blue at most 90: (200, 40, 40) counts, an anti-aliased
        // edge such as (200, 120, 120) does not; the loop stops at the first hit.
        red = pixels[4 * i + 2] >= 160 && pixels[4 * i + 1] <= 90 && pixels[4 * i] <= 90;
    }
    // Our bitmap is swapped back out before it is deleted, then the memory DC and the screen DC
    // are given up.
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return red;
}

} // namespace qingtan::driver
