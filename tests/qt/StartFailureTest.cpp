/*
 * Checks the message box shown when the program cannot start: its title is the application's
 * Chinese name, its text is the given message, and its only button reads 确定.
 */
#include "StartFailure.h"

#include "AppHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace qingtan;
using test::Q;

// The box that says why the program cannot start comes before any window, and speaks Chinese all the same.
class StartFailureTest : public QObject {
    Q_OBJECT

private slots:
    void box_isChineseThroughout() {
        QString title;
        QString text;
        QStringList buttons;
        // The zero-delay timer fires once the box's event loop runs. It records what the box shows
        // and accepts it, so ShowStartFailure returns before the comparisons.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            for (const QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            box->accept();
        });
        ShowStartFailure(Q("无法准备数据文件夹：/x"));
        QCOMPARE(title, Q("青檀工具箱"));
        QCOMPARE(text, Q("无法准备数据文件夹：/x"));
        QCOMPARE(buttons, QStringList{Q("确定")});
    }
};

QTEST_MAIN(StartFailureTest)
#include "StartFailureTest.moc"
