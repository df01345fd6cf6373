#pragma once
#include <QList>

#include "platform/cadhost/CadEvent.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

// An assembly: the components its file places, each with its model. The
// components of a sub-assembly are those of its own file.
class AssemblyDoc : public ModelDoc {
public:
    explicit AssemblyDoc(const QString& title) : ModelDoc(DocAssembly, title) { CreateRootComponent(); }
    ~AssemblyDoc() override;

    // A new top-level component at the end; its model is loaded when it is
    // resolved and the document belongs to an application.
    ComponentPtr AddComponent(const QString& name, const QString& path, const QString& configuration);
    // A top-level component of this document; it raises from now on.
    bool RemoveComponent(const Component* component);
    const Collection<Component, ComponentPtr>& Components() const { return m_components; }

    // The top-level components, or every component at every depth.
    QList<ComponentPtr> GetComponents(bool topLevelOnly) const;
    int GetComponentCount(bool topLevelOnly) const;
    int GetLightWeightComponentCount() const;
    // True when every lightweight component, at every depth, was resolved.
    bool ResolveAllLightWeightComponents();
    // By the name as shown ("Узел-1/Болт-1"), ignoring letter case.
    ComponentPtr FindComponent(const QString& name) const;

    // Raised after a selection changes.
    CadEvent<> NewSelectionNotify;

    QList<ComponentPtr> TopLevelComponents() const override;
    void LoadComponentModels() override;
    void ConfigurationShown() override;
    // Gives the component the name base, "-" and an instance number.
    bool RenameComponent(Placement& placement, const QString& base);

protected:
    CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord) override;
    bool DeleteObject(CadObject* object) override;
    void RaiseUserSelection() override { NewSelectionNotify.Raise(); }
    void OnClosed() override;

private:
    // Every component at every depth, depth first; stops when visit answers false.
    void Walk(const std::function<bool(const ComponentPtr&)>& visit) const;

    Collection<Component, ComponentPtr> m_components;
};

} // namespace cadhost
