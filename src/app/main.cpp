// The desktop program: wires the real updater, shell and directory into the application object and runs it.
#include "AppIdentity.h"
#include "AppTexts.h"
#include "Application.h"
#include "FileHelpers.h"
#include "FilesDirectory.h"
#include "GbkCodec.h"
#include "LibraryUpdater.h"
#include "ProgramVersion.h"
#include "StartFailure.h"

#include <QApplication>

#include <iostream>

namespace {

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace

int main(int argc, char** argv) {
    if (qingtan::AsksForVersion(argc, argv)) {
        std::cout << qingtan::VersionLine("qingtan");
        return 0;
    }
    qingtan::NameApplication();
    QApplication qt(argc, argv);
    if (!qingtan::GbkCodec::available()) {
        // Every text of the program passes through the converter: without it nothing it showed could be trusted.
        qingtan::ShowStartFailure(qingtan::CodecMissingText());
        return 1;
    }
    // Beside the program, or in the user's data folder when installed: decided here, once.
    const qingtan::FilesDirectory files =
        qingtan::FindFilesDirectory(qingtan::ExecutableDirectory(), qingtan::AppDataFolder());
    if (!files) {
        qingtan::ShowStartFailure(qingtan::DataFolderFailedText(fromPath(files.path), fromPath(files.failedPath)));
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
