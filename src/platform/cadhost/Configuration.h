#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/cadhost/Collection.h"
#include "platform/cadhost/Component.h"
#include "platform/cadhost/CustomProperty.h"

namespace cadhost {

class ModelDoc;

// How a configuration's components show in the bill of materials of an
// assembly that uses it.
enum BomChildDisplay : int { BomChildrenShown = 1, BomChildrenHidden = 2, BomChildrenPromoted = 3 };
// Where a configuration's part number in a bill of materials comes from.
enum BomPartNumberSource : int {
    PartNumberDocumentTitle = 1,
    PartNumberConfigurationName = 2,
    PartNumberParentConfiguration = 4,
    PartNumberUserText = 8,
};

// The material of a part configuration; density in kg/m³.
struct Material {
    QString name;
    QString database;
    double density = 1000; // without a material
};

// A configuration of a part or an assembly: its own custom properties, how
// a bill of materials shows it, and for a part its volume and material.
class Configuration {
public:
    Configuration(ModelDoc* doc, QString name) : m_doc(doc), m_name(std::move(name)), m_properties(doc, this) {}
    const QString& Name() const { return m_name; }
    CustomPropertyManager& CustomProperties() { return m_properties; }
    const CustomPropertyManager& CustomProperties() const { return m_properties; }
    // The model's root component as seen in this configuration.
    ComponentPtr GetRootComponent(bool resolve) const;

    // A BomChildDisplay.
    int GetChildComponentDisplayInBom() const;
    bool SetChildComponentDisplayInBom(int display);
    // A BomPartNumberSource; the user text while it is switched on.
    int GetBomPartNumberSource() const;
    // 8 switches the user text on, the others switch it off.
    bool SetBomPartNumberSource(int source);
    // The configuration a part number of source 4 comes from; nullptr for none.
    Configuration* GetParent() const;
    QString GetUserBomText() const;
    bool SetUserBomText(const QString& text);
    bool GetUseUserBomText() const;
    bool SetUseUserBomText(bool use);

    // --- the stand-in's own: what the part's mass is worked out from
    double Volume() const { return m_volume; }
    void SetVolume(double volume);
    const cadhost::Material& GetMaterial() const { return m_material; }
    void SetMaterial(const cadhost::Material& material);
    // As stored, whatever the switch of the user text.
    int StoredPartNumberSource() const { return m_partNumberSource; }
    const QString& ParentName() const;
    // Names the parent; a name the document lacks gives none.
    void SetParent(const QString& name);

private:
    // Few configurations name a parent or a user text: theirs are made when
    // first given.
    struct BomTexts {
        QString parent;
        QString userBomText;
    };
    void Changed();
    BomTexts& Texts();

    ModelDoc* m_doc;
    QString m_name;
    CustomPropertyManager m_properties;
    int m_childDisplay = BomChildrenShown;
    int m_partNumberSource = PartNumberDocumentTitle;
    std::unique_ptr<BomTexts> m_texts;
    bool m_useUserBomText = false;
    double m_volume = 0;
    cadhost::Material m_material;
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
    // The one shown, for the model's own work.
    Configuration* Active() const { return m_active; }

private:
    ModelDoc* m_doc;
    Collection<Configuration> m_items;
    Configuration* m_active = nullptr;
};

} // namespace cadhost
