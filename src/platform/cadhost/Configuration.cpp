#include "platform/cadhost/Configuration.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

Component* Configuration::GetRootComponent(bool) const
{
    if (Failing("Configuration.GetRootComponent"))
        return nullptr;
    return m_doc ? m_doc->RootComponent() : nullptr;
}

Configuration* ConfigurationManager::Add(const QString& name)
{
    if (!m_items.NameFree(name))
        return nullptr;
    Configuration* configuration = m_items.Add(std::make_unique<Configuration>(m_doc, name));
    if (!m_active)
        m_active = configuration;
    return configuration;
}

Configuration* ConfigurationManager::GetActiveConfiguration() const
{
    if (Failing("ConfigurationManager.GetActiveConfiguration"))
        return nullptr;
    return m_active;
}

QStringList ConfigurationManager::GetConfigurationNames() const
{
    if (Failing("ConfigurationManager.GetConfigurationNames"))
        return {};
    return m_items.Names();
}

Configuration* ConfigurationManager::GetConfigurationByName(const QString& name) const
{
    if (Failing("ConfigurationManager.GetConfigurationByName"))
        return nullptr;
    return m_items.Find(name, Qt::CaseInsensitive);
}

bool ConfigurationManager::ShowConfiguration(const QString& name)
{
    if (Failing("ConfigurationManager.ShowConfiguration"))
        return false;
    Configuration* configuration = m_items.Find(name, Qt::CaseInsensitive);
    if (!configuration)
        return false;
    m_active = configuration;
    return true;
}

} // namespace cadhost
