/*
 * Qt Test cases for choosing between the online and the local word library: how start-up reads
 * 配置.ini, how clicks on the two radio buttons ask for confirmation and rewrite the file, and how
 * closing and failed writes are handled. Each case builds its own test::AppHarness, may write the
 * settings text first, then starts the window. It then compares the radio selection, the exact
 * bytes of the file, the sources handed to the updater and the texts the ConfirmationBox was
 * asked. Most cases answer through setNextAnswer, while the realMessageBox cases let a real
 * QMessageBox appear and answer it from inside its own event loop.
 */
#include "AppHarness.h"
#include "ConfirmationBox.h"
#include "DiskFull.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qingtan;
using test::DiskFull;
using test::Q;

namespace {

// The three settings texts the cases start from; the value in kForeignFile matches neither button,
// so start-up selects neither.
const std::string kOnlineFile = "[词库配置]\n词库配置=在线词库\n";
const std::string kLocalFile = "[词库配置]\n词库配置=本地词库\n";
const std::string kForeignFile = "[词库配置]\n词库配置=abc\n";

// The exact questions the confirmation must receive; askedTexts is compared against them whole, so
// any change to the wording must be made here too.
const QString kToLocal = Q("请确认是否要切换到本地词库，如果使用本地词库，将不再自动更新词库");
const QString kToOnline = Q("请确认是否要切换到在线词库，如果使用在线词库，将会覆盖本地词库");

// "online", "local" or "none": which radio button is selected.
QString selection(const test::AppHarness& harness) {
    const bool online = harness.find<QRadioButton>("单选框在线词库")->isChecked();
    const bool local = harness.find<QRadioButton>("单选框本地词库")->isChecked();
    QString result = online ? QStringLiteral("online") : QStringLiteral("none");
    // Both buttons checked gives "both", which no case expects, so such a state fails a comparison
    // instead of passing as one of the single choices.
    return local ? (online ? QStringLiteral("both") : QStringLiteral("local")) : result;
}

QRadioButton* button(const test::AppHarness& harness, const QString& which) {
    // Any value other than "online" picks the local button.
    return harness.find<QRadioButton>(which == QStringLiteral("online") ? "单选框在线词库" : "单选框本地词库");
}

// A real box runs its own event loop: `answer` runs inside it, on the box, once the box is up.
void whenMessageBoxShows(std::function<void(QMessageBox&)> answer) {
    // A zero-delay timer queues the lambda, so it runs once the click has entered the box's modal
    // loop rather than before the box exists.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        // Polls until the active modal widget is a QMessageBox; if none appears in time the macro
        // records a failure and returns from the lambda without calling answer.
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        answer(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    });
}

// Starts the program over a 配置.ini holding this UTF-8 text.
MainWindow& startWithSettings(test::AppHarness& harness, const std::string& settingsUtf8) {
    // The text is written before start so that start-up reads it; the returned window is the one
    // start created.
    harness.writeSettings(settingsUtf8);
    return harness.start();
}

// The status line says in red that 配置.ini could not be written, naming it.
void verifyWriteFailureShown(const test::AppHarness& harness) {
    const auto* label = harness.find<QLabel>("标签运行状态");
    // The path goes through u16string so that non-ASCII characters in it compare equal to the
    // label's QString.
    QVERIFY2(label->text().contains(QString::fromStdU16String(harness.settingsPath().u16string())),
             qPrintable(label->text()));
    // 0xFFFF0000 is opaque red in ARGB form.
    QCOMPARE(label->palette().color(QPalette::WindowText).rgba(), 0xFFFF0000u);
}

void closeAndWait(test::AppHarness& harness) {
    // A QPointer turns null once the window is deleted, so the wait below ends on deletion after
    // close, not on mere hiding.
    QPointer<MainWindow> window = harness.window();
    window->close();
    QTRY_VERIFY(window.isNull());
}

} // namespace

