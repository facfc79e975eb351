/*
 * Shows a check's report in a top-level window owned by the main window: a coloured summary line
 * above a read-only RichEdit box. open creates the window at a fallback spot, moves it beside the
 * owner when the work area has room, and fills it. refresh fills it again and brings it forward
 * without taking the keyboard. The text is set whole, then each finding section is located by its
 * heading and made bold red. Destruction, whether by close, Esc or the close box, frees the fonts
 * and calls the closed callback from WM_NCDESTROY.
 */
#include "ReportWindow.h"

#include "CheckTexts.h"
#include "Colours.h"
#include "ControlNames.h"
#include "DpiScaling.h"
#include "GbkCodec.h"
#include "ReportEmphasis.h"
#include "TitleBoxText.h"
#include "UiFont.h"
#include "WideCalls.h"
#include "WindowObject.h"
#include "WindowTexts.h"

#include <richedit.h>
#include <string>
#include <vector>

namespace qingtan {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// At 96 DPI in the 500 by 570 client area: the summary strip on top, and below it the box from y
// 32 to 568 with a 2-pixel margin on each side.
constexpr DesignRect kSummary{8, 4, 488, 26};
constexpr DesignRect kBox{2, 32, 496, 536};
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 570;
// Pixels between the main window's right edge and this window when it stands beside it, at 96 DPI.
constexpr int kGapBesideOwner = 8;
// Where the window first appears, at 96 DPI; it stays there when placeBeside finds no room.
constexpr int kFallbackPosition = 50;

std::u16string asLine(std::u16string heading) {
    // Trailing CRs and LFs are dropped, so a heading whose text ends in a line end still matches a
    // whole line of the box.
    while (!heading.empty() && (heading.back() == u'\r' || heading.back() == u'\n')) {
        heading.pop_back();
    }
    return heading;
}

// The headings of the sections that found something: the report's categories, the places, the variants and the
// claims.
std::vector<std::u16string> findingHeadings() {
    std::vector<std::u16string> headings;
    for (const Category category : kAllCategories) {
        // The category headings come GBK-coded and the others UTF-8; all of them become wide text
        // to compare with the box.
        headings.push_back(asLine(GbkCodec::toWide(FoundHeading(category))));
    }
    headings.push_back(asLine(GbkCodec::utf8ToWide(ExactPlacesHeadingUtf8())));
    headings.push_back(asLine(GbkCodec::utf8ToWide(VariantsHeadingUtf8())));
    headings.push_back(asLine(GbkCodec::utf8ToWide(ClaimsHeadingUtf8())));
    return headings;
}

RECT windowRectFor(int x, int y, UINT dpi) {
    RECT rect{0, 0, ScaleForDpi(kClientWidth, dpi), ScaleForDpi(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&rect, kStyle, FALSE, 0, dpi);
    // Adding the frame pushes the rectangle's corner to negative coordinates; the offset moves
    // that outer corner back to x, y.
    OffsetRect(&rect, x - rect.left, y - rect.top);
    return rect;
}

} // namespace

ReportWindow::ReportWindow(std::function<void()> closed) : m_closed(std::move(closed)) {}

ReportWindow::~ReportWindow() {
    close();
}

void ReportWindow::registerClass() {
    RegisterWindowClass<ReportWindow>(names::kReportWindowClass);
}

void ReportWindow::open(HWND owner, const ShownReport& shown) {
    const UINT dpi = GetDpiForWindow(owner);
    const RECT rect = windowRectFor(ScaleForDpi(kFallbackPosition, dpi), ScaleForDpi(kFallbackPosition, dpi), dpi);
    const std::u16string className(names::kReportWindowClass);
    // During this call WM_CREATE makes both child controls; the return value is not kept, and
    // m_window is checked below instead.
    CreateWindowExW(0, Wide(className), Wide(ReportWindowTitle()), kStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window) {
        return;
    }
    // Placing needs the window's finished size, so it comes after creation; filling the window
    // before it is shown gives the first paint the report.
    placeBeside(owner);
    showReport(shown);
    ShowWindow(m_window, SW_SHOW);
}

void ReportWindow::refresh(const ShownReport& shown) {
    showReport(shown);
    // In view again, but the keyboard stays with the main window, where the creator goes on typing titles.
    if (IsIconic(m_window)) {
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
    }
    SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ReportWindow::close() {
    if (m_window) {
        DestroyWindow(m_window);
    }
}

bool ReportWindow::closesOn(const MSG& message) {
    // Only Esc key-downs aimed at this window or at one of its children close it; every other
    // message passes on to normal handling.
    if (!m_window || message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) {
        return false;
    }
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd)) {
        return false;
    }
    close();
    return true;
}

