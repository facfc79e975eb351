// The title box's context menu and the own-words dialog, driven by object name.
#include "AppHarness.h"
#include "LibraryFiles.h"
#include "OwnWordsDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

using namespace qingtan;
using test::Q;

namespace {

// Every helper and test reaches the title edit by its object name; `find` looks it up again on
// each call.
QPlainTextEdit* titleBox(const test::AppHarness& harness) {
    return harness.find<QPlainTextEdit>("编辑框EX检测标题");
}

// Positions are character offsets: the anchor goes at start and the cursor at end with KeepAnchor,
// so (0, 2) on "顶流好物" selects "顶流". The changed cursor is set back on the box so the selection
// takes effect there.
void selectTitle(const test::AppHarness& harness, int start, int end) {
    QTextCursor cursor = titleBox(harness)->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    titleBox(harness)->setTextCursor(cursor);
}

// Opens the title box's context menu as a right click does; the menu holding the action of that name.
QMenu* openTitleMenu(const test::AppHarness& harness) {
    // Deferred deletes are flushed so a menu closed earlier no longer exists, and findChild below
    // can only find the action in the newly built menu.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // menus closed before
    emit titleBox(harness)->customContextMenuRequested(QPoint(4, 4));
    // Null when no menu was built; otherwise the menu is the named action's parent.
    QAction* item = harness.window()->findChild<QAction*>(Q("菜单自定义词库"));
    return item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
}

QAction* action(const test::AppHarness& harness, const char* name) {
    return harness.window()->findChild<QAction*>(Q(name));
}

// Reads the own-words file from the harness directory and converts it to UTF-8, so tests can
// compare it with literal strings.
std::string ownFile(const test::AppHarness& harness) {
    return test::utf8(ReadWholeFile(harness.dir.path() / OwnWordsFileName()));
}

// Item texts in row order; an empty list gives an empty QStringList.
QStringList listed(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts.append(list->item(row)->text());
    }
    return texts;
}

} // namespace

