#include "app/ErrorReason.h"
#include "excel/clsQuorel.h"

#include <QFileInfo>

void clsQuorel::LogoAdd(const wb::WorksheetPtr& oFirstPage, const QString& sLogoPath, double l, double t, double w,
                        double h)
{
    if (sLogoPath.isEmpty())
        return;
    // The file named, not the first match of a pattern.
    if (!QFileInfo(sLogoPath).isFile()) {
        QuorelMsg(QStringLiteral("Файл логотипа не найден"));
        return;
    }
    try {
        if (!oFirstPage)
            RaiseNotSet();
        const double d = w * 0.01;
        const wb::Picture logo = oFirstPage->AddPicture(sLogoPath, l + d, t + d, w - 2 * d, h - 2 * d);
        oFirstPage->RenamePicture(logo.name, QStringLiteral("LOGO"));
    } catch (const std::exception& e) {
        // The frame around the box is complete either way.
        QuorelMsg(QStringLiteral("LogoAdd: ") + Commun::ErrorReason(e));
    }
}
