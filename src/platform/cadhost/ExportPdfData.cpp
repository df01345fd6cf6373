#include "platform/cadhost/ExportPdfData.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace cadhost {

void ViewDocument(const QString& path)
{
    const QString log = qEnvironmentVariable("TOVRIN_VIEW_LOG");
    if (log.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    QFile file(log);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(path.toUtf8() + '\n');
}

} // namespace cadhost
