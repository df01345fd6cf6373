/*
 * Searches the whole list for one wanted name before trying the next, so list order does not
 * override preference; the installed spelling is returned.
 */
#include "app/PdfPrinter.h"

namespace Commun {

QString PdfPrinter(const QStringList& installedPrinters)
{
    for (const QString& wanted : {QStringLiteral("Adobe PDF"), QStringLiteral("PDF Printer")}) {
        for (const QString& name : installedPrinters) {
            if (QString::compare(name, wanted, Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    return QString();
}

} // namespace Commun
