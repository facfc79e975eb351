/*
 * Builds the fixed-size main window from absolutely placed controls on two tab pages and a status
 * group, and passes each control's event to the MainWindowLogic member, which answers through the
 * MainView overrides below. Tab-page controls remember where they belong relative to the tab
 * widget, and the event filter moves them back there whenever a page or the page stack moves,
 * resizes or is shown, whatever height the tab bar takes. The same filter runs the title box's
 * placeholder, Enter on the check button, Ctrl+Enter checking and the hover tool tips. Closing
 * asks the logic first, and an accepted close deletes the window.
 */
#include "MainWindow.h"

#include "CheckTexts.h"
#include "ConfirmationBox.h"
#include "OwnWordsDialog.h"
#include "QtText.h"
#include "ReportWindow.h"
#include "StatusLine.h"
#include "TextUtilities.h"
#include "TitleHighlights.h"
#include "WindowHeader.h"
#include "WindowTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>

namespace qingtan {
namespace {

// Where a tab-page control belongs, relative to the tab control itself (tab bar included).
const char* const kTabPosition = "qingtanTabPosition";

// Return is the main keyboard's key and Enter the keypad's; both count the same.
bool isEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// TitlePlaceholderText is converted from ANSI to wide text first, then to a QString.
QString placeholder() {
    return FromWide(AnsiToWide(TitlePlaceholderText()));
}

// Every control gets its object name from its names::Control entry, so it can be found by name;
// the requires-expression sets the text only on widget types with setText, so for QPlainTextEdit
// the text argument is ignored.
template <typename Widget>
Widget* makeControl(QWidget* parent, const names::Control& control, const QString& text = {}) {
    auto* widget = new Widget(parent);
    widget->setObjectName(names::Q(control));
    if constexpr (requires { widget->setText(text); }) {
        widget->setText(text);
    }
    return widget;
}

} // namespace

MainWindow::MainWindow(MainWindowContext context, ConfirmationBox& confirmation)
    : QWidget(nullptr), m_confirmation(confirmation), m_logic(*this, std::move(context)) {
    // An accepted close deletes the window, which is what turns the application's QPointer to
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed, because every control below is placed at absolute coordinates that would not follow a
    // resize.
    setFixedSize(550, 368);
    move(50, 50);
    AddWindowHeader(*this, names::kMainFrame.name, FromWide(MainWindowTitle()), true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(names::Q(names::kTabs));
    // Spans from below the header (y 30) to the top of the status group: 30 + 282 = 312.
    m_tabs->setGeometry(1, 30, 548, 282);
    auto* titleCheckPage = new QWidget;
    auto* hotListPage = new QWidget;
    m_tabs->addTab(titleCheckPage, FromWide(TitleCheckTab()));
    m_tabs->addTab(hotListPage, FromWide(HotListTab()));
    buildTitleCheckTab(titleCheckPage);
    buildHotListTab(hotListPage);
    // The tab bar's height depends on style and font; the pages learn their place only when laid out.
    for (QWidget* watched :
         {static_cast<QWidget*>(titleCheckPage), static_cast<QWidget*>(hotListPage), titleCheckPage->parentWidget()}) {
        // The pages and the widget holding them (the page's parent after addTab) are all watched,
        // so alignTabChildren runs whichever of them moves, resizes or is shown.
        watched->installEventFilter(this);
    }

    auto* statusGroup = new QGroupBox(FromWide(StatusGroup()), this);
    statusGroup->setObjectName(names::Q(names::kStatusGroup));
    // 312 + 56 = 368, the window's fixed height.
    statusGroup->setGeometry(1, 312, 548, 56);
    m_statusLabel = makeControl<QLabel>(statusGroup, names::kStatusLabel);
    m_statusLabel->setGeometry(3, 27, 540, 24);
    // Plain text, so status messages are never read as rich text markup.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_libraryStateLabel = makeControl<QLabel>(statusGroup, names::kLibraryStateLabel);
    // Sits at the right of the group's title row, above the status line.
    m_libraryStateLabel->setGeometry(140, 2, 403, 18);
    m_libraryStateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_libraryStateLabel->setTextFormat(Qt::PlainText);

    // A creator can type at once; the placeholder stays in view until the first key or click (see eventFilter).
    m_titleBox->setFocus();
}

MainWindow::~MainWindow() {
    // Destroyed without being closed (the application object going first): the source is stored all the same.
    m_logic.windowDestroyed();
    // The report window goes first, while the logic whose check state it empties is certainly alive.
    delete m_report;
}

void MainWindow::buildTitleCheckTab(QWidget* page) {
    m_titleBox = makeControl<QPlainTextEdit>(page, names::kTitleBox);
    // The box starts holding the placeholder text itself, not a Qt placeholder, so titleText reads
    // it back until it is cleared.
    m_titleBox->setPlainText(placeholder());
    m_titleBox->setTabChangesFocus(true); // a tab character would become part of the checked title
    m_titleBox->installEventFilter(this);
    m_titleBox->viewport()->installEventFilter(this); // clicks land on the viewport
    placeOnTab(m_titleBox, 1, 40, 546, 105);
    // Connected after the placeholder is set, so only later changes, including those made through
    // setTitleText, reach titleEdited.
    connect(m_titleBox, &QPlainTextEdit::textChanged, this, [this] { m_logic.titleEdited(); });
    m_titleBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_titleBox, &QPlainTextEdit::customContextMenuRequested, this, &MainWindow::showTitleMenu);
    // Single-shot and restarted by each scheduleRematch, so only the last pause in typing runs
    // rematchTitle, once.
    m_rematchTimer.setSingleShot(true);
    connect(&m_rematchTimer, &QTimer::timeout, this, [this] { m_logic.rematchTitle(); });

    m_checkAll = makeControl<QCheckBox>(page, names::kCheckAll, FromWide(CheckAllBox()));
    m_checkAll->setChecked(true);
    placeOnTab(m_checkAll, 18, 149, 80, 24);
    // clicked fires only for user clicks, not setChecked, so the logic's own setCheckAllTicked
    // does not call back into it.
    connect(m_checkAll, &QCheckBox::clicked, this, [this] { m_logic.tickAllCategories(); });

    auto* hint = makeControl<QLabel>(page, names::kCheckAllHint, FromWide(CheckAllHint()));
    placeOnTab(hint, 101, 154, 120, 13);

    for (std::size_t index = 0; index < kCategoryCount; ++index) {
        const Category category = kAllCategories[index];
        auto* box = makeControl<QCheckBox>(page, names::kCategoryBoxes[index]);
        box->setText(FromWide(CategoryBox(category)));
        box->setChecked(true);
        // Five in the first row, two in the second.
        const int column = static_cast<int>(index % 5);
        const int row = static_cast<int>(index / 5);
        // For example index 6 gives column 1, row 1, so the box lands at x 18 + 106 = 124, y 179 +
        // 30 = 209.
        placeOnTab(box, 18 + 106 * column, 179 + 30 * row, 90, 24);
        connect(box, &QCheckBox::clicked, this, [this] {
            // A category click first unticks 全选-style check-all, then reports the tick change, in
            // that order.
            m_logic.untickCheckAll();
            m_logic.categoryTickChanged();
        });
        m_categoryBoxes[index] = box;
    }

    m_onlineButton = makeControl<QRadioButton>(page, names::kOnlineButton, FromWide(OnlineButton()));
    placeOnTab(m_onlineButton, 381, 209, 80, 24);
    m_localButton = makeControl<QRadioButton>(page, names::kLocalButton, FromWide(LocalButton()));
    placeOnTab(m_localButton, 461, 208, 80, 24);
    // The click has already changed the radio button; the logic confirms and can undo it through
    // setSourceSelected.
    connect(m_onlineButton, &QRadioButton::clicked, this, [this] { m_logic.confirmSwitchToOnline(); });
    connect(m_localButton, &QRadioButton::clicked, this, [this] { m_logic.confirmSwitchToLocal(); });

    m_checkButton = makeControl<QPushButton>(page, names::kCheckButton, FromWide(CheckButton()));
    m_checkButton->setFocusPolicy(Qt::TabFocus); // a click checks and leaves the keyboard in the title box
    placeOnTab(m_checkButton, 224, 239, 100, 24);
    connect(m_checkButton, &QPushButton::clicked, this, [this] { m_logic.checkTitle(); });
    m_checkButton->installEventFilter(this); // Enter and Return press it, as Space does

    auto* editLibrary = makeControl<QPushButton>(page, names::kEditLibraryButton, FromWide(EditLibraryButton()));
    placeOnTab(editLibrary, 413, 240, 100, 24);
    connect(editLibrary, &QPushButton::clicked, this, [this] { m_logic.openLibraryFile(); });
}

void MainWindow::buildHotListTab(QWidget* page) {
    struct Group {
        const names::Control& name;
        QString caption;
        int y;
        const names::Control& pendingLabel;
        const names::Control* buttons;
    };
    // The second group starts where the first ends: 44 + 86 = 130.
    const Group groups[] = {
        {names::kOfficialGroup, FromWide(OfficialListsGroup()), 44, names::kOfficialPending, names::kOfficialButtons},
        {names::kThirdPartyGroup, FromWide(ThirdPartyListsGroup()), 130, names::kThirdPartyPending,
         names::kThirdPartyButtons},
    };
    for (const Group& group : groups) {
        auto* box = new QGroupBox(group.caption, page);
        box->setObjectName(names::Q(group.name));
        placeOnTab(box, 4, group.y, 540, 86);
        // The page is not built yet and its buttons carry no action; the label says so in the group's title row,
        // clear of the buttons.
        auto* pending = makeControl<QLabel>(box, group.pendingLabel, FromWide(PendingText()));
        pending->setGeometry(300, 0, 232, 18);
        pending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Four 100-wide buttons; the last ends at 414 + 100 = 514, inside the 540-wide group, and
        // group.buttons must hold four names.
        const int buttonX[] = {25, 154, 283, 414};
        for (int index = 0; index < 4; ++index) {
            auto* button = makeControl<QPushButton>(box, group.buttons[index], FromWide(HotListButton(index)));
            button->setGeometry(buttonX[index], 30, 100, 40);
        }
    }
}

void MainWindow::showTitleMenu(const QPoint& position) {
    // Qt's own edit items first, as in any text box, then what the selection can become.
    QMenu* menu = m_titleBox->createStandardContextMenu(position);
    // Reparented to this window with its own window flags, so it stays a popup; WA_DeleteOnClose
    // frees it once dismissed.
    menu->setParent(this, menu->windowFlags());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Read once when the menu opens; the exception item and own-word submenu need a selection, the
    // dialog item never does.
    const bool selected = !selectedTitleText().empty();
    menu->addSeparator();
    QAction* exception =
        menu->addAction(FromWide(AddExceptionMenuItem()), this, [this] { m_logic.addSelectionAsException(); });
    exception->setObjectName(names::Q(names::kAddExceptionItem));
    exception->setEnabled(selected);
    QMenu* ownWord = menu->addMenu(FromWide(AddOwnWordMenu()));
    ownWord->setObjectName(names::Q(names::kAddOwnWordMenu));
    ownWord->setEnabled(selected);
    for (std::size_t index = 0; index < kCategoryCount; ++index) {
        const Category category = kAllCategories[index];
        QAction* item = ownWord->addAction(FromWide(CategoryBox(category)), this,
                                           [this, category] { m_logic.addSelectionAsOwnWord(category); });
        item->setObjectName(names::Q(names::kAddOwnWordItems[index]));
    }
    menu->addSeparator();
    QAction* dialog = menu->addAction(FromWide(OwnWordsMenuItem()), this, [this] { m_logic.openOwnWordsDialog(); });
    dialog->setObjectName(names::Q(names::kOwnWordsItem));
    // The position comes in viewport coordinates, as QAbstractScrollArea reports context-menu
    // positions, hence the viewport's mapping.
    menu->popup(m_titleBox->viewport()->mapToGlobal(position));
}

// The position is kept relative to the tab widget; the geometry set here is page-relative and only
// right once alignTabChildren subtracts the page origin.
void MainWindow::placeOnTab(QWidget* child, int x, int y, int width, int height) {
    child->setProperty(kTabPosition, QPoint(x, y));
    child->setGeometry(x, y, width, height);
}

void MainWindow::alignTabChildren() {
    for (int index = 0; index < m_tabs->count(); ++index) {
        QWidget* page = m_tabs->widget(index);
        // For example, a page origin of (0, 25) in the tab widget moves a control kept at (1, 40)
        // to (1, 15) on its page.
        const QPoint pageOrigin = page->mapTo(m_tabs, QPoint(0, 0));
        // Only direct children with the stored property move; controls inside the hot-list group
        // boxes move with their box.
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QVariant position = child->property(kTabPosition);
            if (position.isValid()) {
                child->move(position.toPoint() - pageOrigin);
            }
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter and Return are swallowed; other keys reach the button normally.
    if (watched == m_checkButton && event->type() == QEvent::KeyPress) {
        if (isEnterKey(*static_cast<QKeyEvent*>(event))) {
            m_checkButton->animateClick();
            return true;
        }
    } else if (watched == m_titleBox->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Not consumed, so the click still places the cursor.
        m_logic.clearTitlePlaceholder(); // a click into the box that already has the focus
    } else if (watched == m_titleBox->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The hover point is turned into a character position in the title text, and the logic
        // gives the tip for it.
        const QString tip = FromWide(m_logic.toolTipAt(m_titleBox->cursorForPosition(help->pos()).position()));
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, m_titleBox->viewport());
        }
        // Always consumed, so the viewport's default tool-tip handling never shows anything else.
        return true;
    } else if (watched == m_titleBox) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // Consumed, so Ctrl+Enter checks the title without adding a line break.
            if (isEnterKey(key) && key.modifiers().testFlag(Qt::ControlModifier)) {
                m_logic.checkTitle();
                return true;
            }
            // The focus may have come without a click (at start, or back from another window): the first key
            // replaces the placeholder instead of editing it.
            if (!key.text().isEmpty() || key.matches(QKeySequence::Paste)) {
                // The filter runs before the editor sees the key, so the typed character or pasted
                // text lands in the emptied box.
                m_logic.clearTitlePlaceholder();
            }
            break;
        }
        case QEvent::FocusIn: {
            // A click or Tab into the box clears the placeholder; focus given back with the window does not, so
            // the placeholder is still there when the window appears.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::OtherFocusReason) {
                m_logic.clearTitlePlaceholder();
            }
            break;
        }
        case QEvent::Enter:
            m_logic.clearTitlePlaceholder();
            break;
        case QEvent::FocusOut:
        case QEvent::Leave:
            m_logic.restoreTitlePlaceholder();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        alignTabChildren();
    }
    // Nothing above but the swallowed cases stops the event; everything else continues to its
    // target.
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The logic decides; false leaves the window open, true lets the base accept the close and
    // WA_DeleteOnClose delete the window.
    if (!m_logic.closing()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

ReportWindow* MainWindow::reportWindow() const {
    return m_report;
}

void MainWindow::showStatus(const AnsiText& text, ColorRef colour) {
    ShowStatus(*m_statusLabel, text, colour);
    // The QPointer is null once the stack-held dialog is gone, so mirroring stops by itself.
    if (m_ownWordsDialog) {
        m_ownWordsDialog->showStatus(text, colour);
    }
}

void MainWindow::showLibraryState(const WideText& line, const WideText& details, bool attention) {
    m_libraryStateLabel->setText(FromWide(line));
    // The details show as a tool tip on both the state line and the status line.
    m_libraryStateLabel->setToolTip(FromWide(details));
    m_statusLabel->setToolTip(FromWide(details));
    QPalette colours = m_libraryStateLabel->palette();
    // Red when attention is asked for, otherwise grey.
    colours.setColor(QPalette::WindowText, attention ? QColor(0xC6, 0x28, 0x28) : QColor(0x55, 0x55, 0x55));
    m_libraryStateLabel->setPalette(colours);
}

WideText MainWindow::titleText() const {
    return m_titleBox->toPlainText().toStdU16String();
}

void MainWindow::setTitleText(const WideText& text) {
    m_titleBox->setPlainText(FromWide(text));
}

bool MainWindow::titleHasFocus() const {
    return m_titleBox->hasFocus();
}

void MainWindow::showHighlights(const std::vector<HighlightRange>& ranges) {
    ApplyHighlights(*m_titleBox, ranges);
}

void MainWindow::scheduleRematch(std::chrono::milliseconds delay) {
    // A running timer is restarted with the new delay rather than fired early.
    m_rematchTimer.start(delay);
}

bool MainWindow::checkAllTicked() const {
    return m_checkAll->isChecked();
}

void MainWindow::setCheckAllTicked(bool ticked) {
    m_checkAll->setChecked(ticked);
}

bool MainWindow::categoryTicked(Category category) const {
    return m_categoryBoxes[IndexOf(category)]->isChecked();
}

void MainWindow::setCategoryTicked(Category category, bool ticked) {
    m_categoryBoxes[IndexOf(category)]->setChecked(ticked);
}

QRadioButton* MainWindow::sourceButton(SourceButton button) const {
    return button == SourceButton::Online ? m_onlineButton : m_localButton;
}

bool MainWindow::sourceSelected(SourceButton button) const {
    return sourceButton(button)->isChecked();
}

// Checking, or unchecking a button that is not checked, is a plain setChecked; the exclusive group
// unchecks the other button on checking.
void MainWindow::setSourceSelected(SourceButton button, bool selected) {
    QRadioButton& radio = *sourceButton(button);
    if (selected || !radio.isChecked()) {
        radio.setChecked(selected);
        return;
    }
    // Qt refuses to uncheck the checked button of an exclusive group; undoing a click must be able to.
    const bool exclusive = radio.autoExclusive();
    radio.setAutoExclusive(false);
    radio.setChecked(false);
    radio.setAutoExclusive(exclusive);
}

bool MainWindow::askOkCancel(const WideText& question, const WideText& caption) {
    // Through the shared ConfirmationBox, so a preset answer can stand in for the dialog.
    return m_confirmation.ask(this, FromWide(question), FromWide(caption));
}

void MainWindow::showReport(const ShownReport& shown) {
    if (m_report) {
        // An open window shows the report of the check just made, never one of an earlier title.
        m_report->setReport(shown);
        m_report->bringForward();
        return;
    }
    // The report window is a child of this window; its close callback tells the logic, and the
    // QPointer turns null when it is deleted.
    m_report = new ReportWindow(this, shown, [this] { m_logic.reportClosed(); });
    m_report->show();
}

WideText MainWindow::selectedTitleText() const {
    // Qt's selectedText gives a line break inside the selection as U+2029, not a newline
    // character.
    return m_titleBox->textCursor().selectedText().toStdU16String();
}

void MainWindow::showOwnWordsDialog() {
    // The dialog lives on this stack frame; exec runs its own event loop until it closes, and on
    // return the QPointer is null again.
    OwnWordsDialog dialog(this, m_logic);
    m_ownWordsDialog = &dialog;
    dialog.exec();
}

OwnWordsDialog* MainWindow::ownWordsDialog() const {
    return m_ownWordsDialog;
}

void MainWindow::processEvents() {
    // Repaints and timers run during long work while clicks and keys wait, so no handler runs
    // re-entrantly from user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qingtan
