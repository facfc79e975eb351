/*
 * Builds the own-words dialog as a popup window of its own class and runs a local message loop
 * until that window is destroyed, so run returns only after close. Controls are created at zero
 * size. layOut then sizes them from the 96-DPI placements and gives them a fresh font, and does so
 * again on each DPI change. Every add or remove goes to the logic and is followed by fillList,
 * which reloads m_entries from the logic, so the list and m_entries stay index for index the same.
 * selectionChanged then enables 删除 only while a line is selected.
 */
#include "OwnWordsDialog.h"

#include "Category.h"
#include "ControlNames.h"
#include "DpiScaling.h"
#include "UiFont.h"
#include "WideCalls.h"
#include "WindowObject.h"
#include "WindowTexts.h"

#include <algorithm>
#include <array>
#include <commctrl.h>

namespace qingtan {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kClientWidth = 380;
constexpr int kClientHeight = 318;
constexpr int kDropDownHeight = 200; // a combo box's height is that of its open list

struct Placement {
    int id;
    DesignRect rect;
};

// In the client area at 96 DPI: where the file is, the list with 删除 beside it, the new entry's row with 添加,
// the status line and 关闭.
constexpr std::array<Placement, 10> kPlacements{{
    {names::kOwnWordsFileLabel.id, {10, 10, 360, 17}},
    {names::kOwnEntryList.id, {10, 32, 282, 170}},
    {names::kRemoveEntryButton.id, {300, 32, 70, 26}},
    {names::kOwnEntryEditLabel.id, {10, 216, 36, 17}},
    {names::kOwnEntryEdit.id, {46, 212, 104, 24}},
    {names::kOwnEntryKindLabel.id, {158, 216, 36, 17}},
    {names::kOwnEntryKind.id, {192, 212, 100, kDropDownHeight}},
    {names::kAddEntryButton.id, {300, 211, 70, 26}},
    {names::kOwnWordsStatusLabel.id, {10, 244, 360, 34}},
    {names::kCloseDialogButton.id, {300, 282, 70, 26}},
}};

// The kinds the chooser offers, in its order: the seven categories, then 例外词.
std::vector<std::optional<Category>> kinds() {
    // addEntry calls this again and indexes the result with the chooser's selection, so both must
    // build the same order; nullopt stands for the last kind.
    std::vector<std::optional<Category>> all(kAllCategories.begin(), kAllCategories.end());
    all.push_back(std::nullopt);
    return all;
}

bool isPushButton(HWND window) {
    // A push button answers WM_GETDLGCODE with one of the two push-button flags; edits, lists and
    // combo boxes answer with neither, so Enter in them goes to 添加.
    return (SendMessageW(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

} // namespace

OwnWordsDialog::OwnWordsDialog(MainWindowLogic& logic) : m_logic(logic) {}

OwnWordsDialog::~OwnWordsDialog() {
    close();
}

void OwnWordsDialog::registerClass() {
    RegisterWindowClass<OwnWordsDialog>(names::kOwnWordsWindowClass);
}

void OwnWordsDialog::run(HWND owner, const std::function<bool(MSG&)>& otherWindowsKeys) {
    // A second call while the dialog is open returns at once instead of opening another.
    if (m_window) {
        return;
    }
    m_owner = owner;
    const UINT dpi = GetDpiForWindow(owner);
    // The client size is scaled from 96 DPI to the owner's DPI and then grown to the frame around
    // it. At 144 DPI that is 570 by 477 before the frame is added.
    RECT frame{0, 0, ScaleForDpi(kClientWidth, dpi), ScaleForDpi(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, dpi);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred on the owner's window rectangle; a dialog wider or taller than the owner gets a
    // negative offset and overhangs it on both sides.
    const int x = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    const int y = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
    const std::u16string className(names::kOwnWordsWindowClass);
    // The return value is not kept: m_window, checked below, tells whether creation took, and a
    // failure leaves the owner enabled.
    CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, Wide(className), Wide(OwnWordsDialogTitle()), kStyle, x,
                    y, width, height, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window) {
        return;
    }
    // Controls must exist before layOut sizes them, and fillList needs the list control as well as
    // the 删除 button that selectionChanged enables.
    createControls();
    layOut(dpi);
    fillList(std::nullopt);

    // Modal as a dialog box is: the owner takes no input until the dialog goes.
    EnableWindow(owner, FALSE);
    ShowWindow(m_window, SW_SHOW);
    // The edit is first in the Tab order, so typing starts a new entry at once.
    SetFocus(control(names::kOwnEntryEdit.id));
    MSG message;
    // The loop ends when the window is destroyed, because WM_NCDESTROY clears m_window.
    while (m_window) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns 0 on WM_QUIT, which this loop has taken from the queue, so the quit
        // is posted again and the dialog closes.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the program's own loop, which ends on it
            break;
        }
        // A negative result is a GetMessage error; the loop stops rather than spin on it.
        if (got < 0) {
            break;
        }
        // Dialog navigation (Tab, Enter, Esc) goes first, then the other windows' keys; only
        // messages that neither takes are translated and dispatched.
        if (!IsDialogMessageW(m_window, &message) && !otherWindowsKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Reached after a quit or an error as well; close does nothing when the window is already
    // gone.
    close();
}

void OwnWordsDialog::showStatus(const WideText& text, ColorRef colour) {
    if (!m_window) {
        return;
    }
    m_statusColour = colour;
    HWND label = control(names::kOwnWordsStatusLabel.id);
    SetWindowTextW(label, Wide(text));
    // The colour is kept for onControlColour, and the invalidate repaints the label even when only
    // the colour changed.
    InvalidateRect(label, nullptr, TRUE);
}

void OwnWordsDialog::createControls() {
    // In the order Tab moves through them: the new entry first, where the keyboard starts. Each label goes before
    // its control, whose access key it would carry.
    addControl(0, WC_STATICW, OwnWordEditLabel(), SS_LEFT | SS_NOPREFIX, names::kOwnEntryEditLabel.id);
    addControl(WS_EX_CLIENTEDGE, WC_EDITW, {}, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, names::kOwnEntryEdit.id);
    addControl(0, WC_STATICW, OwnWordKindLabel(), SS_LEFT | SS_NOPREFIX, names::kOwnEntryKindLabel.id);
    // A drop-down list accepts only its listed kinds, never typed text; the first kind starts
    // selected.
    HWND kind = addControl(0, WC_COMBOBOXW, {}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, names::kOwnEntryKind.id);
    for (const std::optional<Category>& each : kinds()) {
        SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(OwnEntryKind(each))));
    }
    SendMessageW(kind, CB_SETCURSEL, 0, 0);
    addControl(0, WC_BUTTONW, AddEntryButton(), BS_DEFPUSHBUTTON | WS_TABSTOP, names::kAddEntryButton.id);
    // LBS_NOTIFY makes the list send LBN_SELCHANGE, which onCommand turns into selectionChanged;
    // LBS_NOINTEGRALHEIGHT keeps the laid-out height exactly.
    addControl(WS_EX_CLIENTEDGE, WC_LISTBOXW, {},
               LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, names::kOwnEntryList.id);
    // Disabled until a line of the list is selected.
    addControl(0, WC_BUTTONW, RemoveEntryButton(), BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
               names::kRemoveEntryButton.id);
    addControl(0, WC_BUTTONW, CloseDialogButton(), BS_PUSHBUTTON | WS_TABSTOP, names::kCloseDialogButton.id);
    // SS_PATHELLIPSIS shortens a long file path in its middle to fit the label.
    addControl(0, WC_STATICW, OwnWordsFileLine(m_logic.ownWordsFile()), SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS,
               names::kOwnWordsFileLabel.id);
    addControl(0, WC_STATICW, {}, SS_LEFT | SS_NOPREFIX, names::kOwnWordsStatusLabel.id);
}

HWND OwnWordsDialog::addControl(DWORD extendedStyle, const wchar_t* className, const WideText& text, DWORD style,
                                int id) {
    // Every control starts at position and size zero; layOut places them. The ID travels in the
    // menu argument, as Win32 expects for child windows.
    return CreateWindowExW(extendedStyle, className, Wide(text), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void OwnWordsDialog::layOut(UINT dpi) {
    // A new font is made for the DPI and given to every control, and only then is the old one
    // deleted, so no control is left holding a deleted font.
    HFONT font = CreateUiFont(UiTypeface::Interface, dpi);
    for (const Placement& placement : kPlacements) {
        const DesignRect rect = ScaleForDpi(placement.rect, dpi);
        HWND window = control(placement.id);
        SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    DeleteObject(m_font);
    m_font = font;
}

LRESULT OwnWordsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        // IsDialogMessage asks for the default button with DM_GETDEFID when Enter is pressed, so
        // the answer follows the focus at that moment.
        return MAKELRESULT(defaultButton(), DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
        return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // The rectangle suggested by WM_DPICHANGED is taken as it comes, then the controls and
        // font are rescaled to the new DPI.
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        layOut(HIWORD(wParam));
        return 0;
    }
    case WM_CLOSE:
        // The close box takes the same path as 关闭 and Esc, re-enabling the owner before the window
        // goes.
        close();
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        // m_window going null ends run's loop and makes isOpen false. The font is freed only here,
        // after the child controls that used it are gone.
        m_window = nullptr;
        DeleteObject(m_font);
        m_font = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

int OwnWordsDialog::defaultButton() const {
    // Enter presses the button that has the keyboard, as in a dialog box; elsewhere (the edit above all) it adds.
    HWND focus = GetFocus();
    // Only a push button that is a direct child of this dialog counts.
    if (focus && GetParent(focus) == m_window && isPushButton(focus)) {
        return GetDlgCtrlID(focus);
    }
    return names::kAddEntryButton.id;
}

void OwnWordsDialog::onCommand(int id, int code) {
    if (id == IDCANCEL || (id == names::kCloseDialogButton.id && code == BN_CLICKED)) {
        close(); // Esc comes as IDCANCEL
    } else if (id == names::kAddEntryButton.id && code == BN_CLICKED) {
        addEntry();
    } else if (id == names::kRemoveEntryButton.id && code == BN_CLICKED) {
        removeSelectedEntry();
    } else if (id == names::kOwnEntryList.id && code == LBN_SELCHANGE) {
        selectionChanged();
    }
}

LRESULT OwnWordsDialog::onControlColour(HDC context, HWND window) {
    if (window == control(names::kOwnWordsStatusLabel.id)) {
        // Masked to the low 24 bits, the red, green and blue bytes of a COLORREF.
        SetTextColor(context, m_statusColour & 0xFFFFFF);
    }
    // Every static, not only the status line, is drawn transparent on the button-face colour, so
    // the labels match the dialog.
    SetBkMode(context, TRANSPARENT);
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void OwnWordsDialog::addEntry() {
    HWND edit = control(names::kOwnEntryEdit.id);
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
    // One character more than the length, for the terminating null; the count that GetWindowText
    // reports decides how much of the buffer becomes the entry.
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size())));
    const auto kindIndex = SendMessageW(control(names::kOwnEntryKind.id), CB_GETCURSEL, 0, 0);
    const std::vector<std::optional<Category>> all = kinds();
    // No selection (a negative CB_ERR) or an index beyond the kinds adds nothing.
    if (kindIndex < 0 || static_cast<std::size_t>(kindIndex) >= all.size()) {
        return;
    }
    // An empty edit still makes an entry; whether it is accepted is up to the logic.
    const OwnEntry entry{all[static_cast<std::size_t>(kindIndex)], FromWide(text.data(), copied)};
    // Only on success is the edit cleared and the list refilled; after a refusal the typed text
    // stays so it can be corrected.
    if (m_logic.addOwnEntry(entry)) {
        SetWindowTextW(edit, L"");
        // Selected, the new line shows where it went; the keyboard stays in the edit for the next one.
        fillList(entry);
    }
    SetFocus(edit);
}

void OwnWordsDialog::removeSelectedEntry() {
    HWND list = control(names::kOwnEntryList.id);
    const auto index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // With no selection LB_GETCURSEL gives a negative LB_ERR, and an index outside m_entries is
    // ignored too.
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) {
        return;
    }
    // Copied, because fillList replaces m_entries.
    const OwnEntry entry = m_entries[static_cast<std::size_t>(index)];
    m_logic.removeOwnEntry(entry); // a refusal is said on the status line, and the list shows the file as it is
    fillList(std::nullopt);
    // The line that took the removed one's place is selected, so that 删除 can go on down the list.
    const auto count = static_cast<LRESULT>(m_entries.size());
    if (count > 0) {
        // For example, removing the last of 5 lines (index 4) leaves 4, so index 3 is selected;
        // removing index 1 selects the new index 1. After a refusal the same line is selected
        // again.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(std::min<LRESULT>(index, count - 1)), 0);
    }
    // Called again because LB_SETCURSEL sends no LBN_SELCHANGE, and fillList's own call came
    // before this selection.
    selectionChanged();
}

void OwnWordsDialog::fillList(const std::optional<OwnEntry>& selected) {
    HWND list = control(names::kOwnEntryList.id);
    m_entries = m_logic.ownEntries();
    // Redrawing is off while the list is emptied and refilled, so it is painted once, on the
    // invalidate that follows.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const OwnEntry& entry : m_entries) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(OwnEntryLine(entry))));
    }
    if (selected) {
        // An entry missing from the reloaded list leaves nothing selected.
        const auto found = std::find(m_entries.begin(), m_entries.end(), *selected);
        if (found != m_entries.end()) {
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(found - m_entries.begin()), 0);
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // Refilling clears the selection unless one was set just above, so 删除 is brought in line.
    selectionChanged();
}

void OwnWordsDialog::selectionChanged() {
    const bool selected = SendMessageW(control(names::kOwnEntryList.id), LB_GETCURSEL, 0, 0) >= 0;
    HWND remove = control(names::kRemoveEntryButton.id);
    if (!selected && GetFocus() == remove) {
        SetFocus(control(names::kOwnEntryList.id)); // a grayed button cannot keep the keyboard
    }
    // The button is disabled only after the focus has left it.
    EnableWindow(remove, selected);
}

void OwnWordsDialog::close() {
    if (!m_window) {
        return;
    }
    // The owner takes input again first, so that it is the window activated when the dialog goes.
    EnableWindow(m_owner, TRUE);
    // DestroyWindow ends in WM_NCDESTROY, which clears m_window; after that, the destructor's call
    // to close does nothing.
    DestroyWindow(m_window);
}

HWND OwnWordsDialog::control(int id) const {
    // Looks the control up by its ID each time; only the IDs tie the members to the controls.
    return GetDlgItem(m_window, id);
}

} // namespace qingtan