// Each private slot is one test function; a slot with a _data twin runs once per row of that
// table, fetching the row's columns by name.
class LibrarySourceTest : public QObject {
    Q_OBJECT

private slots:
    // Start-up: what 配置.ini holds decides the selection and the source the updater gets.
    void restore_data() {
        QTest::addColumn<QString>("fileBefore"); // "-" for no file
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("fileAfter");
        QTest::addColumn<QString>("updaterSource");
        QTest::newRow("first start creates online") << "-"
                                                    << "online" << Q(kOnlineFile) << Q("在线词库");
        QTest::newRow("local") << Q(kLocalFile) << "local" << Q(kLocalFile) << Q("本地词库");
        QTest::newRow("online") << Q(kOnlineFile) << "online" << Q(kOnlineFile) << Q("在线词库");
        // A value that is neither choice stays in the file as it was and reaches the updater
        // unchanged.
        QTest::newRow("foreign value stays") << Q(kForeignFile) << "none" << Q(kForeignFile) << "abc";
        // The trailing " x" keeps the value from matching 在线词库, so nothing is selected and the
        // updater gets the whole value, space included.
        QTest::newRow("value compared byte for byte") << Q("[词库配置]\n词库配置=在线词库 x\n") << "none"
                                                      << Q("[词库配置]\n词库配置=在线词库 x\n") << Q("在线词库 x");
        // An empty file selects nothing, is not rewritten, and hands the updater an empty source.
        QTest::newRow("empty file") << ""
                                    << "none"
                                    << ""
                                    << "";
    }
    void restore() {
        QFETCH(QString, fileBefore);
        QFETCH(QString, selected);
        QFETCH(QString, fileAfter);
        QFETCH(QString, updaterSource);
        test::AppHarness harness;
        if (fileBefore != QStringLiteral("-")) {
            // toStdString yields UTF-8, the encoding writeSettings is given everywhere in these
            // cases.
            harness.writeSettings(fileBefore.toStdString());
        }
        harness.start();
        QCOMPARE(selection(harness), selected);
        QCOMPARE(Q(harness.settingsUtf8()), fileAfter);
        // The updater is told exactly once, with the value read from the file.
        QCOMPARE(harness.updaterSources, std::vector<std::string>{updaterSource.toStdString()});
        // Start-up itself never asks for confirmation.
        QVERIFY(harness.app->confirmation().askedTexts().isEmpty());
    }

