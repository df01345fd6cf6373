#include "platform/cadhost/PartDoc.h"

#include <QFileInfo>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DxfFile.h"
#include "platform/cadhost/FileBytes.h"

namespace cadhost {

void PartDoc::SetFlatPatternSize(double width, double height)
{
    m_flatWidth = width > 0 && height > 0 ? width : 0;
    m_flatHeight = width > 0 && height > 0 ? height : 0;
}

bool PartDoc::ExportFlatPattern(const QString& path)
{
    if (Failing("PartDoc.ExportFlatPattern") || m_flatWidth <= 0)
        return false;
    if (QFileInfo(path).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) != 0)
        return false;
    const QRectF outline(0, 0, m_flatWidth * 1000, m_flatHeight * 1000);
    return WriteFileAtomically(path, DxfOf(RectangleLines(outline), {}), nullptr);
}

CadObject* PartDoc::FindSelectable(const QString& name, const QString& container, const QString& typeWord)
{
    if (typeWord == QLatin1String("BODYFEATURE"))
        return Features().Items().Find(name, Qt::CaseInsensitive);
    return ModelDoc::FindSelectable(name, container, typeWord);
}

QString PartDoc::GetMaterialPropertyName(const QString& configuration, QString& database) const
{
    database.clear();
    if (Failing("PartDoc.GetMaterialPropertyName"))
        return {};
    const Configuration* found = configuration.isEmpty()
        ? Configurations().Active()
        : Configurations().Items().Find(configuration, Qt::CaseInsensitive);
    if (!found)
        return {};
    database = found->GetMaterial().database;
    return found->GetMaterial().name;
}

} // namespace cadhost
