/*
 * Keeps a body's own material for each configuration, while the part resolves configurations and
 * checks an assignment before the body stores it.
 */
#include "platform/cadhost/Body.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/PartDoc.h"

namespace cadhost {

QString Body::GetName() const
{
    if (Failing("Body.GetName"))
        return {};
    return m_name;
}

int Body::GetType() const
{
    if (Failing("Body.GetType"))
        return BodyAll;
    return m_type;
}

int Body::SetMaterialPropertyName2(const QString& configuration, const QString& database, const QString& material)
{
    // -1 lies outside MaterialResult, so a failed call differs from a refused assignment.
    if (Failing("Body.SetMaterialPropertyName2"))
        return -1;
    Material found;
    Configuration* target = nullptr;
    const int result = m_part->MaterialAssignment(configuration, database, material, found, target);
    if (result == MaterialDone) {
        // The key is the name of the configuration the part resolved, not the argument, because
        // the getter looks up by the resolved name too.
        m_materials.insert(target->Name(), found);
        m_part->MarkModified();
    }
    return result;
}

QString Body::GetMaterialPropertyName2(const QString& configuration, QString& database) const
{
    // Cleared first, so that no early return leaves the caller an old database name.
    database.clear();
    if (Failing("Body.GetMaterialPropertyName2"))
        return {};
    const Configuration* found = m_part->ConfigurationOrActive(configuration);
    if (!found || !m_materials.contains(found->Name()))
        return {};
    const Material material = m_materials.value(found->Name());
    database = material.database;
    return material.name;
}

} // namespace cadhost
