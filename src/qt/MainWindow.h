#pragma once

#include "MainView.h"
#include "MainWindowLogic.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qingtan {

class ConfirmationBox;
class OwnWordsDialog;
class ReportWindow;

// The start window: the title-check tab, the hot-list tab and the status line, drawn with Qt Widgets. It decides
// nothing itself: each control's event goes to the window logic, which answers through the MainView members. It
// deletes itself when closed; on the way it stores the library source and takes an open report window with it.
class MainWindow : public QWidget, public MainView {
    Q_OBJECT
public:
    MainWindow(MainWindowContext context, ConfirmationBox& confirmation);
    ~MainWindow() override;

    MainWindowLogic& logic() { return m_logic; }

    // The open report window, or null.
    ReportWindow* reportWindow() const;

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

    // The open own-words dialog, or null.
    OwnWordsDialog* ownWordsDialog() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTitleCheckTab(QWidget* page);
    void buildHotListTab(QWidget* page);
    void placeOnTab(QWidget* child, int x, int y, int width, int height);
    void alignTabChildren();
    QRadioButton* sourceButton(SourceButton button) const;
    void showTitleMenu(const QPoint& position);

    ConfirmationBox& m_confirmation;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_titleBox = nullptr;
    QCheckBox* m_checkAll = nullptr;
    std::array<QCheckBox*, kCategoryCount> m_categoryBoxes{};
    QRadioButton* m_onlineButton = nullptr;
    QRadioButton* m_localButton = nullptr;
    QPushButton* m_checkButton = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_libraryStateLabel = nullptr;
    QPointer<ReportWindow> m_report;
    QPointer<OwnWordsDialog> m_ownWordsDialog;
    QTimer m_rematchTimer; // runs while a long title's re-match waits for typing to pause
    MainWindowLogic m_logic;
};

} // namespace qingtan
