/*
 * Loads Qt's Russian base catalogue and installs it in the application.
 */
#include "app/widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Commun {

bool InstallQtTranslations(const QString& sFolder)
{
    // Static because installTranslator does not take ownership, so the translator must outlive
    // this call.
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    const QString sFrom = sFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : sFolder;
    if (!translator.load(QStringLiteral("qtbase_ru"), sFrom))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace Commun
