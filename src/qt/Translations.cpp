/*
 * Loads Qt's qtbase translation for Simplified Chinese from Qt's installed translations folder and
 * installs it for the whole application until the object is destroyed.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace qingtan {

ChineseTranslations::ChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    // The translator is installed only after a successful load, and m_loaded records both steps,
    // so the destructor removes only what was installed.
    m_loaded = m_qtbase.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
               QCoreApplication::installTranslator(&m_qtbase);
}

ChineseTranslations::~ChineseTranslations() {
    if (m_loaded) {
        QCoreApplication::removeTranslator(&m_qtbase);
    }
}

} // namespace qingtan
