// Renders both windows with sample titles into PNG files for the README, with the exceptions file beside the library
// file when there is one:
//   qingtan-screenshots LIBRARY_FILE OUTPUT_DIR
#include "Application.h"
#include "FileHelpers.h"
#include "LibraryFiles.h"
#include "MainWindow.h"
#include "QtText.h"
#include "ReportWindow.h"
#include "TempDir.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: qingtan-screenshots LIBRARY_FILE OUTPUT_DIR\n";
        return 2;
    }
    const qingtan::test::TempDir dir;
    const std::filesystem::path library(argv[1]);
    qingtan::WriteWholeFile(dir / qingtan::kLibraryFileName, qingtan::ReadWholeFile(library));
    const std::filesystem::path exceptions = library.parent_path() / qingtan::kExceptionsFileName;
    if (qingtan::IsRegularFile(exceptions)) {
        qingtan::WriteWholeFile(dir / qingtan::kExceptionsFileName, qingtan::ReadWholeFile(exceptions));
    }

    qingtan::ApplicationSetup setup;
    setup.directory = dir.path();
    qingtan::Application application(std::move(setup));
    qingtan::MainWindow& window = application.start();

    auto find = [&window](const qingtan::names::Control& control) {
        return window.findChild<QWidget*>(qingtan::names::Q(control));
    };
    const auto check = [&](const char* title) {
        qobject_cast<QPlainTextEdit*>(find(qingtan::names::kTitleBox))->setPlainText(QString::fromUtf8(title));
        qobject_cast<QPushButton*>(find(qingtan::names::kCheckButton))->click();
        QApplication::processEvents();
    };
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Words as the library writes them, then the same kind of words written otherwise: traditional characters and
    // a sign between the characters.
    check("全网第一的祛斑神器，限时秒杀");
    bool saved = window.grab().save(out.filePath(QStringLiteral("main-window.png"))) &&
                 window.reportWindow()->grab().save(out.filePath(QStringLiteral("report-window.png")));
    check("頂級奢華面霜，最-好用的秒-杀");
    // Scrolled to the details below the report: the places, the variants and why.
    QScrollBar* scroll = window.reportWindow()
                             ->findChild<QPlainTextEdit*>(qingtan::names::Q(qingtan::names::kReportBox))
                             ->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    QApplication::processEvents();
    saved = saved && window.reportWindow()->grab().save(out.filePath(QStringLiteral("report-window-variants.png")));
    qobject_cast<QTabWidget*>(find(qingtan::names::kTabs))->setCurrentIndex(1);
    QApplication::processEvents();
    saved = saved && window.grab().save(out.filePath(QStringLiteral("hot-list-tab.png")));
    return saved ? 0 : 1;
}
