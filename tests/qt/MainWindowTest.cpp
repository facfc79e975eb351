/*
 * Qt Test cases for the main window: its state before start-up, the place of every control, the
 * check boxes and radio buttons, the title box's placeholder and keys, the 检测 and 词库编辑 buttons,
 * and the highlighting of words a check finds. Most cases start the window through
 * test::AppHarness, while construction_startState builds MainWindow directly from an AppState, a
 * SettingsFile and a ConfirmationBox to see it before any start-up step runs. Cases that rely on
 * focus use startActive and the QTRY_ macros, since focus changes and pointer enter and leave
 * reach the widgets through the event loop. Highlights are read back from the title box's
 * extraSelections, and a check's result from the harness state's findingSet.
 */
#include "AppHarness.h"
#include "ConfirmationBox.h"
#include "Highlights.h"
#include "SettingsFile.h"
#include "TitleHighlights.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <algorithm>

using namespace qingtan;
using test::Q;

namespace {

// The placeholder is real text in the box, so toPlainText returns it; the cases compare against it
// to tell whether it is showing.
const QString kPlaceholder = Q("请在此输入你要检测的标题！");

// The order matters: index 4 is 选通用, which several cases click or tick by index.
std::vector<QCheckBox*> categoryBoxes(const test::AppHarness& harness) {
    std::vector<QCheckBox*> boxes;
    for (const std::string_view name :
         {"选不文明用语", "选疑似欺骗", "选刺激消费", "选歧视用语", "选通用", "选化妆品", "选普通商品"}) {
        boxes.push_back(harness.find<QCheckBox>(name));
    }
    return boxes;
}

// Also true for an empty list, though the list here always holds seven boxes.
bool allTicked(const std::vector<QCheckBox*>& boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [](const QCheckBox* box) { return box->isChecked(); });
}

