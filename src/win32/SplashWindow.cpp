/*
 * Shows a small topmost popup window, centred on the work area of the main screen, from the moment
 * the object is constructed until it is destroyed. The constructor registers the window class,
 * sizes the window from design units scaled to the system DPI and shows it without activating it.
 * The window procedure handles only painting and passes every other message to the default
 * procedure. Painting fills and frames the client area, then draws the title and the updating
 * message, each centred in its own design rectangle scaled to the window's DPI.
 */
#include "SplashWindow.h"

#include "Colours.h"
#include "DpiScaling.h"
#include "UiFont.h"
#include "WideCalls.h"
#include "WindowTexts.h"

namespace qingtan {
namespace {

constexpr wchar_t kClassName[] = L"QingtanSplash";
constexpr int kWidth = 360;
constexpr int kHeight = 110;
// Both areas span the whole design width, so DT_CENTER centres the text across the window; the
// title takes rows 18 to 58 and the message rows 70 to 100 of the 110.
constexpr DesignRect kTitleArea{0, 18, kWidth, 40};
constexpr DesignRect kMessageArea{0, 70, kWidth, 30};
constexpr int kTitlePixels = 24;
constexpr std::uint32_t kBackground = 0xF4F8F2;
constexpr std::uint32_t kFrame = 0x2E7D32;
constexpr std::uint32_t kMessageColour = 0x333333;

void drawText(HDC context, const WideText& text, const DesignRect& area, UINT dpi) {
    const DesignRect scaled = ScaleForDpi(area, dpi);
    RECT rect{scaled.x, scaled.y, scaled.x + scaled.width, scaled.y + scaled.height};
    DrawTextW(context, Wide(text), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

SplashWindow::SplashWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_APPSTARTING);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    // In the middle of the main screen, at its DPI.
    const UINT dpi = GetDpiForSystem();
    const int width = ScaleForDpi(kWidth, dpi);
    const int height = ScaleForDpi(kHeight, dpi);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centring example: for a work area 1920 pixels wide starting at 0 and a scaled width of 360,
    // the left edge is (1920 - 360) / 2 = 780.
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, Wide(MainWindowTitle()), WS_POPUP,
                               work.left + (work.right - work.left - width) / 2,
                               work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
    // The splash shows without taking the activation; UpdateWindow paints it at once rather than
    // waiting for the message queue.
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    UpdateWindow(m_window);
}

SplashWindow::~SplashWindow() {
    DestroyWindow(m_window);
}

LRESULT CALLBACK SplashWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        paint(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void SplashWindow::paint(HWND window) {
    PAINTSTRUCT painting{};
    HDC context = BeginPaint(window, &painting);
    const UINT dpi = GetDpiForWindow(window);
    RECT client{};
    GetClientRect(window, &client);

    HBRUSH background = CreateSolidBrush(ColorRefFromRgb(kBackground));
    FillRect(context, &client, background);
    DeleteObject(background);
    HBRUSH frame = CreateSolidBrush(ColorRefFromRgb(kFrame));
    FrameRect(context, &client, frame);
    DeleteObject(frame);

    // Transparent text mode keeps the text from painting its own background box over the fill.
    SetBkMode(context, TRANSPARENT);
    HFONT messageFont = CreateUiFont(UiTypeface::Interface, dpi);
    // The title font copies the interface font's look, then sets a negative height (character
    // height rather than cell height) and bold weight.
    LOGFONTW titleLook{};
    GetObjectW(messageFont, sizeof(titleLook), &titleLook);
    titleLook.lfHeight = -ScaleForDpi(kTitlePixels, dpi);
    titleLook.lfWeight = FW_BOLD;
    HFONT titleFont = CreateFontIndirectW(&titleLook);

    const HGDIOBJ previous = SelectObject(context, titleFont);
    SetTextColor(context, ColorRefFromRgb(kFrame));
    drawText(context, MainWindowTitle(), kTitleArea, dpi);
    SelectObject(context, messageFont);
    SetTextColor(context, ColorRefFromRgb(kMessageColour));
    drawText(context, UpdatingText(), kMessageArea, dpi);
    // The original font goes back into the context before both created fonts are deleted.
    SelectObject(context, previous);

    DeleteObject(titleFont);
    DeleteObject(messageFont);
    EndPaint(window, &painting);
}

} // namespace qingtan
