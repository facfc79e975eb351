#pragma once

#include "AppState.h"
#include "ConfirmationBox.h"
#include "MainWindowLogic.h"
#include "SettingsFile.h"
#include "ShellOpener.h"
#include "Translations.h"

#include <QPointer>

#include <filesystem>

namespace qingtan {

class MainWindow;

// The seams between the program and its surroundings; main fills them with the real ones, tests with their own.
struct ApplicationSetup {
    std::filesystem::path directory; // the executable's directory: library, version and settings files
    LibraryUpdaterFn updateLibrary;
    ShellOpenerFn openFile = OpenWithDesktop;
};

// The one object made in main: owns the program's state and services and brings the main window up and down.
class Application {
public:
    explicit Application(ApplicationSetup setup);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the main window, runs the window logic's start-up steps while it is still hidden (程序已启动, the
    // library source, the update with that source, the library and its state), then shows it.
    MainWindow& start();

    // start(), then the event loop until the main window has been closed; returns the loop's exit code.
    int run();

    // The main window, or null once it has been closed.
    MainWindow* mainWindow() const;
    const AppState& state() const { return m_state; }
    ConfirmationBox& confirmation() { return m_confirmation; }

private:
    ChineseTranslations m_translations; // first, so every window is made with Chinese standard texts
    ApplicationSetup m_setup;
    AppState m_state;
    SettingsFile m_settings;
    ConfirmationBox m_confirmation;
    QPointer<MainWindow> m_window;
};

} // namespace qingtan
