#include "AppHarness.h"
#include "AppIdentity.h"
#include "FilesDirectory.h"

#include <QPushButton>
#include <QTest>

using namespace qingtan;
using test::Q;

namespace {

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace

// The desktop program's data folder is the toolkit's, the same one the tools compute without it, and an installed
// program's window works on the library seeded there.
class FilesLocationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { NameApplication(); }

    void init() {
        m_home = qgetenv("HOME");
        m_xdgDataHome = qgetenv("XDG_DATA_HOME");
        m_xdgSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    }

    void cleanup() {
        qputenv("HOME", m_home);
        if (m_xdgSet) {
            qputenv("XDG_DATA_HOME", m_xdgDataHome);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }

    void appDataFolder_isTheToolsUserDataFolder_data() {
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<QString>("xdgDataHome"); // relative to the temporary directory
        QTest::addColumn<QString>("expected");    // the same
        QTest::newRow("XDG_DATA_HOME unset") << false << QString() << Q("home/.local/share/qingtan");
        QTest::newRow("XDG_DATA_HOME empty") << true << QString() << Q("home/.local/share/qingtan");
        QTest::newRow("XDG_DATA_HOME set") << true << Q("数据") << Q("数据/qingtan");
    }

    void appDataFolder_isTheToolsUserDataFolder() {
        QFETCH(bool, xdgSet);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, expected);
        test::TempDir root;
        const QString base = fromPath(root.path()) + QLatin1Char('/');
        qputenv("HOME", (base + Q("home")).toUtf8());
        if (!xdgSet) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", xdgDataHome.isEmpty() ? QByteArray() : (base + xdgDataHome).toUtf8());
        }
        QCOMPARE(fromPath(AppDataFolder()), base + expected);
        QCOMPARE(fromPath(UserDataFolder()), base + expected);
    }

    // Installed (bin/ beside share/qingtan/): the files go to the data folder, seeded with the default library, and
    // 词库编辑 opens the library there, the one the window checks with.
    void installedProgram_usesTheSeededLibraryInTheDataFolder() {
        test::TempDir root;
        std::filesystem::create_directories(root / "usr" / "bin");
        std::filesystem::create_directories(root / "usr" / "share" / "qingtan");
        WriteWholeFile(root / "usr" / "share" / "qingtan" / "douyin_ck.txt", test::gbk(test::kTestLibrary));
        qputenv("XDG_DATA_HOME", fromPath(root / "data").toUtf8());

        const FilesDirectory files = FindFilesDirectory(root / "usr" / "bin", AppDataFolder());
        QVERIFY(files);
        QCOMPARE(fromPath(files.path), fromPath(root / "data" / "qingtan"));

        test::AppHarness harness;
        harness.directory = files.path;
        harness.writeLibrary("<通用>|别的|<\r\n"); // the harness's own folder, which must not be used
        harness.start();
        QCOMPARE(harness.app->state().library()[Category::General].size(), std::size_t{2}); // 最|第一
        QTest::mouseClick(harness.find<QPushButton>("按钮词库编辑"), Qt::LeftButton);
        QCOMPARE(harness.openedFiles.size(), std::size_t{1});
        QCOMPARE(fromPath(harness.openedFiles[0]), fromPath(root / "data" / "qingtan" / "douyin_ck.txt"));
        harness.window()->close();
        QVERIFY(std::filesystem::exists(root / "data" / "qingtan" / u8"配置.ini"));
    }

private:
    QByteArray m_home;
    QByteArray m_xdgDataHome;
    bool m_xdgSet = false;
};

QTEST_MAIN(FilesLocationTest)
#include "FilesLocationTest.moc"
