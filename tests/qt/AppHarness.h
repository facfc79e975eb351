#pragma once

#include "Application.h"
#include "MainWindow.h"
#include "QtText.h"
#include "TempDir.h"
#include "TestText.h"
#include "WindowTestLibrary.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qingtan::test {

// The program as main wires it, in a temporary directory, with a recording updater and shell opener.
class AppHarness {
public:
    AppHarness() { writeLibrary(kTestLibrary); }
    ~AppHarness() { app.reset(); }

    void writeLibrary(std::string_view utf8Text) const { dir.write("douyin_ck.txt", gbk(utf8Text)); }
    void writeSettings(std::string_view utf8Text) const { WriteWholeFile(settingsPath(), gbk(utf8Text)); }
    // 配置.ini in UTF-8, line ends as LF whatever the platform writes.
    std::string settingsUtf8() const {
        std::string text = utf8(ReadWholeFile(settingsPath()));
        std::erase(text, '\r');
        return text;
    }
    std::filesystem::path settingsPath() const { return dir.path() / u8"配置.ini"; }

    // start(), then makes the main window the active one, as a creator's click would; false when it did not become
    // active.
    bool startActive() {
        MainWindow& window = start();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Makes the application object and runs its start-up; the window is shown when it returns.
    MainWindow& start() {
        ApplicationSetup setup;
        setup.directory = directory;
        setup.updateLibrary = [this](const AnsiText& source, const ShowStatusFn& showStatus,
                                     const std::function<void()>& processEvents) {
            updaterSources.push_back(utf8(source));
            if (onUpdate) {
                onUpdate(showStatus, processEvents);
            }
            return updateResult;
        };
        setup.openFile = [this](const std::filesystem::path& file) {
            openedFiles.push_back(file);
            return openSucceeds;
        };
        app = std::make_unique<Application>(std::move(setup));
        return app->start();
    }

    MainWindow* window() const { return app ? app->mainWindow() : nullptr; }

    // The control of that name in the main window (or null), for QVERIFY.
    template <typename Widget>
    Widget* find(std::string_view name) const {
        return window() ? window()->findChild<Widget*>(names::Q(name)) : nullptr;
    }

    TempDir dir;
    std::filesystem::path directory = dir.path(); // the program's files' directory, as main hands it over
    std::unique_ptr<Application> app;
    std::vector<std::string> updaterSources; // the library source each update was given, UTF-8
    std::vector<std::filesystem::path> openedFiles;
    bool openSucceeds = true;                            // what the recording opener answers
    UpdateOutcome updateResult = UpdateOutcome::Updated; // what the recording updater reports
    std::function<void(const ShowStatusFn&, const std::function<void()>&)> onUpdate;
};

inline QString Q(std::string_view utf8Text) {
    return QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
}

} // namespace qingtan::test
