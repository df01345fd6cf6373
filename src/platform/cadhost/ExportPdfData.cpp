/*
 * Passes a document's path to the desktop opener, or appends it to a log file that an environment
 * variable names.
 */
#include "platform/cadhost/ExportPdfData.h"

#include <QFile>

#include "app/DesktopOpener.h"

namespace cadhost {

bool ViewDocument(const QString& path)
{
    const QString log = qEnvironmentVariable("TOVRIN_VIEW_LOG");
    if (log.isEmpty())
        return Commun::OpenWithDesktop(path);
    QFile file(log);
    return file.open(QIODevice::Append | QIODevice::Text) && file.write(path.toUtf8() + '\n') > 0;
}

} // namespace cadhost
