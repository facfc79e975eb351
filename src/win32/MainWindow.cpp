/*
 * Builds and runs the Win32 main window. It has a tab control with a title-check page and a
 * hot-list page, plus a status group under them. Every control is recorded in m_controls with its
 * design rectangle and its page, and applyDpi uses that record to place and scale every control,
 * both at creation and whenever the DPI changes. User actions are forwarded from handleMessage to
 * m_logic. The logic calls back through the show/set methods to update labels, ticks, highlights
 * and the report. registerClass must run before a window is constructed, and start shows the
 * window once the logic has been told about it.
 */
#include "MainWindow.h"

#include "CheckTexts.h"
#include "Colours.h"
#include "ControlNames.h"
#include "GbkCodec.h"
#include "MessageBoxes.h"
#include "OpaqueGroupBox.h"
#include "ToolTipText.h"
#include "UiFont.h"
#include "WideCalls.h"
#include "WindowObject.h"
#include "WindowTexts.h"

#include <algorithm>
#include <array>
#include <commctrl.h>
#include <iterator>
#include <uxtheme.h>
#include <windowsx.h>

namespace qingtan {
namespace {

// The window has no sizing frame and no maximise box. applyDpi converts the client size to a
// window size using this same style, so the two must stay in step.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The client area: the window's layout less the title bar the system draws.
constexpr int kClientWidth = 550;
constexpr int kClientHeight = 338;
// Design pixels, scaled by the system DPI, for the window's first position.
constexpr int kFirstPosition = 50;
// Where the tab control stands; its pages' controls are placed relative to it, tab row included.
constexpr int kTabX = 1;
constexpr int kTabY = 0;
// A single timer id serves both to schedule and to cancel the delayed rematch.
constexpr UINT_PTR kRematchTimer = 1;

// Moves a rectangle relative to the tab control's corner; for example, onTab(1, 40, …) gives x 2,
// y 40.
constexpr DesignRect onTab(int x, int y, int width, int height) {
    return {kTabX + x, kTabY + y, width, height};
}

// A child window's control id travels in CreateWindowExW's menu parameter.
HMENU menuId(int id) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

bool isCategoryBox(int id) {
    return std::any_of(std::begin(names::kCategoryBoxes), std::end(names::kCategoryBoxes),
                       [id](const names::Control& box) { return box.id == id; });
}

// Any button other than Online maps to the local button.
int sourceButtonId(SourceButton button) {
    return button == SourceButton::Online ? names::kOnlineButton.id : names::kLocalButton.id;
}

} // namespace

MainWindow::MainWindow(MainWindowContext context)
    : m_logic(*this, std::move(context)), m_titleBox(m_logic), m_report([this] { m_logic.reportClosed(); }),
      m_ownWords(m_logic) {
    // The window's own DPI cannot be known before the window exists, so the first size uses the
    // system DPI. The client size is passed as the window size here, and applyDpi corrects this to
    // a proper frame size straight after.
    const UINT systemDpi = GetDpiForSystem();
    const std::u16string className(names::kMainWindowClass);
    CreateWindowExW(WS_EX_CONTROLPARENT, Wide(className), Wide(MainWindowTitle()), kStyle,
                    ScaleForDpi(kFirstPosition, systemDpi), ScaleForDpi(kFirstPosition, systemDpi),
                    ScaleForDpi(kClientWidth, systemDpi), ScaleForDpi(kClientHeight, systemDpi), nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    // Controls are created at zero size and only placed by applyDpi, so that call must come after
    // createControls.
    createControls();
    applyDpi(GetDpiForWindow(m_window));
    // Hides the hot-list controls; controls marked Page::None stay visible.
    showPage(Page::TitleCheck);
}

// m_window is null once WM_NCDESTROY has run, so a window that is already gone is not destroyed
// twice. m_font is the font made by the latest applyDpi.
MainWindow::~MainWindow() {
    if (m_window) {
        DestroyWindow(m_window);
    }
    DeleteObject(m_font);
}

void MainWindow::registerClass() {
    RegisterWindowClass<MainWindow>(names::kMainWindowClass);
}

void MainWindow::start(const LibraryUpdaterFn& updateLibrary) {
    m_logic.onMainWindowCreated(updateLibrary);
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
    // A creator can type at once; the placeholder stays until the first key, click or pointer over the box.
    SetFocus(m_titleBox.handle());
}

// Returns true when the message was used here. The report gets the first chance, then dialog
// navigation (Tab, arrows, and Enter through DM_GETDEFID).
bool MainWindow::translateKeyboard(MSG& message) {
    return m_report.closesOn(message) || (m_window && IsDialogMessageW(m_window, &message));
}

void MainWindow::createControls() {
    addControl(WC_TABCONTROLW, {}, WS_TABSTOP, names::kTabs.id, onTab(0, 0, 548, 282), Page::None);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The tab text must outlive the insert message. Tab 0 is the title check and tab 1 the hot
    // list, matching the mapping in the WM_NOTIFY handler.
    const WideText titleCheck = TitleCheckTab();
    item.pszText = const_cast<wchar_t*>(Wide(titleCheck));
    SendMessageW(control(names::kTabs.id), TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const WideText hotList = HotListTab();
    item.pszText = const_cast<wchar_t*>(Wide(hotList));
    SendMessageW(control(names::kTabs.id), TCM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(&item));

    createTitleCheckPage();
    createHotListPage();

    // Sits below the tab control, not on it, so onTab is not used. Its bottom edge, 282 + 56,
    // equals kClientHeight.
    addControl(WC_BUTTONW, StatusGroup(), BS_GROUPBOX, names::kStatusGroup.id, {1, 282, 548, 56}, Page::None);
    addControl(WC_STATICW, {}, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_NOTIFY,
               names::kStatusLabel.id, {4, 309, 540, 24}, Page::None);
    // The library's state sits right, just under the group's frame line: a label in the title row would paint over
    // the line, which the system's group boxes draw there.
    addControl(WC_STATICW, {}, SS_RIGHT | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_NOTIFY,
               names::kLibraryStateLabel.id, {141, 292, 403, 17}, Page::None);

    // The tooltip belongs to the main window; TTS_ALWAYSTIP lets it show even while the window is
    // inactive.
    m_labelToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                     0, 0, 0, 0, m_window, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Setting a maximum width makes long tips wrap into several lines.
    SendMessageW(m_labelToolTip, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);
    addLabelToolTip(control(names::kStatusLabel.id));
    addLabelToolTip(control(names::kLibraryStateLabel.id));

    // The first made is drawn on top: the frames go below the controls they frame, the tab control below all.
    for (const int id :
         {names::kStatusGroup.id, names::kOfficialGroup.id, names::kThirdPartyGroup.id, names::kTabs.id}) {
        // Each control is sent to the bottom in turn, so the one listed last ends lowest. The tab
        // control must therefore stay last in the list.
        SetWindowPos(control(id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void MainWindow::createTitleCheckPage() {
    // The title box is not made through addControl, so it is recorded here by hand; without that,
    // applyDpi would never place it.
    m_titleBox.create(m_window, names::kTitleBox.id);
    m_controls.push_back({m_titleBox.handle(), onTab(1, 40, 546, 105), Page::TitleCheck});
    m_titleBox.setText(GbkCodec::toWide(TitlePlaceholderText()));

    addControl(WC_BUTTONW, CheckAllBox(), BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, names::kCheckAll.id,
               onTab(18, 149, 80, 24), Page::TitleCheck);
    setTicked(names::kCheckAll.id, true);
    addControl(WC_STATICW, CheckAllHint(), SS_LEFT | SS_NOPREFIX, names::kCheckAllHint.id, onTab(101, 153, 120, 17),
               Page::TitleCheck);
    // Row and column come from the index: index 5 gives column 0, row 1, so x 18 and y 209.
    for (std::size_t index = 0; index < kCategoryCount; ++index) {
        // Five in the first row, two in the second.
        const int column = static_cast<int>(index % 5);
        const int row = static_cast<int>(index / 5);
        const int id = names::kCategoryBoxes[index].id;
        addControl(WC_BUTTONW, CategoryBox(kAllCategories[index]), BS_AUTOCHECKBOX | WS_TABSTOP, id,
                   onTab(18 + 106 * column, 179 + 30 * row, 90, 24), Page::TitleCheck);
        setTicked(id, true);
    }
    // One group: the first starts it, the button after them ends it.
    addControl(WC_BUTTONW, OnlineButton(), BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, names::kOnlineButton.id,
               onTab(381, 209, 80, 24), Page::TitleCheck);
    addControl(WC_BUTTONW, LocalButton(), BS_AUTORADIOBUTTON | WS_TABSTOP, names::kLocalButton.id,
               onTab(461, 208, 80, 24), Page::TitleCheck);
    HWND checkButton = addControl(WC_BUTTONW, CheckButton(), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                                  names::kCheckButton.id, onTab(224, 239, 100, 24), Page::TitleCheck);
    // Subclass id 1 carries this object. The focus is recorded at mouse press, before the button
    // takes the focus itself.
    SetWindowSubclass(checkButton, checkButtonProc, 1, reinterpret_cast<DWORD_PTR>(this));
    addControl(WC_BUTTONW, EditLibraryButton(), BS_PUSHBUTTON | WS_TABSTOP, names::kEditLibraryButton.id,
               onTab(413, 240, 100, 24), Page::TitleCheck);
}

void MainWindow::createHotListPage() {
    struct Group {
        names::Control box;
        WideText caption;
        int y;
        names::Control pending;
        const names::Control* buttons;
    };
    // Each buttons pointer must point to at least kButtonX.size() controls.
    const Group groups[] = {
        {names::kOfficialGroup, OfficialListsGroup(), 44, names::kOfficialPending, names::kOfficialButtons},
        {names::kThirdPartyGroup, ThirdPartyListsGroup(), 130, names::kThirdPartyPending, names::kThirdPartyButtons},
    };
    constexpr std::array<int, 4> kButtonX{25, 154, 283, 414};
    for (const Group& group : groups) {
        // With onTab the frame starts at x 5, so the pending label begins at x 437.
        const DesignRect box = onTab(4, group.y, 540, 86);
        MakeOpaque(addControl(WC_BUTTONW, group.caption, BS_GROUPBOX, group.box.id, box, Page::HotList));
        // The page is not built yet and its buttons carry no action; the label says so in the group's title row,
        // clear of the buttons, and no wider than its text, which leaves the frame's line in view.
        addControl(WC_STATICW, PendingText(), SS_RIGHT | SS_NOPREFIX, group.pending.id, {box.x + 432, box.y, 100, 18},
                   Page::HotList);
        for (std::size_t index = 0; index < kButtonX.size(); ++index) {
            addControl(WC_BUTTONW, HotListButton(static_cast<int>(index)), BS_PUSHBUTTON | WS_TABSTOP,
                       group.buttons[index].id, {box.x + kButtonX[index], box.y + 30, 100, 40}, Page::HotList);
        }
    }
}

// The control is made at zero size; applyDpi gives it its real rectangle. The handle is returned
// so the caller can adjust the control further.
HWND MainWindow::addControl(const wchar_t* className, const WideText& text, DWORD style, int id, DesignRect rect,
                            Page page) {
    // Siblings overlap (the pages on the tab control, labels on group boxes): none draws over another.
    HWND window = CreateWindowExW(0, className, Wide(text), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                                  m_window, menuId(id), GetModuleHandleW(nullptr), nullptr);
    m_controls.push_back({window, rect, page});
    return window;
}

// TTF_IDISHWND makes uId the label's handle, and TTF_SUBCLASS lets the tooltip watch the label's
// mouse messages itself. Static labels only receive mouse input with SS_NOTIFY, which both labels
// carry. The text starts empty and is filled in by showLibraryState.
void MainWindow::addLabelToolTip(HWND label) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(m_labelToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::showPage(Page page) {
    for (const PlacedControl& placed : m_controls) {
        if (placed.page != Page::None) {
            ShowWindow(placed.window, placed.page == page ? SW_SHOW : SW_HIDE);
        }
    }
}

// At 144 DPI the client area becomes 825 × 507. The new font is given to every control before the
// old one is deleted, so no control is ever left holding a deleted font.
void MainWindow::applyDpi(UINT dpi) {
    RECT frame{0, 0, ScaleForDpi(kClientWidth, dpi), ScaleForDpi(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, WS_EX_CONTROLPARENT, dpi);
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    HFONT font = CreateUiFont(UiTypeface::Interface, dpi);
    for (const PlacedControl& placed : m_controls) {
        const DesignRect rect = ScaleForDpi(placed.rect, dpi);
        SetWindowPos(placed.window, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    DeleteObject(m_font);
    m_font = font;
}

// Looks controls up by id, so ids must be unique among the window's children.
HWND MainWindow::control(int id) const {
    return GetDlgItem(m_window, id);
}

bool MainWindow::ticked(int id) const {
    return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::setTicked(int id, bool tick) {
    SendMessageW(control(id), BM_SETCHECK, tick ? BST_CHECKED : BST_UNCHECKED, 0);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == static_cast<UINT_PTR>(names::kTabs.id) && header->code == TCN_SELCHANGE) {
            const auto selected = SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0);
            showPage(selected == 0 ? Page::TitleCheck : Page::HotList);
        }
        return 0;
    }
    // IsDialogMessageW asks for the default button; naming the check button makes Enter press it
    // wherever the focus is.
    case DM_GETDEFID:
        return MAKELRESULT(names::kCheckButton.id, DC_HASDEFID); // Enter checks
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_TIMER:
        if (wParam == kRematchTimer) {
            // Killing the timer before rematching makes each schedule fire only once.
            KillTimer(m_window, kRematchTimer);
            m_logic.rematchTitle();
        }
        return 0;
    case WM_ACTIVATE:
        // The keyboard comes back to the control that had it, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            m_focusBeforeDeactivation = GetFocus();
        } else if (m_focusBeforeDeactivation && IsChild(m_window, m_focusBeforeDeactivation)) {
            SetFocus(m_focusBeforeDeactivation);
            return 0;
        }
        break;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the window's last message. Clearing m_window here stops the destructor
        // from destroying the window again.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_window = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::checkButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
    if (message == WM_LBUTTONDOWN) {
        reinterpret_cast<MainWindow*>(self)->m_focusBeforeCheckClick = GetFocus();
    } else if (message == WM_NCDESTROY) {
        // The subclass must be removed before the button is gone.
        RemoveWindowSubclass(button, checkButtonProc, 1);
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

void MainWindow::onCommand(int id, int code) {
    if (id == names::kTitleBox.id) {
        if (code == EN_CHANGE) {
            m_logic.titleEdited();
        }
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    if (id == names::kCheckAll.id) {
        m_logic.tickAllCategories();
    } else if (isCategoryBox(id)) {
        // The "all" box is unticked before the logic hears of the change.
        m_logic.untickCheckAll();
        m_logic.categoryTickChanged();
    } else if (id == names::kOnlineButton.id) {
        m_logic.confirmSwitchToOnline();
    } else if (id == names::kLocalButton.id) {
        m_logic.confirmSwitchToLocal();
    } else if (id == names::kCheckButton.id) {
        // Clicked, it gives the keyboard back to the title box, where the creator goes on with the next title.
        if (m_focusBeforeCheckClick == m_titleBox.handle()) {
            SetFocus(m_titleBox.handle());
        }
        // Cleared after each use, so a later Enter key press is not taken for a click that began
        // in the title box.
        m_focusBeforeCheckClick = nullptr;
        m_logic.checkTitle();
    } else if (id == names::kEditLibraryButton.id) {
        m_logic.openLibraryFile();
    }
    // The hot-list buttons carry no action yet.
}

LRESULT MainWindow::onControlColour(HDC context, HWND window) {
    const int id = GetDlgCtrlID(window);
    if (id == names::kStatusLabel.id) {
        // The top byte of the stored colour is masked off; the library label's colour is converted
        // from 0xRRGGBB instead.
        SetTextColor(context, m_statusColour & 0xFFFFFF);
    } else if (id == names::kLibraryStateLabel.id) {
        SetTextColor(context, ColorRefFromRgb(m_libraryNeedsAttention ? kStrongRed : kQuietGrey));
    }
    SetBkMode(context, TRANSPARENT);
    const bool onPage = std::any_of(m_controls.begin(), m_controls.end(), [window](const PlacedControl& placed) {
        return placed.window == window && placed.page != Page::None;
    });
    // A themed tab control draws its pages white; a classic one in the dialog colour.
    const int background = onPage && IsAppThemed() ? COLOR_WINDOW : COLOR_BTNFACE;
    SetBkColor(context, GetSysColor(background));
    // A system colour brush is shared and must not be deleted.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void MainWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    applyDpi(dpi);
}

void MainWindow::onClose() {
    if (m_logic.closing()) {
        // m_closeAccepted tells onDestroy that the logic already agreed to this close.
        m_closeAccepted = true;
        DestroyWindow(m_window);
    }
}

void MainWindow::onDestroy() {
    m_report.close(); // first, while the check state it empties is certainly there
    if (!m_closeAccepted) {
        // Only a destroy that did not come through an accepted close is reported to the logic.
        m_logic.windowDestroyed();
    }
    KillTimer(m_window, kRematchTimer);
    // Ends the message loop.
    PostQuitMessage(0);
}

void MainWindow::showStatus(const AnsiText& text, ColorRef colour) {
    // The colour is stored before the repaint, so the WM_CTLCOLORSTATIC handler reads the new
    // value.
    m_statusColour = colour;
    HWND label = control(names::kStatusLabel.id);
    const WideText wide = GbkCodec::toWide(text);
    SetWindowTextW(label, Wide(wide));
    InvalidateRect(label, nullptr, TRUE);
    m_ownWords.showStatus(wide, colour); // the dialog, when open, stands over the status line
}

void MainWindow::showLibraryState(const WideText& line, const WideText& details, bool attention) {
    m_libraryNeedsAttention = attention;
    HWND label = control(names::kLibraryStateLabel.id);
    SetWindowTextW(label, Wide(line));
    InvalidateRect(label, nullptr, TRUE);
    const WideText tip = ToolTipText(details);
    // Both labels share one tip: the library details.
    for (const int id : {names::kStatusLabel.id, names::kLibraryStateLabel.id}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_window;
        tool.uId = reinterpret_cast<UINT_PTR>(control(id));
        tool.lpszText = const_cast<wchar_t*>(Wide(tip));
        SendMessageW(m_labelToolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

WideText MainWindow::titleText() const {
    return m_titleBox.text();
}

void MainWindow::setTitleText(const WideText& text) {
    m_titleBox.setText(text);
    m_logic.titleEdited(); // a text set by the logic is followed by the highlights as any edit is
}

bool MainWindow::titleHasFocus() const {
    return m_titleBox.hasFocus();
}

void MainWindow::showHighlights(const std::vector<HighlightRange>& ranges) {
    m_titleBox.showHighlights(ranges);
}

void MainWindow::scheduleRematch(std::chrono::milliseconds delay) {
    // A timer set with the same id replaces the old one, which restarts the delay.
    SetTimer(m_window, kRematchTimer, static_cast<UINT>(delay.count()), nullptr); // replaces one still waiting
}

bool MainWindow::checkAllTicked() const {
    return ticked(names::kCheckAll.id);
}

void MainWindow::setCheckAllTicked(bool tick) {
    setTicked(names::kCheckAll.id, tick);
}

bool MainWindow::categoryTicked(Category category) const {
    // The boxes were made in kAllCategories order, so this relies on IndexOf returning a
    // category's place in that list.
    return ticked(names::kCategoryBoxes[IndexOf(category)].id);
}

void MainWindow::setCategoryTicked(Category category, bool tick) {
    setTicked(names::kCategoryBoxes[IndexOf(category)].id, tick);
}

bool MainWindow::sourceSelected(SourceButton button) const {
    return ticked(sourceButtonId(button));
}

void MainWindow::setSourceSelected(SourceButton button, bool selected) {
    // BM_SETCHECK does not untick the other radio button, so the caller sets both.
    setTicked(sourceButtonId(button), selected);
}

bool MainWindow::askOkCancel(const WideText& question, const WideText& caption) {
    return AskOkCancel(m_window, question, caption);
}

void MainWindow::showReport(const ShownReport& shown) {
    if (m_report.isOpen()) {
        // Restoring a minimised window may activate it on some systems (Wine does): the keyboard goes back.
        HWND keyboard = GetFocus();
        m_report.refresh(shown);
        if (keyboard && GetFocus() != keyboard) {
            SetFocus(keyboard);
        }
    } else {
        m_report.open(m_window, shown);
    }
}

WideText MainWindow::selectedTitleText() const {
    return m_titleBox.selectedText();
}

void MainWindow::showOwnWordsDialog() {
    // While the dialog runs its own loop, the report can still close on its keys.
    m_ownWords.run(m_window, [this](MSG& message) { return m_report.closesOn(message); });
}

void MainWindow::processEvents() {
    // Painting, timers and messages sent or posted to the windows; no input, which must wait for the window.
    MSG message;
    // The PM_QS flags leave keyboard and mouse input in the queue.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE)) {
        if (message.message == WM_QUIT) {
            // PeekMessageW has taken the quit message out of the queue, so it is posted again.
            PostQuitMessage(static_cast<int>(message.wParam)); // for the message loop, which ends on it
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace qingtan