    // A click on a radio button, with the confirmation answered by the test hook.
    void switchSource_data() {
        QTest::addColumn<QString>("fileBefore");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<QString>("question"); // empty when no box may be shown
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<QString>("fileAfter");
        QTest::newRow("online to local, OK")
            << Q(kOnlineFile) << "local" << true << kToLocal << "local" << Q(kLocalFile);
        QTest::newRow("online to local, Cancel")
            << Q(kOnlineFile) << "local" << false << kToLocal << "online" << Q(kOnlineFile);
        QTest::newRow("local to online, OK")
            << Q(kLocalFile) << "online" << true << kToOnline << "online" << Q(kOnlineFile);
        QTest::newRow("local to online, Cancel")
            << Q(kLocalFile) << "online" << false << kToOnline << "local" << Q(kLocalFile);
        // Clicking the button that is already selected asks nothing and leaves the file alone.
        QTest::newRow("online clicked again") << Q(kOnlineFile) << "online" << true << ""
                                              << "online" << Q(kOnlineFile);
        QTest::newRow("local clicked again") << Q(kLocalFile) << "local" << true << ""
                                             << "local" << Q(kLocalFile);
        // With a foreign value the click selects at once, without a question and without touching
        // the file; only closing writes the new choice.
        QTest::newRow("foreign value, local clicked") << Q(kForeignFile) << "local" << true << ""
                                                      << "local" << Q(kForeignFile);
        QTest::newRow("foreign value, online clicked") << Q(kForeignFile) << "online" << true << ""
                                                       << "online" << Q(kForeignFile);
    }
    void switchSource() {
        QFETCH(QString, fileBefore);
        QFETCH(QString, clicked);
        QFETCH(bool, answerOk);
        QFETCH(QString, question);
        QFETCH(QString, selectedAfter);
        QFETCH(QString, fileAfter);
        test::AppHarness harness;
        startWithSettings(harness, fileBefore.toStdString());
        ConfirmationBox& confirmation = harness.app->confirmation();
        // The answer must be set before the click, because the click is what asks.
        confirmation.setNextAnswer(answerOk);

        QTest::mouseClick(button(harness, clicked), Qt::LeftButton);
        // An empty question column means the click must ask nothing at all.
        QCOMPARE(confirmation.askedTexts(), question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(selection(harness), selectedAfter);
        QCOMPARE(Q(harness.settingsUtf8()), fileAfter);

        // Closing brings the file in line with the buttons.
        closeAndWait(harness);
        // After closing the file always holds one of the two known texts: any selection other than
        // "online" is written as the local one.
        QCOMPARE(Q(harness.settingsUtf8()), selectedAfter == QStringLiteral("online") ? Q(kOnlineFile) : Q(kLocalFile));
    }

    // A real box: Esc and its close button both count as Cancel.
    void realMessageBox_closedWithoutButton_countsAsCancel_data() {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("close button") << false;
    }
    void realMessageBox_closedWithoutButton_countsAsCancel() {
        QFETCH(bool, useEscape);
        test::AppHarness harness;
        // Starting online makes the click on the local button ask kToLocal.
        MainWindow& window = startWithSettings(harness, kOnlineFile);

        QString seenText;
        QString seenCaption;
        bool seenQuestionIcon = false;
        bool seenOkAndCancel = false;
        QStringList seenButtonTexts;
        QWidget* seenOwner = nullptr;
        // The captures are by reference: the lambda runs while the mouseClick below is still
        // inside the box's loop, so these locals are alive.
        whenMessageBoxShows([&](QMessageBox& box) {
            seenText = box.text();
            seenCaption = box.windowTitle();
            seenQuestionIcon = box.icon() == QMessageBox::Question;
            seenOkAndCancel = box.standardButtons() == (QMessageBox::Ok | QMessageBox::Cancel);
            seenOwner = box.parentWidget();
            seenButtonTexts = {box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
            if (useEscape) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                box.close(); // what the title bar's close button does
            }
        });
        // This call returns only after the box has closed, so every seen value is set by the time
        // the checks below run.
        QTest::mouseClick(harness.find<QRadioButton>("单选框本地词库"), Qt::LeftButton);

        QCOMPARE(seenText, kToLocal);
        QCOMPARE(seenCaption, Q("是否需要切换词库"));
        QVERIFY(seenQuestionIcon);
        QVERIFY(seenOkAndCancel);
        // Qt's own translations, whatever the system's locale: no English word in the Chinese window.
        QCOMPARE(seenButtonTexts, (QStringList{Q("确定"), Q("取消")}));
        // The box's parent is the main window itself.
        QCOMPARE(seenOwner, &window);
        QCOMPARE(selection(harness), QStringLiteral("online"));
        // Cancel leaves the std::string bytes of the file exactly as they were.
        QCOMPARE(harness.settingsUtf8(), kOnlineFile);
    }

    void realMessageBox_okStoresNewSource() {
        test::AppHarness harness;
        startWithSettings(harness, kLocalFile);
        // Clicking OK in the real box stores the new source just as setNextAnswer(true) does.
        whenMessageBoxShows([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
        QTest::mouseClick(harness.find<QRadioButton>("单选框在线词库"), Qt::LeftButton);
        QCOMPARE(selection(harness), QStringLiteral("online"));
        QCOMPARE(harness.settingsUtf8(), kOnlineFile);
    }

    // A file deleted while running counts as holding no choice: the click switches without a
    // question, and only closing writes the file again.
    void settingsDeletedWhileRunning_noDialog_closingWritesItAgain() {
        test::AppHarness harness;
        startWithSettings(harness, kOnlineFile);
        std::filesystem::remove(harness.settingsPath());
        QTest::mouseClick(harness.find<QRadioButton>("单选框本地词库"), Qt::LeftButton);
        QVERIFY(harness.app->confirmation().askedTexts().isEmpty());
        QCOMPARE(selection(harness), QStringLiteral("local"));
        // The click itself does not recreate the file.
        QVERIFY(!std::filesystem::exists(harness.settingsPath()));
        closeAndWait(harness);
        QCOMPARE(harness.settingsUtf8(), kLocalFile);
    }

    // Fault mended: a failed write was ignored, the buttons showed a choice the file did not hold.
    void firstStart_settingsCannotBeCreated_saysSoInRed_evenAfterTheUpdate() {
        test::AppHarness harness;
        // The updater reports a green status straight away; the red write-failure message must
        // still be what the label shows after it.
        harness.onUpdate = [](const ShowStatusFn& showStatus, const std::function<void()>&) {
            showStatus(test::gbk("已加载过在线字库且版本符合，无需更新"), kGreen);
        };
        {
            // Start-up runs while DiskFull lives, so creating 配置.ini fails.
            DiskFull full;
            harness.start();
        }
        QVERIFY(!std::filesystem::exists(harness.settingsPath()));
        // No file holds a choice, so neither button is shown selected.
        QCOMPARE(selection(harness), QStringLiteral("none"));
        verifyWriteFailureShown(harness);
    }

    void switchConfirmed_writeFails_saysSoInRed_buttonsShowWhatTheFileHolds_data() {
        QTest::addColumn<QString>("fileBefore");
        QTest::addColumn<QString>("clicked");
        // stored is what the file still holds after the failed write, and what the buttons must
        // return to.
        QTest::addColumn<QString>("stored");
        QTest::newRow("online to local") << Q(kOnlineFile) << "local"
                                         << "online";
        QTest::newRow("local to online") << Q(kLocalFile) << "online"
                                         << "local";
    }
    void switchConfirmed_writeFails_saysSoInRed_buttonsShowWhatTheFileHolds() {
        QFETCH(QString, fileBefore);
        QFETCH(QString, clicked);
        QFETCH(QString, stored);
        test::AppHarness harness;
        startWithSettings(harness, fileBefore.toStdString());
        harness.app->confirmation().setNextAnswer(true);
        {
            DiskFull full;
            QTest::mouseClick(button(harness, clicked), Qt::LeftButton);
        }
        // The question is asked exactly once, before the write is tried.
        QCOMPARE(harness.app->confirmation().askedTexts().size(), 1);
        // The failed write leaves the file byte for byte as it was.
        QCOMPARE(Q(harness.settingsUtf8()), fileBefore);
        QCOMPARE(selection(harness), stored);
        verifyWriteFailureShown(harness);
    }

    // Closing over a failed write asks, naming the file: OK closes all the same, Cancel keeps the window open.
    void closing_writeFails_asksWhetherToCloseAnyway_data() {
        QTest::addColumn<bool>("closeAnyway");
        QTest::newRow("close anyway") << true;
        QTest::newRow("stay") << false;
    }
    void closing_writeFails_asksWhetherToCloseAnyway() {
        QFETCH(bool, closeAnyway);
        test::AppHarness harness;
        startWithSettings(harness, kOnlineFile);
        // The first switch is confirmed, so the file holds local and matches the buttons before
        // the folder replaces it.
        harness.app->confirmation().setNextAnswer(true);
        QTest::mouseClick(harness.find<QRadioButton>("单选框本地词库"), Qt::LeftButton);
        QCOMPARE(harness.settingsUtf8(), kLocalFile);
        // A folder in place of the file: nothing can be stored there.
        std::filesystem::remove(harness.settingsPath());
        // With a directory at the path, the write on closing cannot succeed.
        std::filesystem::create_directory(harness.settingsPath());

        ConfirmationBox& confirmation = harness.app->confirmation();
        confirmation.setNextAnswer(closeAnyway);
        QPointer<MainWindow> window = harness.window();
        window->close();
        // Two questions in all: the earlier switch, then the one asked on closing.
        QCOMPARE(confirmation.askedTexts().size(), 2);
        QVERIFY2(
            confirmation.askedTexts().last().contains(QString::fromStdU16String(harness.settingsPath().u16string())),
            qPrintable(confirmation.askedTexts().last()));
        if (closeAnyway) {
            QTRY_VERIFY(window.isNull());
            return;
        }
        // The short wait gives a queued close or deletion the chance to happen before the window
        // is checked to have survived.
        QTest::qWait(50);
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        // Reading the folder gives no value, so after Cancel neither button is selected.
        QCOMPARE(selection(harness), QStringLiteral("none")); // what the folder holds
        verifyWriteFailureShown(harness);
    }

    // The file holds the choice already: a full disk at closing loses nothing, so nothing is asked.
    void closing_fileHoldsTheChoice_diskFull_closesWithoutAsking() {
        test::AppHarness harness;
        startWithSettings(harness, kOnlineFile);
        {
            // The file already holds online, so closing needs no write, and the full disk can
            // cause no question.
            DiskFull full;
            closeAndWait(harness);
        }
        QVERIFY(harness.app->confirmation().askedTexts().isEmpty());
        QCOMPARE(harness.settingsUtf8(), kOnlineFile);
    }

    void closing_withNeitherSelected_writesNothing() {
        test::AppHarness harness;
        // With neither button selected, closing leaves the foreign value untouched.
        startWithSettings(harness, kForeignFile);
        closeAndWait(harness);
        QCOMPARE(harness.settingsUtf8(), kForeignFile);
    }
};

// QTEST_MAIN supplies main, creating the QApplication and running every slot; the .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(LibrarySourceTest)
#include "LibrarySourceTest.moc"
