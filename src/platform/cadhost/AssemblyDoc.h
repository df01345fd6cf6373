#pragma once
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/cadhost/CadEvent.h"
#include "platform/cadhost/Collection.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/ModelDoc.h"

namespace cadhost {

// How many components the walks that make one object per occurrence go
// through before they give up with a CadError (GetComponents(false),
// ResolveAllLightWeightComponents); counting makes none and has no limit.
constexpr int kComponentWalkLimit = 1000000;
// Another limit (tests lower it); 0 or less: the default again.
void SetComponentWalkLimit(int limit);

// Answers of InsertNewVirtualPart.
enum VirtualPartStatus : int { VirtualPartFailed = 0, VirtualPartDone = 1, VirtualPartNoPlane = 6 };
// How ReorderComponents places the components: directly after a component,
// or into a folder after what it holds.
enum ReorderMode : int { ReorderAfter = 1, ReorderIntoFolder = 3 };

// An assembly: the components its file places, each with its model, in the
// order of their features in the tree. The components of a sub-assembly are
// those of its own file.
class AssemblyDoc : public ModelDoc {
public:
    explicit AssemblyDoc(const QString& title) : ModelDoc(DocAssembly, title) { CreateRootComponent(); }
    ~AssemblyDoc() override;

    // A new top-level component at the end; its model is loaded when it is
    // resolved and the document belongs to an application.
    ComponentPtr AddComponent(const QString& name, const QString& path, const QString& configuration);
    // A new top-level component at the end whose model is the part, kept in
    // this assembly: a virtual component. Its path is
    // "<temp folder>/VC~~/<title without extension>/<name without its instance number>.SLDPRT",
    // where no file is.
    ComponentPtr AddVirtualComponent(const QString& name, const ModelDocPtr& part);
    // Whether the path lies where virtual components' paths lie.
    static bool IsVirtualPath(const QString& path);
    // A top-level component of this document; it raises from now on.
    bool RemoveComponent(const Component* component);
    const Collection<Component, ComponentPtr>& Components() const { return m_components; }
    // The part of the virtual component with that path; nothing when none
    // of the components is.
    ModelDocPtr VirtualPartAt(const QString& path) const;
    // The paths of the virtual components.
    QStringList VirtualPaths() const;
    // Room for `count` more components and their features.
    void ReserveComponents(int count);
    // The components take the order of their features in the tree.
    void ComponentsFollowTree();

    // A new virtual part "Деталь<n>^<title without extension>" on the plane,
    // placed by the component of that name and "-1", which is edited in
    // place until EditAssembly. A VirtualPartStatus; no component without a
    // plane.
    int InsertNewVirtualPart(const RefPlane* plane, ComponentPtr& component);
    // Ends the editing of a component in place.
    void EditAssembly();
    // The component edited in place; nothing while none is.
    ComponentPtr EditedComponent() const { return m_edited.lock(); }
    // Moves top-level components of this assembly in its tree, each once and
    // in the order given: a ReorderMode with a folder's feature or a
    // component as `where`. Pattern instances are left where they are. False
    // when nothing moved.
    bool ReorderComponents(const QList<ComponentPtr>& components, CadObject* where, int mode);

    // The top-level components, or every component at every depth.
    QList<ComponentPtr> GetComponents(bool topLevelOnly) const;
    // Counted without an object per occurrence, at every depth.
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
    void ReleaseComponentModels() override;
    void ConfigurationShown() override;
    // Gives the component the name `name`, "-" and an instance number; a
    // virtual component's name ends in "^" and the title without extension
    // before the number, and is refused when another component has it.
    bool RenameComponent(Placement& placement, const QString& name);

protected:
    CadObject* FindSelectable(const QString& name, const QString& container, const QString& typeWord) override;
    bool DeleteObject(CadObject* object) override;
    void RaiseUserSelection() override { NewSelectionNotify.Raise(); }
    void OnClosed() override;
    void OnReopened() override;

private:
    // Every component at every depth, depth first; stops when visit answers
    // false, raises past the walk limit.
    void Walk(const std::function<bool(const ComponentPtr&)>& visit) const;
    // All the components the walk visits, or the lightweight ones.
    int CountAllComponents(bool lightweightOnly) const;
    ComponentPtr Place(const std::shared_ptr<Placement>& placement);
    QString TitleWithoutExtension() const;
    // Whether a component other than `except` has a name of that base.
    bool BaseInUse(const QString& base, const Placement* except) const;
    // The path of a virtual component's part, from its name.
    void VirtualPathFollows(Placement& placement) const;

    // The virtual components by path, built when first asked for after one
    // was added, renamed or removed: a product walk asks for each by path.
    const QHash<QString, std::weak_ptr<Placement>>& VirtualByPath() const;

    Collection<Component, ComponentPtr> m_components;
    std::weak_ptr<Component> m_edited;
    mutable std::optional<QHash<QString, std::weak_ptr<Placement>>> m_virtualByPath;
};

} // namespace cadhost
