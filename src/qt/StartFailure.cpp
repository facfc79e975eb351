#include "StartFailure.h"

#include "QtText.h"
#include "Translations.h"
#include "WindowTexts.h"

#include <QMessageBox>

namespace qingtan {

void ShowStartFailure(const QString& text) {
    // The application object, which installs Qt's Chinese texts for every window, does not exist yet.
    const ChineseTranslations translations;
    QMessageBox::critical(nullptr, FromWide(MainWindowTitle()), text);
}

} // namespace qingtan
