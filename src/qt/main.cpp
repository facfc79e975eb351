// The desktop program: wires the real updater, shell and directory into the application object and runs it.
#include "AppIdentity.h"
#include "Application.h"
#include "FileHelpers.h"
#include "FilesDirectory.h"
#include "GbkCodec.h"
#include "LibraryUpdater.h"
#include "ProgramVersion.h"
#include "QtText.h"
#include "StartFailure.h"
#include "WindowTexts.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    if (qingtan::AsksForVersion(argc, argv)) {
        std::cout << qingtan::VersionLine("qingtan");
        return 0;
    }
    qingtan::NameApplication();
    QApplication qt(argc, argv);
    if (!qingtan::GbkCodec::available()) {
        // Every text of the program passes through the converter: without it nothing it showed could be trusted.
        qingtan::ShowStartFailure(qingtan::FromWide(qingtan::CodecMissingText()));
        return 1;
    }
    // Beside the program, or in the user's data folder when installed: decided here, once.
    const qingtan::FilesDirectory files =
        qingtan::FindFilesDirectory(qingtan::ExecutableDirectory(), qingtan::AppDataFolder());
    if (!files) {
        qingtan::ShowStartFailure(qingtan::FromWide(qingtan::DataFolderFailedText(files.path, files.failedPath)));
        return 1;
    }
    const std::filesystem::path directory = files.path;

    qingtan::ApplicationSetup setup;
    setup.directory = directory;
    setup.updateLibrary = [directory](const qingtan::AnsiText& librarySource, const qingtan::ShowStatusFn& showStatus,
                                      const std::function<void()>& processEvents) {
        return qingtan::LibraryUpdater({directory, qingtan::DefaultServerConfig(), showStatus, processEvents},
                                       librarySource);
    };
    qingtan::Application application(std::move(setup));
    return application.run();
}
