// qingtan.exe: wires the files' directory, the shell and the updater into the main window and runs it.
#include "AppState.h"
#include "FileHelpers.h"
#include "FilesDirectory.h"
#include "GbkCodec.h"
#include "LibraryFiles.h"
#include "LibraryUpdater.h"
#include "MainWindow.h"
#include "OwnWordsDialog.h"
#include "ReportWindow.h"
#include "SettingsFile.h"
#include "ShellOpener.h"
#include "SplashWindow.h"
#include "StartFailureBox.h"
#include "UserFolders.h"
#include "VersionAnswer.h"
#include "WindowTexts.h"

#include <windows.h>

#include <commctrl.h>
#include <filesystem>
#include <functional>
#include <ole2.h>
#include <optional>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    if (qingtan::AsksForVersion(commandLine)) {
        qingtan::AnswerVersion();
        return 0;
    }
    if (!qingtan::GbkCodec::available()) {
        // Every text of the program passes through the converter: without it nothing it showed could be trusted.
        qingtan::ShowStartFailure(qingtan::CodecMissingText());
        return 1;
    }
    // Beside the program while it may write there, else in the user's roaming data folder: decided here, once.
    const qingtan::FilesDirectory files =
        qingtan::FindFilesDirectory(qingtan::ExecutableDirectory(), qingtan::RoamingProgramFolder());
    if (!files) {
        qingtan::ShowStartFailure(qingtan::DataFolderFailedText(files.path, files.failedPath));
        return 1;
    }

    OleInitialize(nullptr); // the title box's drag and drop
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    LoadLibraryW(L"Msftedit.dll"); // the RichEdit class of the title and report boxes
    qingtan::MainWindow::registerClass();
    qingtan::ReportWindow::registerClass();
    qingtan::OwnWordsDialog::registerClass();

    qingtan::AppState state;
    const qingtan::SettingsFile settings(files.path);
    // With the local library there is no server to wait for, and a splash would only delay the window.
    std::optional<qingtan::SplashWindow> splash;
    if (settings.read() != qingtan::LocalSourceValue()) {
        splash.emplace();
    }
    int exitCode = 0;
    {
        const std::filesystem::path directory = files.path;
        qingtan::MainWindow window({directory, state, settings, qingtan::OpenWithShell});
        window.start([directory](const qingtan::AnsiText& librarySource, const qingtan::ShowStatusFn& showStatus,
                                 const std::function<void()>& processEvents) {
            return qingtan::LibraryUpdater({directory, qingtan::DefaultServerConfig(), showStatus, processEvents},
                                           librarySource);
        });
        splash.reset();
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!window.translateKeyboard(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        exitCode = static_cast<int>(message.wParam);
    }
    OleUninitialize();
    return exitCode;
}
