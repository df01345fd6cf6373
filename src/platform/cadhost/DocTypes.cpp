#include "platform/cadhost/DocTypes.h"

#include <QFileInfo>

namespace cadhost {

int DocTypeOfFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("SLDPRT"), Qt::CaseInsensitive) == 0)
        return DocPart;
    if (suffix.compare(QLatin1String("SLDASM"), Qt::CaseInsensitive) == 0)
        return DocAssembly;
    if (suffix.compare(QLatin1String("SLDDRW"), Qt::CaseInsensitive) == 0)
        return DocDrawing;
    return DocNone;
}

} // namespace cadhost
