#pragma once
#include <QString>
#include <QStringList>

#include "platform/cadhost/Collection.h"
#include "platform/cadhost/CustomProperty.h"

namespace cadhost {

class ModelDoc;
class Component;

// A configuration of a part or an assembly, with its own custom properties.
class Configuration {
public:
    Configuration(ModelDoc* doc, QString name) : m_doc(doc), m_name(std::move(name)), m_properties(doc, this) {}
    const QString& Name() const { return m_name; }
    CustomPropertyManager& CustomProperties() { return m_properties; }
    const CustomPropertyManager& CustomProperties() const { return m_properties; }
    // The model's root component as seen in this configuration.
    Component* GetRootComponent(bool resolve) const;

private:
    ModelDoc* m_doc;
    QString m_name;
    CustomPropertyManager m_properties;
};

// The configurations of a document in order and the one shown. Drawings
// have none.
class ConfigurationManager {
public:
    explicit ConfigurationManager(ModelDoc* doc) : m_doc(doc) {}

    Configuration* Add(const QString& name);
    Configuration* GetActiveConfiguration() const;
    QStringList GetConfigurationNames() const;
    Configuration* GetConfigurationByName(const QString& name) const;
    // Shows the named configuration; false when there is none of that name.
    bool ShowConfiguration(const QString& name);

    const Collection<Configuration>& Items() const { return m_items; }
    Collection<Configuration>& Items() { return m_items; }

private:
    ModelDoc* m_doc;
    Collection<Configuration> m_items;
    Configuration* m_active = nullptr;
};

} // namespace cadhost
