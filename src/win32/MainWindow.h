#pragma once

#include "DpiScaling.h"
#include "MainView.h"
#include "MainWindowLogic.h"
#include "OwnWordsDialog.h"
#include "ReportWindow.h"
#include "TitleBox.h"

#include <windows.h>

#include <vector>

namespace qingtan {

// The start window drawn with Win32 controls: the title-check tab, the hot-list tab and the status line. It draws
// what the window logic says and forwards each control's event to it; every control carries its fixed ID.
class MainWindow final : public MainView {
public:
    // Makes the window and all its controls, hidden, and the logic that drives them.
    explicit MainWindow(MainWindowContext context);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    static void registerClass();

    // The start-up steps, each to completion while the window is hidden; then the window is shown.
    void start(const LibraryUpdaterFn& updateLibrary);
    // The keys the windows handle before any control sees them: dialog navigation (Tab, Enter on 检测) and Esc in
    // the report window. True when `message` was handled.
    bool translateKeyboard(MSG& message);

    void showStatus(const AnsiText& text, ColorRef colour) override;
    void showLibraryState(const WideText& line, const WideText& details, bool attention) override;
    WideText titleText() const override;
    void setTitleText(const WideText& text) override;
    bool titleHasFocus() const override;
    void showHighlights(const std::vector<HighlightRange>& ranges) override;
    void scheduleRematch(std::chrono::milliseconds delay) override;
    bool checkAllTicked() const override;
    void setCheckAllTicked(bool ticked) override;
    bool categoryTicked(Category category) const override;
    void setCategoryTicked(Category category, bool ticked) override;
    bool sourceSelected(SourceButton button) const override;
    void setSourceSelected(SourceButton button, bool selected) override;
    bool askOkCancel(const WideText& question, const WideText& caption) override;
    void showReport(const ShownReport& shown) override;
    WideText selectedTitleText() const override;
    void showOwnWordsDialog() override;
    void processEvents() override;

private:
    // The tab page a control stands on; the others stand on neither.
    enum class Page { None, TitleCheck, HotList };
    struct PlacedControl {
        HWND window;
        DesignRect rect; // in the client area, at 96 DPI
        Page page;
    };

    template <typename Window>
    friend LRESULT CALLBACK ForwardToWindowObject(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK checkButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(int id, int code);
    LRESULT onControlColour(HDC context, HWND control);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    void onClose();
    void onDestroy();

    void createControls();
    void createTitleCheckPage();
    void createHotListPage();
    HWND addControl(const wchar_t* className, const WideText& text, DWORD style, int id, DesignRect rect, Page page);
    void addLabelToolTip(HWND label);
    void showPage(Page page);
    void applyDpi(UINT dpi);
    HWND control(int id) const;
    bool ticked(int id) const;
    void setTicked(int id, bool ticked);

    MainWindowLogic m_logic;
    TitleBox m_titleBox;
    ReportWindow m_report;
    OwnWordsDialog m_ownWords;
    HWND m_window = nullptr;
    HWND m_labelToolTip = nullptr;
    HWND m_focusBeforeDeactivation = nullptr;
    HWND m_focusBeforeCheckClick = nullptr; // a pointer on 检测 takes no keyboard from the title box
    HFONT m_font = nullptr;
    std::vector<PlacedControl> m_controls;
    ColorRef m_statusColour = kBlack;
    bool m_libraryNeedsAttention = false;
    bool m_closeAccepted = false;
};

} // namespace qingtan
