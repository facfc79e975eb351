/*
 * Opens a file through the desktop by turning its UTF-16 path into a local-file URL.
 */
#include "ShellOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace qingtan {

bool OpenWithDesktop(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(file.u16string())));
}

} // namespace qingtan
