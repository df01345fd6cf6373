/*
 * Filters a list of components by suppression state and BOM exclusion, keeping the order of those
 * that remain.
 */
#include "platform/cadhost/ExportedComponents.h"

namespace cadhost {

QList<ComponentPtr> ExportedComponents(const QList<ComponentPtr>& components)
{
    QList<ComponentPtr> shown;
    for (const ComponentPtr& component : components)
        if (component->GetSuppression() != StateSuppressed && !component->ExcludeFromBom())
            shown.append(component);
    return shown;
}

} // namespace cadhost
