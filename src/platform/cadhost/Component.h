#pragma once
#include <QString>

#include "platform/cadhost/CadObject.h"
#include "platform/cadhost/Collection.h"

namespace cadhost {

// A component of an assembly's tree: the model file it places, the
// configuration it shows and its own children. The root component stands
// for the document itself.
class Component : public CadObject {
public:
    Component(Component* parent, QString name, QString path = {}, QString configuration = {})
        : m_parent(parent), m_name(std::move(name)), m_path(std::move(path)),
          m_configuration(std::move(configuration)) {}

    int SelectionType() const override { return SelComponents; }

    const QString& Name() const { return m_name; }
    Component* GetParent() const { return m_parent; }
    QString GetPathName() const;
    QString ReferencedConfiguration() const;
    const Collection<Component>& Children() const { return m_children; }
    Component* AddChild(const QString& name, const QString& path, const QString& configuration);
    bool RemoveChild(Component* child) { return m_children.Remove(child); }
    // Depth-first through the tree below, in order.
    Component* FindDescendant(const QString& name) const;

private:
    Component* m_parent;
    QString m_name;
    QString m_path;
    QString m_configuration;
    Collection<Component> m_children;
};

} // namespace cadhost