// Types text as key presses; QTest::keyClicks takes Latin-1 only.
void typeText(QWidget* widget, const QString& text) {
    // QString iterates by QChar, one UTF-16 unit at a time; each one is sent as a press and
    // release with key code 0 and the character as the event text, so the widget inserts Chinese
    // text that keyClicks cannot send.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // What the window shows before any start-up step has run.
    void construction_startState() {
        test::TempDir dir;
        AppState state;
        SettingsFile settings(dir.path());
        ConfirmationBox confirmation;
        // Built with no harness, so no settings are read and no update runs before the checks
        // below.
        MainWindow window({dir.path(), state, settings, {}}, confirmation);
        // Object names are UTF-8 literals, so they pass through Q before the lookup.
        auto find = [&window](const char* name) { return window.findChild<QWidget*>(Q(name)); };

        QCOMPARE(window.windowTitle(), Q("青檀工具箱"));
        QCOMPARE(window.size(), QSize(550, 368));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(find("编辑框EX检测标题"))->toPlainText(), kPlaceholder);
        for (const char* name : {"选全部检测", "选不文明用语", "选疑似欺骗", "选刺激消费", "选歧视用语", "选通用",
                                 "选化妆品", "选普通商品"}) {
            QVERIFY2(qobject_cast<QCheckBox*>(find(name))->isChecked(), name);
        }
        // Neither source is selected until start-up has read the settings.
        QVERIFY(!qobject_cast<QRadioButton*>(find("单选框在线词库"))->isChecked());
        QVERIFY(!qobject_cast<QRadioButton*>(find("单选框本地词库"))->isChecked());
        // The status label starts empty.
        QVERIFY(qobject_cast<QLabel*>(find("标签运行状态"))->text().isEmpty());
        auto* tabs = qobject_cast<QTabWidget*>(find("选择夹EX"));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), Q("标题检测"));
        QCOMPARE(tabs->tabText(1), Q("热榜查询"));
        QCOMPARE(qobject_cast<QGroupBox*>(find("分组框EX3"))->title(), Q("运行状态"));
    }

    // Kind, caption, and place of every control; tab-page controls are placed relative to the tab control.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("relativeTo");
        QTest::addColumn<QRect>("geometry");
        // The row name doubles as the object name that layout looks up.
        auto row = [](const char* name, const char* kind, const char* caption, const char* relativeTo, QRect rect) {
            QTest::newRow(name) << Q(name) << QString::fromLatin1(kind) << Q(caption) << Q(relativeTo) << rect;
        };
        // The kind is compared with the class name from the meta-object, so a subclass with its
        // own Q_OBJECT would not match.
        row("主窗口EX", "QLabel", "", "", QRect(4, 4, 24, 24));
        row("选择夹EX", "QTabWidget", "", "", QRect(1, 30, 548, 282));
        row("分组框EX3", "QGroupBox", "运行状态", "", QRect(1, 312, 548, 56));
        row("标签运行状态", "QLabel", "", "分组框EX3", QRect(3, 27, 540, 24));
        row("编辑框EX检测标题", "QPlainTextEdit", "", "选择夹EX", QRect(1, 40, 546, 105));
        row("选全部检测", "QCheckBox", "全部检测", "选择夹EX", QRect(18, 149, 80, 24));
        row("标签EX2", "QLabel", "（默认全部检测）", "选择夹EX", QRect(101, 154, 120, 13));
        row("选不文明用语", "QCheckBox", "不文明用语", "选择夹EX", QRect(18, 179, 90, 24));
        row("选疑似欺骗", "QCheckBox", "疑似欺骗", "选择夹EX", QRect(124, 179, 90, 24));
        row("选刺激消费", "QCheckBox", "刺激消费", "选择夹EX", QRect(230, 179, 90, 24));
        row("选歧视用语", "QCheckBox", "歧视用语", "选择夹EX", QRect(336, 179, 90, 24));
        row("选通用", "QCheckBox", "通用", "选择夹EX", QRect(442, 179, 90, 24));
        row("选化妆品", "QCheckBox", "化妆品", "选择夹EX", QRect(18, 209, 90, 24));
        row("选普通商品", "QCheckBox", "普通商品", "选择夹EX", QRect(124, 209, 90, 24));
        row("单选框在线词库", "QRadioButton", "在线词库", "选择夹EX", QRect(381, 209, 80, 24));
        row("单选框本地词库", "QRadioButton", "本地词库", "选择夹EX", QRect(461, 208, 80, 24));
        row("按钮检测", "QPushButton", "检测", "选择夹EX", QRect(224, 239, 100, 24));
        row("按钮词库编辑", "QPushButton", "词库编辑", "选择夹EX", QRect(413, 240, 100, 24));
        row("分组框EX1", "QGroupBox", "官方榜单", "选择夹EX", QRect(4, 44, 540, 86));
        row("按钮EX2", "QPushButton", "热点榜", "分组框EX1", QRect(25, 30, 100, 40));
        row("按钮EX3", "QPushButton", "今日热门视频", "分组框EX1", QRect(154, 30, 100, 40));
        row("按钮EX4", "QPushButton", "娱乐明星榜", "分组框EX1", QRect(283, 30, 100, 40));
        row("按钮EX5", "QPushButton", "体育热力榜", "分组框EX1", QRect(414, 30, 100, 40));
        // This label sits on the group's top edge at y 0, beside the group title, and
        // hotListTab_captionsWholeAndClearOfTheButtons checks that it stays clear of the buttons.
        row("标签EX3", "QLabel", "等待添加……", "分组框EX1", QRect(300, 0, 232, 18));
        row("分组框EX2", "QGroupBox", "第三方榜单", "选择夹EX", QRect(4, 130, 540, 86));
        row("按钮EX9", "QPushButton", "热点榜", "分组框EX2", QRect(25, 30, 100, 40));
        row("按钮EX8", "QPushButton", "今日热门视频", "分组框EX2", QRect(154, 30, 100, 40));
        row("按钮EX7", "QPushButton", "娱乐明星榜", "分组框EX2", QRect(283, 30, 100, 40));
        row("按钮EX6", "QPushButton", "体育热力榜", "分组框EX2", QRect(414, 30, 100, 40));
        row("标签EX1", "QLabel", "等待添加……", "分组框EX2", QRect(300, 0, 232, 18));
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, relativeTo);
        QFETCH(QRect, geometry);
        test::AppHarness harness;
        MainWindow& window = harness.start();
        auto* tabs = harness.find<QTabWidget>("选择夹EX");
        // Showing the second page once and returning gives its controls their final geometry
        // before they are measured.
        tabs->setCurrentIndex(1); // lay out the second page too
        tabs->setCurrentIndex(0);

        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        // The text property covers labels, check boxes, radio buttons and push buttons; a group
        // box has a title instead, and controls without text give an empty string and have no
        // caption to compare.
        QString text = control->property("text").toString();
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            text = group->title();
        }
        if (!caption.isEmpty()) {
            QCOMPARE(text, caption);
        }
        QWidget* parent = relativeTo.isEmpty() ? &window : window.findChild<QWidget*>(relativeTo);
        QVERIFY(parent);
        // The control must sit inside the widget it is measured against, or mapTo would give a
        // meaningless point.
        QVERIFY(parent->isAncestorOf(control));
        // mapTo passes through every widget in between, such as the tab page, so 按钮EX2 is expected
        // at (25, 30) inside 分组框EX1 wherever that group sits.
        QCOMPARE(QRect(control->mapTo(parent, QPoint(0, 0)), control->size()), geometry);
    }

    // Unticking any category unticks 全部检测, and ticking it again does not tick 全部检测 back, even when
    // all seven are ticked once more.
    void clickingCategoryBox_unticksCheckAllOnly() {
        test::AppHarness harness;
        harness.start();
        auto* checkAll = harness.find<QCheckBox>("选全部检测");
        const auto boxes = categoryBoxes(harness);
        QTest::mouseClick(boxes[4], Qt::LeftButton); // 选通用
        QVERIFY(!boxes[4]->isChecked());
        QVERIFY(!checkAll->isChecked());
        QTest::mouseClick(boxes[4], Qt::LeftButton); // ticking it again also leaves 全部检测 unticked
        QVERIFY(boxes[4]->isChecked());
        QVERIFY(!checkAll->isChecked());
        QVERIFY(allTicked(boxes));
    }

    // Clicking 全部检测 changes only its own state when it ends up unticked; when it ends up ticked,
    // it ticks all seven categories too.
    void clickingCheckAll_ticksAllCategories_keepsItsOwnNewState() {
        test::AppHarness harness;
        harness.start();
        auto* checkAll = harness.find<QCheckBox>("选全部检测");
        const auto boxes = categoryBoxes(harness);

        // Ticked: the click unticks it, the categories stay ticked.
        QTest::mouseClick(checkAll, Qt::LeftButton);
        QVERIFY(!checkAll->isChecked());
        QVERIFY(allTicked(boxes));
        // Unticked with only 通用 ticked: the click ticks it and all seven.
        for (QCheckBox* box : boxes) {
            // setChecked from code runs none of the click handling, so this leaves 全部检测 unticked
            // with only 选通用 ticked.
            box->setChecked(box == boxes[4]);
        }
        QTest::mouseClick(checkAll, Qt::LeftButton);
        QVERIFY(checkAll->isChecked());
        QVERIFY(allTicked(boxes));
    }

    // Changes made from code run no handler: 全部检测 stays ticked after a category is unticked, and
    // selecting a source asks nothing.
    void settingBoxesFromCode_raisesNoHandler() {
        test::AppHarness harness;
        harness.start();
        auto* checkAll = harness.find<QCheckBox>("选全部检测");
        categoryBoxes(harness)[0]->setChecked(false);
        QVERIFY(checkAll->isChecked());
        QVERIFY(harness.app->confirmation().askedTexts().isEmpty());
        harness.find<QRadioButton>("单选框本地词库")->setChecked(true);
        QVERIFY(harness.app->confirmation().askedTexts().isEmpty());
    }

    void titleBox_focusClearsPlaceholder_leavingEmptyBoxRestoresIt() {
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        auto* checkButton = harness.find<QPushButton>("按钮检测");
        QCOMPARE(title->toPlainText(), kPlaceholder);

        // Mouse input of a QPlainTextEdit goes to its viewport, not to the widget itself.
        QTest::mouseClick(title->viewport(), Qt::LeftButton);
        QTRY_VERIFY(title->hasFocus());
        // Gaining focus clears the placeholder.
        QCOMPARE(title->toPlainText(), QString());
        QTest::keyClicks(title, QStringLiteral("abc"));
        checkButton->setFocus();
        QTRY_VERIFY(!title->hasFocus());
        // Leaving the box with text in it keeps that text.
        QCOMPARE(title->toPlainText(), QStringLiteral("abc")); // typed text is never cleared or replaced

        title->setFocus();
        QTRY_VERIFY(title->hasFocus());
        title->clear();
        // A leave event while the box keeps the focus must not bring the placeholder back.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(title, &leave); // the pointer leaves while the box keeps the focus
        QCOMPARE(title->toPlainText(), QString());
        checkButton->setFocus();
        // Losing focus with the box empty restores the placeholder.
        QTRY_COMPARE(title->toPlainText(), kPlaceholder);
    }

    // Hovering over the box clears the placeholder even without focus, and the pointer leaving an
    // empty unfocused box restores it.
    void titleBox_pointerEntersAndLeavesUnfocusedBox() {
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        MainWindow& window = *harness.window();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        harness.find<QPushButton>("按钮检测")->setFocus();
        QTRY_VERIFY(!title->hasFocus());
        // The move over the window first makes the next move count as entering the viewport.
        QTest::mouseMove(&window, QPoint(5, 5));
        QTest::mouseMove(title->viewport(), QPoint(20, 20));
        QTRY_COMPARE(title->toPlainText(), QString());
        QTest::mouseMove(&window, QPoint(5, 5));
        QTRY_COMPARE(title->toPlainText(), kPlaceholder);
    }

    // Text the user typed that equals the placeholder is kept on leaving, and is cleared on the
    // next entry like the placeholder itself, since the two read alike.
    void typedPlaceholder_isClearedOnEnteringAgain() {
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        title->setFocus();
        QTRY_VERIFY(title->hasFocus());
        // typeText is needed here because the placeholder is Chinese.
        typeText(title, kPlaceholder);
        harness.find<QPushButton>("按钮检测")->setFocus();
        QTRY_VERIFY(!title->hasFocus());
        QCOMPARE(title->toPlainText(), kPlaceholder);
        QTest::mouseClick(title->viewport(), Qt::LeftButton);
        QTRY_COMPARE(title->toPlainText(), QString());
    }

    // Both the placeholder and an empty box are refused with the same red message, no report
    // window opens and no title is stored in the check state.
    void checkButton_withPlaceholderOrEmptyTitle_refusesInRed() {
        test::AppHarness harness;
        harness.start();
        auto* label = harness.find<QLabel>("标签运行状态");
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        for (const QString& text : {kPlaceholder, QString()}) {
            title->setPlainText(text);
            QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
            QCOMPARE(label->text(), Q("错误提示：尚未输入内容！"));
            QCOMPARE(label->palette().color(QPalette::WindowText).rgba(), 0xFFFF0000u);
            QVERIFY(!harness.window()->reportWindow());
            QVERIFY(harness.app->state().check.currentTitle.empty());
        }
    }

    // The library file is removed first: the button still asks for it to be opened and changes no
    // status text.
    void editLibraryButton_opensLibraryFileThroughShell_evenWhenMissing() {
        test::AppHarness harness;
        harness.start();
        std::filesystem::remove(harness.dir / "douyin_ck.txt");
        const QString statusBefore = harness.find<QLabel>("标签运行状态")->text();
        QTest::mouseClick(harness.find<QPushButton>("按钮词库编辑"), Qt::LeftButton);
        // openedFiles holds the paths the window asked the harness to open, one entry per request.
        QCOMPARE(harness.openedFiles.size(), std::size_t{1});
        QVERIFY(harness.openedFiles[0] == harness.dir / "douyin_ck.txt");
        QCOMPARE(harness.find<QLabel>("标签运行状态")->text(), statusBefore);
    }

    void hotListButtons_doNothing() {
        test::AppHarness harness;
        MainWindow& window = harness.start();
        // The second page must be current for the hot-list buttons to be visible.
        harness.find<QTabWidget>("选择夹EX")->setCurrentIndex(1);
        const QString statusBefore = harness.find<QLabel>("标签运行状态")->text();
        const std::string settingsBefore = harness.settingsUtf8();
        for (const char* name :
             {"按钮EX2", "按钮EX3", "按钮EX4", "按钮EX5", "按钮EX6", "按钮EX7", "按钮EX8", "按钮EX9"}) {
            auto* button = harness.find<QPushButton>(name);
            QVERIFY2(button && button->isVisible(), name);
            QSignalSpy clicks(button, &QPushButton::clicked);
            QTest::mouseClick(button, Qt::LeftButton);
            // The spy proves the click arrived; the checks after the loop show that nothing
            // changed.
            QCOMPARE(clicks.count(), 1); // the press arrived, and nothing answered it
        }
        QCOMPARE(harness.find<QLabel>("标签运行状态")->text(), statusBefore);
        QCOMPARE(harness.settingsUtf8(), settingsBefore);
        QVERIFY(harness.openedFiles.empty());
        QVERIFY(!window.reportWindow());
        QVERIFY(window.isVisible());
    }

    // A creator types right after start: the first key replaces the placeholder.
    void startUp_focusInTitleBox_placeholderShownUntilTheFirstKey() {
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        QTRY_VERIFY(title->hasFocus());
        QCOMPARE(title->toPlainText(), kPlaceholder);
        // The keys go to whichever widget has focus, which must be the title box.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("TOP1"));
        QCOMPARE(title->toPlainText(), QStringLiteral("TOP1"));
    }

    // Tab leaves the title box for 选全部检测 instead of inserting a tab, and Backtab returns to it and
    // then leaves it backwards, with the typed text unchanged.
    void tabMovesTheFocusOutOfTheTitleBoxWithoutATabCharacter() {
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        QTRY_VERIFY(title->hasFocus());
        QTest::keyClicks(title, QStringLiteral("ab"));
        QTest::keyClick(title, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), harness.find<QCheckBox>("选全部检测"));
        QCOMPARE(title->toPlainText(), QStringLiteral("ab"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), title);
        QTest::keyClick(title, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != title);
        QCOMPARE(title->toPlainText(), QStringLiteral("ab"));
    }

    // Shift+Tab in the title box goes back to the control before it (the tab bar above it) and on backwards,
    // however the platform delivers the key.
    void shiftTabInTheTitleBox_movesBackwards_data() {
        // Both ways the platform may deliver Shift+Tab are tried.
        QTest::addColumn<int>("key");
        QTest::newRow("Backtab") << int(Qt::Key_Backtab);
        QTest::newRow("Tab with Shift") << int(Qt::Key_Tab);
    }
    void shiftTabInTheTitleBox_movesBackwards() {
        QFETCH(int, key);
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        QTRY_VERIFY(title->hasFocus());
        QTest::keyClick(title, static_cast<Qt::Key>(key), Qt::ShiftModifier);
        // Before the title box comes the tab bar of 选择夹EX.
        QCOMPARE(QApplication::focusWidget(), harness.find<QTabWidget>("选择夹EX")->tabBar());
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::ShiftModifier);
        // One more step back reaches 按钮词库编辑.
        QCOMPARE(QApplication::focusWidget(), harness.find<QPushButton>("按钮词库编辑"));
        // No character was typed, so the placeholder stays.
        QCOMPARE(title->toPlainText(), Q("请在此输入你要检测的标题！"));
    }

    // Ctrl+Return and Ctrl+Enter in the title box, and Return, Enter and Space on the focused 检测
    // button, all run the check.
    void keysThatRunTheCheck_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Return in the title box") << "title" << int(Qt::Key_Return) << int(Qt::ControlModifier);
        // Keypad Enter carries KeypadModifier as well.
        QTest::newRow("Ctrl+Enter in the title box")
            << "title" << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ControlModifier);
        QTest::newRow("Return on 检测") << "button" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter on 检测") << "button" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space on 检测") << "button" << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void keysThatRunTheCheck() {
        QFETCH(QString, where);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        MainWindow& window = *harness.window();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        title->setPlainText(Q("最好的秒杀"));
        QWidget* target =
            where == QStringLiteral("title") ? static_cast<QWidget*>(title) : harness.find<QPushButton>("按钮检测");
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        // A report window opening shows the check ran.
        QTRY_VERIFY(window.reportWindow());
        // Of the words in 最好的秒杀, only 最 is listed under the general category, in GBK form.
        QCOMPARE(harness.app->state().check.findingSet(Category::General), test::gbk("最"));
        QCOMPARE(title->toPlainText(), Q("最好的秒杀")); // no line break was typed
    }

    // Where each word stands: a background per category, the text untouched, following the edits after a check.
    void check_highlightsEveryOccurrence_andFollowsEdits() {
        test::AppHarness harness;
        // Swaps 神器 for 最好 in the test library, so that 普通商品's 最好 covers 通用's 最.
        harness.writeLibrary(std::string(test::kTestLibrary)
                                 .replace(std::string(test::kTestLibrary).find("<普通商品>|神器|<"),
                                          std::string("<普通商品>|神器|<").size(), "<普通商品>|最好|<"));
        harness.start();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        title->setPlainText(Q("最好的秒杀，最好"));
        QVERIFY2(title->extraSelections().isEmpty(), "nothing before a check");
        QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);

        // The spans are sorted by start and end, so the comparison does not depend on the order
        // the selections were made in.
        const auto spans = [title] {
            QList<std::tuple<int, int, QColor>> found;
            for (const auto& selection : title->extraSelections()) {
                found.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd(),
                              selection.format.background().color()});
            }
            std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
                return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
            });
            return found;
        };
        const QColor general = HighlightColour(Category::General);
        const QColor consumption = HighlightColour(Category::Consumption);
        const QColor goods = HighlightColour(Category::Goods);
        // 最 (通用) inside 最好 (普通商品) overlap; both are there.
        QCOMPARE(spans(), (QList<std::tuple<int, int, QColor>>{
                              {0, 1, general}, {0, 2, goods}, {3, 5, consumption}, {6, 7, general}, {6, 8, goods}}));
        QCOMPARE(title->toPlainText(), Q("最好的秒杀，最好"));

        // Changing the text after a check highlights again without pressing 检测; 最 stands at 2 in
        // 一个最.
        title->setPlainText(Q("一个最"));
        QCOMPARE(spans(), (QList<std::tuple<int, int, QColor>>{{2, 3, general}}));
        title->setPlainText(QString());
        QVERIFY(title->extraSelections().isEmpty());
        // The placeholder gets no highlight even though it holds library words.
        title->setPlainText(kPlaceholder);
        QVERIFY(title->extraSelections().isEmpty());
    }

    // Fault mended: unticking a category while 全部检测 was ticked left its words highlighted, though a check would
    // no longer report them.
    void categoryUnticked_itsHighlightsGo_tickAllBringsThemBack() {
        // 最好的秒杀 gives two highlights, 最 and 秒杀; unticking 刺激消费 drops 秒杀's, and clicking the now
        // unticked 全部检测 ticks every category and brings it back.
        test::AppHarness harness;
        harness.start();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        title->setPlainText(Q("最好的秒杀"));
        QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
        QCOMPARE(title->extraSelections().size(), 2);
        QTest::mouseClick(harness.find<QCheckBox>("选刺激消费"), Qt::LeftButton);
        QCOMPARE(title->extraSelections().size(), 1);
        QCOMPARE(title->extraSelections()[0].format.background().color(), HighlightColour(Category::General));
        QTest::mouseClick(harness.find<QCheckBox>("选全部检测"), Qt::LeftButton);
        QCOMPARE(title->extraSelections().size(), 2);
    }

    // Fault mended: a title whose every character is a word made every key and every cursor blink slow. Beyond
    // the bound the first ones are shown and the tooltip says how many are not.
    void denseTitle_highlightsBounded_tooltipSaysHowManyMore() {
        test::AppHarness harness;
        // One word per category; 最 and 美 are single characters.
        harness.writeLibrary("<不文明用语>|傻瓜|<\r\n<疑似欺骗>|保证|<\r\n<刺激消费>|秒杀|<\r\n<歧视用语>|穷人|<\r\n"
                             "<通用>|最|<\r\n<化妆品>|美|<\r\n<普通商品>|神器|<\r\n");
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        // pairs copies of 最美 hold twice kMostHighlightRanges one-character words, each one a
        // separate span.
        const int pairs = static_cast<int>(kMostHighlightRanges); // twice as many words as the bound, none touching
        title->setPlainText(Q("最美").repeated(pairs) + Q("。"));
        QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);

        const auto selections = title->extraSelections();
        QCOMPARE(static_cast<std::size_t>(selections.size()), kMostHighlightRanges);
        int lastEnd = 0;
        for (const auto& selection : selections) {
            lastEnd = std::max(lastEnd, selection.cursor.selectionEnd());
        }
        // Only the first kMostHighlightRanges characters are highlighted, so the last span ends at
        // position pairs.
        QCOMPARE(lastEnd, pairs); // the first ones in the text

        title->moveCursor(QTextCursor::End);
        const QPoint atEnd = title->cursorRect().center();
        // A tooltip event at the cursor's end position, with its global point, is sent to the
        // viewport as the pointer would send it.
        QHelpEvent help(QEvent::ToolTip, atEnd, title->viewport()->mapToGlobal(atEnd));
        QCoreApplication::sendEvent(title->viewport(), &help);
        // The figure is the half of the words not shown, which equals kMostHighlightRanges.
        QTRY_VERIFY2(QToolTip::text().contains(Q("另有 500 处")), qPrintable(QToolTip::text()));
    }

    // Fault mended: every key in a long title checked the whole title again. A long one is checked again once
    // typing pauses; a short one at once (check_highlightsEveryOccurrence_andFollowsEdits).
    void longTitle_checkedAgainWhenTypingPauses() {
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        // 5000 copies of 好, none of them a word, so the check finds nothing.
        const int length = 5000;
        title->setPlainText(Q("好").repeated(length));
        QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
        QVERIFY(title->extraSelections().isEmpty());
        title->setFocus();
        title->moveCursor(QTextCursor::End);

        // 最 is a general word, while 第 alone matches nothing.
        typeText(title, Q("最第"));
        // Right after the keys no new check has run; the QTRY waits for the one that comes when
        // typing pauses.
        QVERIFY2(title->extraSelections().isEmpty(), "checked again on the key itself");
        QTRY_COMPARE(title->extraSelections().size(), 1);
        // 最 stands right after the 5000 characters.
        QCOMPARE(title->extraSelections()[0].cursor.selectionStart(), length);
        QCOMPARE(title->extraSelections()[0].cursor.selectionEnd(), length + 1);
    }

    // The hot-list captions show whole: no label under a button, none cut short.
    void hotListTab_captionsWholeAndClearOfTheButtons() {
        test::AppHarness harness;
        MainWindow& window = harness.start();
        harness.find<QTabWidget>("选择夹EX")->setCurrentIndex(1);
        // Waiting for exposure makes sure the geometry is final before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* groupName : {"分组框EX1", "分组框EX2"}) {
            auto* group = harness.find<QGroupBox>(groupName);
            const auto labels = group->findChildren<QLabel*>();
            QVERIFY(!labels.isEmpty());
            for (const QLabel* label : labels) {
                // A label at least as large as its size hint shows its text whole.
                QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
                         qPrintable(label->objectName()));
                for (const QPushButton* button : group->findChildren<QPushButton*>()) {
                    QVERIFY2(!label->geometry().intersects(button->geometry()),
                             qPrintable(label->objectName() + QStringLiteral(" / ") + button->objectName()));
                }
            }
        }
    }

    // Qt's own texts in Chinese: the title box's context menu has no English entry.
    void titleBoxContextMenu_isChinese() {
        test::AppHarness harness;
        harness.start();
        // createStandardContextMenu returns a new menu that the caller owns, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(harness.find<QPlainTextEdit>("编辑框EX检测标题")->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // Entries may carry a tab and a shortcut after the text, which is cut off.
                texts.append(action->text().section(QLatin1Char('\t'), 0, 0)); // without the shortcut
            }
        }
        QVERIFY(!texts.isEmpty());
        // Either the exact entry 全选(&A) or 全选 somewhere proves the menu uses Chinese.
        QVERIFY2(texts.contains(Q("全选(&A)")) || texts.join(QString()).contains(Q("全选")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        for (const QString& text : texts) {
            // Three or more Latin letters in a row count as an English word, so a mnemonic like &A
            // passes.
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(text));
        }
    }

    // A variant has a style of its own: a dashed underline in the category's colour, and "疑似变体：" in the tooltip.
    void variantOfALibraryWord_variantUnderlineAndItsTooltip() {
        test::AppHarness harness;
        harness.start();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        // With the space, 第 一 is a variant of the library word 第一, spanning 0 to 3.
        title->setPlainText(Q("第 一"));
        QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
        const auto selections = title->extraSelections();
        QCOMPARE(selections.size(), 1);
        QCOMPARE(selections[0].cursor.selectionStart(), 0);
        QCOMPARE(selections[0].cursor.selectionEnd(), 3);
        QCOMPARE(selections[0].format.underlineStyle(), QTextCharFormat::DashUnderline);
        QCOMPARE(selections[0].format.underlineColor().rgb(), HighlightColour(Category::General).rgb());
        QVERIFY(selections[0].format.background().style() == Qt::NoBrush);
        // A variant is not listed in the report.
        QCOMPARE(harness.app->state().check.findingSet(Category::General), AnsiText()); // the report is unchanged
        // Position 1, the space inside the variant, shows the variant tooltip.
        QCOMPARE(FromWide(harness.window()->logic().toolTipAt(1)), Q("疑似变体：第一"));
    }

    // A claim is underlined solid in its category's colour; a variant inside it keeps its dashes there (drawn after).
    void claimRange_solidUnderline_variantInsideKeepsItsDashes() {
        test::AppHarness harness;
        harness.start();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        title->setPlainText(Q("7天瘦10斤"));
        // showHighlights is fed directly, with the variant listed first.
        harness.window()->showHighlights(
            {{2, 4, Category::General, HighlightLook::Variant}, {0, 6, Category::Goods, HighlightLook::Claim}});
        const auto selections = title->extraSelections();
        QCOMPARE(selections.size(), 2);
        // Here the claim comes first in extraSelections, so the variant drawn after it keeps its
        // dashes over the solid underline.
        QCOMPARE(selections[0].cursor.selectionStart(), 0);
        QCOMPARE(selections[0].cursor.selectionEnd(), 6);
        QCOMPARE(selections[0].format.underlineStyle(), QTextCharFormat::SingleUnderline);
        QCOMPARE(selections[0].format.underlineColor().rgb(), HighlightColour(Category::Goods).rgb());
        QVERIFY(selections[0].format.background().style() == Qt::NoBrush);
        QCOMPARE(selections[1].cursor.selectionStart(), 2);
        QCOMPARE(selections[1].format.underlineStyle(), QTextCharFormat::DashUnderline);
    }
};

// QTEST_MAIN supplies main and runs every slot; the .moc include is needed for the Q_OBJECT class
// in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
