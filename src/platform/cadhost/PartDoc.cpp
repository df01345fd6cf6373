#include "platform/cadhost/PartDoc.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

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
