#include "platform/cadhost/DocTypes.h"

#include <QStringView>

namespace cadhost {

int DocTypeOfFile(const QString& path)
{
    // The text after the last dot of the file's name, as QFileInfo::suffix
    // gives it; read off the text, since models are looked up by the thousand.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot < path.lastIndexOf(u'/'))
        return DocNone;
    const QStringView suffix = QStringView(path).sliced(dot + 1);
    if (suffix.compare(QLatin1String("SLDPRT"), Qt::CaseInsensitive) == 0)
        return DocPart;
    if (suffix.compare(QLatin1String("SLDASM"), Qt::CaseInsensitive) == 0)
        return DocAssembly;
    if (suffix.compare(QLatin1String("SLDDRW"), Qt::CaseInsensitive) == 0)
        return DocDrawing;
    return DocNone;
}

} // namespace cadhost