class OwnWordsTest : public QObject {
    Q_OBJECT

private slots:
    // The menu's own edit items come first, and ours come last. With no selection both adding
    // entries are disabled and only the dialog entry works; selecting text enables them.
    void titleMenu_editItemsThenOurs_addingNeedsASelection() {
        test::AppHarness harness;
        harness.start();
        titleBox(harness)->setPlainText(Q("顶流好物"));

        QMenu* menu = openTitleMenu(harness);
        QVERIFY(menu);
        QStringList texts;
        for (const QAction* item : menu->actions()) {
            // Cutting at the tab drops any shortcut text; separators give empty strings, which is
            // why the expected tail holds two empty QString entries.
            texts.append(item->text().section(QLatin1Char('\t'), 0, 0));
        }
        QVERIFY2(texts.join(QString()).contains(Q("全选")), qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(texts.mid(texts.size() - 5),
                 (QStringList{QString(), Q("加入例外词"), Q("加入违规词"), QString(), Q("自定义词库…")}));
        QVERIFY(!action(harness, "菜单加入例外词")->isEnabled());
        auto* ownWordMenu = menu->findChild<QMenu*>(Q("菜单加入违规词"));
        QVERIFY(ownWordMenu);
        QVERIFY(!ownWordMenu->isEnabled());
        QVERIFY(action(harness, "菜单自定义词库")->isEnabled());
        QStringList categories;
        for (const QAction* item : ownWordMenu->actions()) {
            categories.append(item->text());
        }
        QCOMPARE(categories, (QStringList{Q("不文明用语"), Q("疑似欺骗"), Q("刺激消费"), Q("歧视用语"), Q("通用"),
                                          Q("化妆品"), Q("普通商品")}));
        menu->close();

        selectTitle(harness, 0, 2);
        menu = openTitleMenu(harness);
        QVERIFY(menu);
        QVERIFY(action(harness, "菜单加入例外词")->isEnabled());
        QVERIFY(menu->findChild<QMenu*>(Q("菜单加入违规词"))->isEnabled());
        menu->close();
    }

    // The check runs first and finds nothing, so the highlight that follows proves the added word
    // is marked at once, with no further click on 检测. Selection (2, 4) on "好物顶流" is "顶流", and the
    // file line is written as <category>|word|< with CRLF.
    void addingFromTheMenu_highlightsAtOnce_fileWritten() {
        test::AppHarness harness;
        harness.start();
        titleBox(harness)->setPlainText(Q("好物顶流"));
        QTest::mouseClick(harness.find<QPushButton>("按钮检测"), Qt::LeftButton);
        QVERIFY(titleBox(harness)->extraSelections().isEmpty());

        selectTitle(harness, 2, 4);
        QVERIFY(openTitleMenu(harness));
        action(harness, "菜单加入通用")->trigger();

        const auto selections = titleBox(harness)->extraSelections();
        QCOMPARE(selections.size(), 1);
        QCOMPARE(selections[0].cursor.selectionStart(), 2);
        QCOMPARE(selections[0].cursor.selectionEnd(), 4);
        QCOMPARE(ownFile(harness), std::string("<通用>|顶流|<\r\n"));
        QCOMPARE(harness.find<QLabel>("标签运行状态")->text(), Q("已将“顶流”加入通用违规词"));
    }

    // The file is seeded as GBK before start so the dialog lists it. trigger() on a modal dialog
    // does not return until it closes, so the checks run from a zero timer inside its event loop.
    // The scope guard rejects the dialog even when a QVERIFY returns early; otherwise trigger()
    // would never return. ran shows the lambda really ran.
    void dialog_listsAddsRemoves_refusalShownInIt_escCloses() {
        test::AppHarness harness;
        WriteWholeFile(harness.dir.path() / OwnWordsFileName(), test::gbk("<通用>|顶流|<\r\n<例外词>|最近|<\r\n"));
        harness.start();
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = harness.window()->findChild<QDialog*>(Q("对话框自定义词库"));
            QVERIFY(dialog);
            const auto closeAnyway = qScopeGuard([dialog] { dialog->reject(); });
            ran = true;
            QVERIFY(dialog->isModal());
            QCOMPARE(dialog->windowTitle(), Q("自定义词库"));
            QCOMPARE(harness.window()->ownWordsDialog(), dialog);
            auto* list = dialog->findChild<QListWidget*>(Q("列表自定义词"));
            auto* edit = dialog->findChild<QLineEdit*>(Q("编辑框自定义词"));
            auto* kind = dialog->findChild<QComboBox*>(Q("组合框自定义词类别"));
            auto* add = dialog->findChild<QPushButton*>(Q("按钮添加自定义词"));
            auto* remove = dialog->findChild<QPushButton*>(Q("按钮删除自定义词"));
            auto* status = dialog->findChild<QLabel*>(Q("标签自定义词库状态"));
            QVERIFY(list && edit && kind && add && remove && status);
            QCOMPARE(add->text(), Q("添加"));
            QCOMPARE(remove->text(), Q("删除"));
            QCOMPARE(dialog->findChild<QPushButton*>(Q("按钮关闭自定义词库"))->text(), Q("关闭"));
            QVERIFY(dialog->findChild<QLabel*>(Q("标签自定义词库文件"))->text().startsWith(Q("保存在：")));
            // Seven word categories in the menu's order, then 例外词, so index 5 is 化妆品.
            QCOMPARE(kind->count(), 8);
            QCOMPARE(kind->itemText(7), Q("例外词"));
            QCOMPARE(listed(list), (QStringList{Q("通用：顶流"), Q("例外词：最近")}));
            QVERIFY(!remove->isEnabled());

            edit->setText(Q("美白"));
            kind->setCurrentIndex(5);
            QTest::mouseClick(add, Qt::LeftButton);
            // The list is kept in category order, not insertion order: 化妆品 lands between 通用 and
            // 例外词.
            QCOMPARE(listed(list), (QStringList{Q("通用：顶流"), Q("化妆品：美白"), Q("例外词：最近")}));
            QVERIFY(edit->text().isEmpty());
            QCOMPARE(status->text(), Q("已将“美白”加入化妆品违规词"));

            edit->setText(Q("a|b"));
            // Return in the edit adds just as the button does; a word holding "|" is refused and
            // the list keeps three rows.
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(list->count(), 3);
            QCOMPARE(edit->text(), Q("a|b")); // kept, to be mended
            QCOMPARE(status->text(), Q("“a|b”含有“|”或“<”，词库文件无法保存，不能加入"));

            // Selecting a row enables 删除; after removal no row is selected, so it is disabled
            // again.
            list->setCurrentRow(0);
            QVERIFY(remove->isEnabled());
            QTest::mouseClick(remove, Qt::LeftButton);
            QCOMPARE(listed(list), (QStringList{Q("化妆品：美白"), Q("例外词：最近")}));
            QVERIFY(!remove->isEnabled());

            // Escape closes the dialog, which lets trigger() return.
            QTest::keyClick(list, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        });
        QVERIFY(openTitleMenu(harness));
        action(harness, "菜单自定义词库")->trigger();
        QVERIFY(ran);
        // After closing, the main window no longer holds the dialog, and the file keeps only the
        // remaining words.
        QVERIFY(!harness.window()->ownWordsDialog());
        QCOMPARE(ownFile(harness), std::string("<化妆品>|美白|<\r\n<例外词>|最近|<\r\n"));
    }
};

QTEST_MAIN(OwnWordsTest)
#include "OwnWordsTest.moc"