LRESULT ReportWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Both children exist before open fills them, and layOut sizes them for the window's DPI.
        m_summary =
            CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0, 0, 0,
                            0, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(names::kReportSummary.id)),
                            GetModuleHandleW(nullptr), nullptr);
        // Read-only but able to take focus, so the text can be selected and copied.
        m_box = CreateWindowExW(
            0, MSFTEDIT_CLASS, L"",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0, 0, 0,
            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(names::kReportBox.id)), GetModuleHandleW(nullptr),
            nullptr);
        layOut();
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        layOut();
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // Only the summary line gets colour: red when the report needs attention, green otherwise,
        // on the button face; other statics get default handling.
        if (reinterpret_cast<HWND>(lParam) == m_summary) {
            const auto context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, ColorRefFromRgb(m_attention ? kStrongRed : kStrongGreen));
            SetBkMode(context, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_SETFOCUS:
        SetFocus(m_box); // the keyboard to the text: selecting and copying
        return 0;
    case WM_NCDESTROY: {
        // With m_window null, close does nothing and open can create the window again; the
        // callback runs last, with every member already reset.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_window = nullptr;
        m_summary = nullptr;
        m_box = nullptr;
        DeleteObject(m_font);
        m_font = nullptr;
        DeleteObject(m_summaryFont);
        m_summaryFont = nullptr;
        if (m_closed) {
            m_closed();
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void ReportWindow::layOut() {
    // After WM_DPICHANGED the window already reports its new DPI, so one layOut serves both
    // creation and DPI changes.
    const UINT dpi = GetDpiForWindow(m_window);
    HFONT font = CreateUiFont(UiTypeface::Report, dpi);
    SendMessageW(m_box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The old font is deleted only after the control holds the new one.
    DeleteObject(m_font);
    m_font = font;
    HFONT summaryFont = CreateUiFont(UiTypeface::Report, dpi, UiFontRole::Heading);
    SendMessageW(m_summary, WM_SETFONT, reinterpret_cast<WPARAM>(summaryFont), TRUE);
    DeleteObject(m_summaryFont);
    m_summaryFont = summaryFont;
    const DesignRect summary = ScaleForDpi(kSummary, dpi);
    MoveWindow(m_summary, summary.x, summary.y, summary.width, summary.height, TRUE);
    const DesignRect box = ScaleForDpi(kBox, dpi);
    MoveWindow(m_box, box.x, box.y, box.width, box.height, TRUE);
}

void ReportWindow::placeBeside(HWND owner) {
    // Beside the main window when the screen has room, so the title stays in view for the next check.
    RECT ownerRect{};
    RECT ownRect{};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(m_window, &ownRect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const int gap = ScaleForDpi(kGapBesideOwner, GetDpiForWindow(owner));
    const int width = ownRect.right - ownRect.left;
    const int height = ownRect.bottom - ownRect.top;
    // The same size, top-aligned with the owner and separated from its right edge by the gap.
    const RECT beside{ownerRect.right + gap, ownerRect.top, ownerRect.right + gap + width, ownerRect.top + height};
    // Used only if it lies wholly inside the work area of the owner's monitor; otherwise the
    // fallback position stays.
    if (beside.left >= monitor.rcWork.left && beside.top >= monitor.rcWork.top &&
        beside.right <= monitor.rcWork.right && beside.bottom <= monitor.rcWork.bottom) {
        SetWindowPos(m_window, nullptr, beside.left, beside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ReportWindow::showReport(const ShownReport& shown) {
    m_attention = shown.attention;
    SetWindowTextW(m_summary, Wide(shown.summary));
    InvalidateRect(m_summary, nullptr, TRUE); // the colour may change with the same text

    // The report first and whole, then the details. Their lines end in CR LF; the box keeps one CR per line end,
    // and its positions count that one.
    const WideText boxText = BoxTextFromTitle(GbkCodec::toWide(shown.report) + shown.details);
    // Code page 1200 is UTF-16, so the box takes the wide text as it is.
    SETTEXTEX how{ST_DEFAULT, 1200};
    SendMessageW(m_box, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(Wide(boxText)));

    // The sections that found something stand out: their heading and lines bold in a strong red. Formatting only.
    CHARFORMAT2W strong{};
    strong.cbSize = sizeof(strong);
    strong.dwMask = CFM_BOLD | CFM_COLOR;
    strong.dwEffects = CFE_BOLD;
    strong.crTextColor = ColorRefFromRgb(kStrongRed);
    // FindingStretches runs on the same text the box was given, so its positions are the box's
    // positions.
    for (const TextStretch& stretch : FindingStretches(boxText, findingHeadings())) {
        CHARRANGE range{stretch.start, stretch.end};
        // Each stretch is selected, then the format is applied to the selection.
        SendMessageW(m_box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        SendMessageW(m_box, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&strong));
    }
    CHARRANGE start{0, 0};
    // The selection goes back to the start, so nothing is left highlighted and the caret sits at
    // the top.
    SendMessageW(m_box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
}

} // namespace qingtan
