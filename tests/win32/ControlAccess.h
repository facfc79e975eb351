#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan::driver {

// Working another process's controls from outside, as an assistive tool does: by messages, which the system carries
// across processes, and by what the screen shows. Each throws DriverFailure when the program does not answer.

std::u16string textOf(HWND control);
void setText(HWND control, std::u16string_view text);
bool ticked(HWND button);
// A click whose handler returns; one that opens a modal box would never answer, so that is a failure.
void click(HWND button);
// A click that may open a modal box: posted, so the driver stays free to answer the box.
void postClick(HWND button);
// A key pressed and released while `control` holds the keyboard focus.
void pressKey(HWND control, WPARAM virtualKey);
// Answers a message box with one of its buttons (IDOK, IDCANCEL).
void answer(HWND box, int button);
// The underline of the RichEdit box's characters [start, end) (CFU_UNDERLINENONE, CFU_UNDERLINEDOTTED, ...): read
// by selecting them, which moves the box's selection; nothing when the characters differ.
std::optional<BYTE> underlineOf(HWND richEdit, int start, int end);
// Whether the RichEdit box's characters [start, end) carry a background of their own (a highlight); nothing when
// they differ.
std::optional<bool> highlighted(HWND richEdit, int start, int end);
// Selects [start, end) of an edit box, as the creator's pointer would.
void selectText(HWND edit, int start, int end);
// Opens `control`'s context menu, posted (the menu runs a loop of its own): at `where` on the screen, or from the
// keyboard without it.
void postContextMenu(HWND control, std::optional<POINT> where);
// A menu command as the menu sends it to `window` when the creator chooses it; posted, since it may open a modal
// window.
void postMenuCommand(HWND window, int id);
// The lines of a list box; and one selected, the list telling its window as a click would.
std::vector<std::u16string> listLines(HWND list);
void selectListLine(HWND list, int index);
// Selects a combo box's line, as the creator choosing it would.
void selectComboLine(HWND combo, int index);
// Whether the control shows red ink on the screen (text drawn in red, anti-aliased edges aside).
bool showsRed(HWND control);

} // namespace qingtan::driver
