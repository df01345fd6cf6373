#include "platform/cadhost/Component.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

QString Component::GetPathName() const
{
    if (Failing("Component.GetPathName"))
        return {};
    return m_path;
}

QString Component::ReferencedConfiguration() const
{
    if (Failing("Component.ReferencedConfiguration"))
        return {};
    return m_configuration;
}

Component* Component::AddChild(const QString& name, const QString& path, const QString& configuration)
{
    return m_children.Add(std::make_unique<Component>(this, name, path, configuration));
}

Component* Component::FindDescendant(const QString& name) const
{
    for (Component* child : m_children) {
        if (child->Name().compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (Component* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

} // namespace cadhost
