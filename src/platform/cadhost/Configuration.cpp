#include "platform/cadhost/Configuration.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

ComponentPtr Configuration::GetRootComponent(bool) const
{
    if (Failing("Configuration.GetRootComponent"))
        return nullptr;
    return m_doc ? m_doc->RootComponent() : nullptr;
}

int Configuration::GetChildComponentDisplayInBom() const
{
    if (Failing("Configuration.GetChildComponentDisplayInBom"))
        return 0;
    return m_childDisplay;
}

bool Configuration::SetChildComponentDisplayInBom(int display)
{
    if (Failing("Configuration.SetChildComponentDisplayInBom") || display < BomChildrenShown
        || display > BomChildrenPromoted)
        return false;
    m_childDisplay = display;
    Changed();
    return true;
}

int Configuration::GetBomPartNumberSource() const
{
    if (Failing("Configuration.GetBomPartNumberSource"))
        return 0;
    return m_useUserBomText ? static_cast<int>(PartNumberUserText) : m_partNumberSource;
}

bool Configuration::SetBomPartNumberSource(int source)
{
    if (Failing("Configuration.SetBomPartNumberSource"))
        return false;
    switch (source) {
    case PartNumberUserText:
        m_useUserBomText = true;
        Changed();
        return true;
    case PartNumberDocumentTitle:
    case PartNumberConfigurationName:
    case PartNumberParentConfiguration:
        m_partNumberSource = source;
        m_useUserBomText = false;
        Changed();
        return true;
    default: return false;
    }
}

Configuration* Configuration::GetParent() const
{
    if (Failing("Configuration.GetParent") || !m_doc || ParentName().isEmpty())
        return nullptr;
    return m_doc->Configurations().Items().Find(ParentName(), Qt::CaseInsensitive);
}

QString Configuration::GetUserBomText() const
{
    if (Failing("Configuration.GetUserBomText"))
        return {};
    return m_texts ? m_texts->userBomText : QString();
}

bool Configuration::SetUserBomText(const QString& text)
{
    if (Failing("Configuration.SetUserBomText"))
        return false;
    if (m_texts || !text.isEmpty())
        Texts().userBomText = text;
    Changed();
    return true;
}

bool Configuration::GetUseUserBomText() const
{
    if (Failing("Configuration.GetUseUserBomText"))
        return false;
    return m_useUserBomText;
}

bool Configuration::SetUseUserBomText(bool use)
{
    if (Failing("Configuration.SetUseUserBomText"))
        return false;
    m_useUserBomText = use;
    Changed();
    return true;
}

void Configuration::SetVolume(double volume)
{
    m_volume = volume;
    Changed();
}

void Configuration::SetMaterial(const cadhost::Material& material)
{
    // Materials repeat from part to part: their texts are shared.
    m_material = material;
    m_material.name = SharedName(material.name);
    m_material.database = SharedName(material.database);
    Changed();
}

void Configuration::SetParent(const QString& name)
{
    if (m_texts || !name.isEmpty())
        Texts().parent = name;
    Changed();
}

const QString& Configuration::ParentName() const
{
    static const QString none;
    return m_texts ? m_texts->parent : none;
}

Configuration::BomTexts& Configuration::Texts()
{
    if (!m_texts)
        m_texts = std::make_unique<BomTexts>();
    return *m_texts;
}

void Configuration::Changed()
{
    if (m_doc)
        m_doc->NoteChange();
}

Configuration* ConfigurationManager::Add(const QString& name)
{
    if (!m_items.NameFree(name))
        return nullptr;
    Configuration* configuration = m_items.Add(std::make_unique<Configuration>(m_doc, SharedName(name)));
    if (!m_active)
        m_active = configuration;
    if (m_doc)
        m_doc->NoteChange();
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
    // Showing the configuration shown already changes nothing its file holds.
    const bool shown = configuration != m_active;
    m_active = configuration;
    if (m_doc) {
        if (shown)
            m_doc->NoteChange();
        m_doc->ConfigurationShown();
    }
    return true;
}

} // namespace cadhost
