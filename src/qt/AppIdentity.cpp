/*
 * Gives the Qt application its name and desktop-file id, finds its per-user data folder, and spots
 * a --version argument.
 */
#include "AppIdentity.h"

#include "FilesDirectory.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>
#include <string_view>

namespace qingtan {

void NameApplication() {
    QCoreApplication::setApplicationName(
        QString::fromUtf8(kProgramFolderName.data(), static_cast<qsizetype>(kProgramFolderName.size())));
    QGuiApplication::setDesktopFileName(QStringLiteral(QINGTAN_APP_ID));
}

std::filesystem::path AppDataFolder() {
    // AppDataLocation is built from the application name, so NameApplication must run first. The
    // path is built from UTF-16 so that non-ASCII folder names keep their characters.
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdU16String());
}

bool AsksForVersion(int argc, const char* const* argv) {
    // Skips argv[0], the program name; std::min covers argc 0, where the range is empty.
    return std::any_of(argv + std::min(argc, 1), argv + argc,
                       [](const char* argument) { return std::string_view(argument) == "--version"; });
}

} // namespace qingtan
