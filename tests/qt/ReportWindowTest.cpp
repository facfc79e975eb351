#include "ReportWindow.h"

#include "AppHarness.h"
#include "ClaimRules.h"
#include "FindingDetails.h"
#include "GbkCodec.h"
#include "TextUtilities.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

using namespace qingtan;
using test::Q;

namespace {

// The box shows the report with LF line ends.
QString section(const char* title, const char* findings = nullptr) {
    if (findings) {
        return Q(title) + Q("检测结果：（发现违规词）\n") + Q(findings) + QStringLiteral("\n\n\n");
    }
    return Q(title) + Q("检测结果：\n未发现违规词\n\n\n");
}

// The report box's text: the report, then the details below it.
QString boxText(test::AppHarness& harness) {
    ReportWindow* report = harness.window()->reportWindow();
    return report ? report->findChild<QPlainTextEdit*>(Q("编辑框报告"))->toPlainText() : QStringLiteral("<none>");
}

// How much of the box the report takes: as long as the report text of the check, with LF line ends.
qsizetype reportLength(const test::AppHarness& harness) {
    return QString::fromStdU16String(AnsiToWide(harness.app->state().check.checkReport)).remove(u'\r').size();
}

// Enters the title, clicks 检测 and gives the report part of the box.
QString checkTitle(test::AppHarness& harness, const char* title) {
    harness.find<QPlainTextEdit>("编辑框EX检测标题")->setPlainText(Q(title));
    QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
    return boxText(harness).left(reportLength(harness));
}

// The part of the box below the report.
QString detailsShown(test::AppHarness& harness) {
    return boxText(harness).mid(reportLength(harness));
}

bool stateIsEmpty(const test::AppHarness& harness) {
    const CheckState& check = harness.app->state().check;
    for (const AnsiText& findings : check.findingSets) {
        if (!findings.empty()) {
            return false;
        }
    }
    return check.currentTitle.empty() && check.checkReport.empty();
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedCheck_opensReportWindowWithReport() {
        test::AppHarness harness;
        MainWindow& window = harness.start();
        const QString shown = checkTitle(harness, "全网第一的限时秒杀神器");

        const QString expected = section("不文明用语") + section("疑似欺骗用语") +
                                 section("刺激消费用语", "秒杀 | 限时") + section("歧视用语") +
                                 section("通用用语", "第一") + section("化妆品用语") + section("普通商品用语", "神器");
        QCOMPARE(shown, expected);
        auto* label = harness.find<QLabel>("标签运行状态");
        QCOMPARE(label->text(), Q("检测完成，请查收检测报告！"));
        QCOMPARE(label->palette().color(QPalette::WindowText).rgba(), 0xFF000000u);

        ReportWindow* report = window.reportWindow();
        QVERIFY(report->isVisible());
        QVERIFY(report->isWindow());
        QCOMPARE(report->parentWidget(), &window);
        QVERIFY(!report->isModal());
        QCOMPARE(report->windowTitle(), Q("青檀词镜报告[按Esc键可以快速关闭]"));
        QCOMPARE(report->size(), QSize(500, 600));
        auto* box = report->findChild<QPlainTextEdit*>(Q("编辑框报告"));
        QCOMPARE(box->geometry(), QRect(2, 61, 496, 536));
        auto* summary = report->findChild<QLabel*>(Q("标签检测结果"));
        QVERIFY(summary->isVisible());
        QVERIFY(summary->geometry().bottom() < box->geometry().top());
        QVERIFY(summary->font().bold());
        QVERIFY(summary->font().pointSizeF() > box->font().pointSizeF());
        QCOMPARE(report->findChild<QWidget*>(Q("窗口EX1"))->geometry(), QRect(4, 4, 24, 24));
        QCOMPARE(box->font().families().value(0), Q("微软雅黑"));
        // Owned: a dialog of the main window, which the window manager keeps in front of it and minimises with it.
        QCOMPARE(report->windowType(), Qt::Dialog);
        QCOMPARE(report->windowHandle()->transientParent(), window.windowHandle());
        // One title: no system frame beside the drawn title band.
        QVERIFY(report->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // The sections that found words stand out; the rest stay plain, and the text is the report unchanged.
    void sectionsWithFindings_boldInRed_textUnchanged() {
        test::AppHarness harness;
        harness.start();
        const QString shown = checkTitle(harness, "限时秒杀");
        QCOMPARE(shown, section("不文明用语") + section("疑似欺骗用语") + section("刺激消费用语", "秒杀 | 限时") +
                            section("歧视用语") + section("通用用语") + section("化妆品用语") +
                            section("普通商品用语"));
        auto* box = harness.window()->reportWindow()->findChild<QPlainTextEdit*>(Q("编辑框报告"));
        const auto formatOfLine = [box](const QString& line) {
            const QTextBlock block = box->document()->find(line).block();
            return block.begin().fragment().charFormat();
        };
        for (const QString& line : {Q("刺激消费用语检测结果：（发现违规词）"), Q("秒杀 | 限时")}) {
            QCOMPARE(formatOfLine(line).fontWeight(), int(QFont::Bold));
            QCOMPARE(formatOfLine(line).foreground().color(), QColor(0xC6, 0x28, 0x28));
        }
        for (const QString& line : {Q("通用用语检测结果："), Q("未发现违规词")}) {
            QVERIFY(formatOfLine(line).fontWeight() != int(QFont::Bold));
        }
    }

    // The claim section found something: its heading and its rule lines stand out as the other sections' do.
    void claimSection_boldInRed() {
        WordLibrary library;
        QVERIFY(!ParseClaimRules(GbkCodec::fromUtf8("<普通商品>|瘦身承诺|{数}|0|天|4|瘦|<\r\n"), library.claims));
        const WordMatcher matcher(library);
        CheckState state;
        state.currentTitle = GbkCodec::fromUtf8("3天瘦");
        state.claims = {{Category::Goods, 0, 0, state.currentTitle.size()}};
        const ShownReport shown{u"", true, AnsiText(),
                                GbkCodec::utf8ToWide(FindingDetailsText(state, matcher, kAllTicked))};
        QWidget owner;
        auto* report = new ReportWindow(&owner, shown, [] {}); // deletes itself when closed, else with its owner
        auto* box = report->findChild<QPlainTextEdit*>(Q("编辑框报告"));
        const auto formatOfLine = [box](const QString& line) {
            const QTextBlock block = box->document()->find(line).block();
            return block.begin().fragment().charFormat();
        };
        for (const QString& line :
             {Q("疑似违规宣称检测结果：（发现疑似违规宣称）"), Q("普通商品：瘦身承诺（第1-3字「3天瘦」）")}) {
            QCOMPARE(formatOfLine(line).fontWeight(), int(QFont::Bold));
        }
        QVERIFY(formatOfLine(Q("未发现疑似变体")).fontWeight() != int(QFont::Bold));
    }

    // Above the report a line says what was found, red when anything was and green when nothing; below it, the
    // details: a title with only variants never reads as clean there. A second check refreshes both.
    void summaryAndDetails_variantsNeverReadAsClean_refreshedByTheNextCheck_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summaryHas");
        QTest::addColumn<QString>("detailsHas");
        QTest::addColumn<QColor>("colour");
        const QColor red(0xC6, 0x28, 0x28);
        QTest::newRow("exact") << Q("限时秒杀") << Q("违规词 2 个") << Q("") << red;
        QTest::newRow("variant only") << Q("秒-杀好物") << Q("疑似变体 1 个") << Q("刺激消费：秒杀（第1-3字「秒-杀」）")
                                      << red;
        QTest::newRow("nothing") << Q("今天天气很好") << Q("未发现违规词和疑似变体") << Q("")
                                 << QColor(0x2E, 0x7D, 0x32);
    }
    void summaryAndDetails_variantsNeverReadAsClean_refreshedByTheNextCheck() {
        QFETCH(QString, title);
        QFETCH(QString, summaryHas);
        QFETCH(QString, detailsHas);
        QFETCH(QColor, colour);
        test::AppHarness harness;
        harness.start();
        checkTitle(harness, "第一"); // the window is open: the row's title refreshes it
        const QString firstDetails = detailsShown(harness);
        checkTitle(harness, title.toUtf8().constData());
        auto* summary = harness.window()->reportWindow()->findChild<QLabel*>(Q("标签检测结果"));
        QVERIFY2(summary->text().contains(summaryHas), qPrintable(summary->text()));
        QVERIFY(!summary->text().contains(u'\n'));
        QCOMPARE(summary->palette().color(QPalette::WindowText), colour);
        const QString details = detailsShown(harness);
        QVERIFY(!details.isEmpty());
        QVERIFY(details != firstDetails);
        QVERIFY2(details.contains(detailsHas), qPrintable(details));
        if (!detailsHas.isEmpty()) {
            // The variant's line stands out as the report's findings do.
            auto* box = harness.window()->reportWindow()->findChild<QPlainTextEdit*>(Q("编辑框报告"));
            const QTextCharFormat format = box->document()->find(detailsHas).charFormat();
            QCOMPARE(format.fontWeight(), int(QFont::Bold));
            QCOMPARE(format.foreground().color(), QColor(0xC6, 0x28, 0x28));
        }
    }

    void onlyTickedCategoriesReported_noneTickedGivesEmptyReport() {
        test::AppHarness harness;
        harness.start();
        const char* others[] = {"选不文明用语", "选疑似欺骗", "选刺激消费", "选歧视用语", "选化妆品", "选普通商品"};
        for (const char* name : others) {
            QTest::mouseClick(harness.find<QCheckBox>(name), Qt::LeftButton);
        }
        QCOMPARE(checkTitle(harness, "最好的第一秒杀"), section("通用用语", "最 | 第一"));
        harness.window()->reportWindow()->close();
        QTRY_VERIFY(!harness.window()->reportWindow());

        QTest::mouseClick(harness.find<QCheckBox>("选通用"), Qt::LeftButton);
        QCOMPARE(checkTitle(harness, "最好的第一秒杀"), QString());
        QCOMPARE(harness.find<QLabel>("标签运行状态")->text(), Q("检测完成，请查收检测报告！"));
    }

    void escape_closesReportAndEmptiesState_nextCheckStartsAfresh() {
        test::AppHarness harness;
        harness.start();
        checkTitle(harness, "第一");
        QPointer<ReportWindow> report = harness.window()->reportWindow();
        QVERIFY(!stateIsEmpty(harness));
        // Esc while the edit box holds the focus.
        QTest::keyClick(report->findChild<QPlainTextEdit*>(Q("编辑框报告")), Qt::Key_Escape);
        QTRY_VERIFY(report.isNull());
        QVERIFY(stateIsEmpty(harness));

        const QString second = checkTitle(harness, "神器");
        QVERIFY(second.contains(section("普通商品用语", "神器")));
        QVERIFY(second.contains(section("通用用语")));
    }

    // Fault mended: the open window used to keep the earlier title's report.
    void secondCheckWhileOpen_refreshesReport_restoresMinimisedWindow() {
        test::AppHarness harness;
        harness.start();
        checkTitle(harness, "第一");
        QPointer<ReportWindow> report = harness.window()->reportWindow();
        report->showMinimized();
        QTRY_VERIFY(report->isMinimized());

        const QString shown = checkTitle(harness, "神器");
        QCOMPARE(harness.window()->reportWindow(), report.data()); // no second window
        QVERIFY(!report->isMinimized());
        QVERIFY(report->isVisible());
        QVERIFY(shown.contains(section("普通商品用语", "神器")));
        QVERIFY(shown.contains(section("通用用语"))); // nothing left of the first title
        QCOMPARE(harness.app->state().check.currentTitle, test::gbk("神器"));
    }

    // Fault mended: a check brought the report back with the keyboard focus (restored from minimised, or only
    // raised), so the next title typed went into the report.
    void checkBringsReportForward_titleBoxKeepsTheFocus_data() {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("byClick"); // a click on 检测, or Ctrl+Enter in the title box
        QTest::newRow("minimised report restored") << true << false;
        QTest::newRow("open report raised") << false << false;
        QTest::newRow("minimised report restored by a click on 检测") << true << true;
    }
    void checkBringsReportForward_titleBoxKeepsTheFocus() {
        QFETCH(bool, minimised);
        QFETCH(bool, byClick);
        test::AppHarness harness;
        QVERIFY(harness.startActive());
        MainWindow& window = *harness.window();
        auto* title = harness.find<QPlainTextEdit>("编辑框EX检测标题");
        title->setPlainText(Q("第一"));
        QTest::keyClick(title, Qt::Key_Return, Qt::ControlModifier);
        QPointer<ReportWindow> report = window.reportWindow();
        QVERIFY(report);
        auto* reportBox = report->findChild<QPlainTextEdit*>(Q("编辑框报告"));
        if (minimised) {
            report->showMinimized();
            QTRY_VERIFY(report->isMinimized());
        }
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        title->setFocus();
        QTRY_VERIFY(title->hasFocus());

        title->setPlainText(Q("神器"));
        title->moveCursor(QTextCursor::End);
        if (byClick) {
            QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
        } else {
            QTest::keyClick(title, Qt::Key_Return, Qt::ControlModifier);
        }
        QCOMPARE(window.reportWindow(), report.data());
        QVERIFY(!report->isMinimized());
        QVERIFY(report->isVisible());
        QVERIFY(reportBox->toPlainText().contains(Q("神器")));
        QTest::qWait(200); // activation would arrive by now
        QVERIFY(window.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), title);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QCOMPARE(title->toPlainText(), Q("神器x"));
    }

    // Nothing reads the report back, and a key that lands there by mistake must not change it.
    void reportText_cannotBeEdited() {
        test::AppHarness harness;
        harness.start();
        const QString shown = checkTitle(harness, "第一");
        auto* box = harness.window()->reportWindow()->findChild<QPlainTextEdit*>(Q("编辑框报告"));
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->toPlainText(), shown + detailsShown(harness));
    }

    void escapeInMainWindow_doesNotCloseIt() {
        test::AppHarness harness;
        MainWindow& window = harness.start();
        QTest::keyClick(&window, Qt::Key_Escape);
        QTest::keyClick(harness.find<QPushButton>("按钮检测"), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QVERIFY(harness.window());
    }

    void closingMainWindow_closesReportAndEmptiesState() {
        test::AppHarness harness;
        harness.start();
        checkTitle(harness, "第一");
        QPointer<MainWindow> window = harness.window();
        QPointer<ReportWindow> report = window->reportWindow();
        window->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(report.isNull());
        QVERIFY(stateIsEmpty(harness));
        QCOMPARE(harness.settingsUtf8(), std::string("[词库配置]\n词库配置=在线词库\n"));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
