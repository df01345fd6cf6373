#include "platform/cadhost/AssemblyDoc.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {
namespace {

// The instance number a name ends in ("Болт-3"); 0 for none.
int InstanceNumber(const QString& name)
{
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    const int number = dash < 0 ? 0 : name.mid(dash + 1).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

} // namespace

AssemblyDoc::~AssemblyDoc()
{
    for (Component* component : m_components)
        component->Data()->model.Release();
}

ComponentPtr AssemblyDoc::AddComponent(const QString& name, const QString& path, const QString& configuration)
{
    auto placement = std::make_shared<Placement>();
    placement->name = name;
    placement->path = path;
    placement->own.configuration = configuration;
    auto component = std::make_shared<Component>(Link(), placement, nullptr);
    placement->topLevel = component.get();
    m_components.Add(component);
    if (OwningApplication())
        component->KeepModelAsShown();
    return component;
}

bool AssemblyDoc::RemoveComponent(const Component* component)
{
    if (!component || m_components.IndexOf(component) < 0)
        return false;
    component->Unselect(Selection());
    component->Data()->removed = true;
    component->Data()->model.Release();
    return m_components.Remove(component);
}

QList<ComponentPtr> AssemblyDoc::TopLevelComponents() const
{
    QList<ComponentPtr> components;
    components.reserve(m_components.Count());
    for (Component* component : m_components)
        components.append(component->shared_from_this());
    return components;
}

void AssemblyDoc::Walk(const std::function<bool(const ComponentPtr&)>& visit) const
{
    const SuspendFailures suspended;
    std::function<bool(const QList<ComponentPtr>&)> walk = [&](const QList<ComponentPtr>& components) {
        for (const ComponentPtr& component : components)
            if (!visit(component) || !walk(component->GetChildren()))
                return false;
        return true;
    };
    walk(TopLevelComponents());
}

QList<ComponentPtr> AssemblyDoc::GetComponents(bool topLevelOnly) const
{
    if (Failing("AssemblyDoc.GetComponents"))
        return {};
    if (topLevelOnly)
        return TopLevelComponents();
    QList<ComponentPtr> components;
    Walk([&](const ComponentPtr& component) {
        components.append(component);
        return true;
    });
    return components;
}

int AssemblyDoc::GetComponentCount(bool topLevelOnly) const
{
    if (Failing("AssemblyDoc.GetComponentCount"))
        return 0;
    const SuspendFailures suspended;
    return topLevelOnly ? m_components.Count() : static_cast<int>(GetComponents(false).size());
}

int AssemblyDoc::GetLightWeightComponentCount() const
{
    if (Failing("AssemblyDoc.GetLightWeightComponentCount"))
        return 0;
    int count = 0;
    Walk([&](const ComponentPtr& component) {
        if (component->Settings().suppression == StateLightweight)
            ++count;
        return true;
    });
    return count;
}

bool AssemblyDoc::ResolveAllLightWeightComponents()
{
    if (Failing("AssemblyDoc.ResolveAllLightWeightComponents"))
        return false;
    // Resolved before their children are asked for, so these are walked too.
    bool all = true;
    Walk([&](const ComponentPtr& component) {
        if (component->Settings().suppression == StateLightweight && component->SetSuppression(kResolve) != ChangeDone)
            all = false;
        return true;
    });
    return all;
}

ComponentPtr AssemblyDoc::FindComponent(const QString& name) const
{
    const SuspendFailures suspended;
    const QStringList path = name.split(QLatin1Char('/'));
    Component* top = m_components.Find(path.first(), Qt::CaseInsensitive);
    ComponentPtr found = top ? top->shared_from_this() : nullptr;
    for (qsizetype i = 1; found && i < path.size(); ++i) {
        ComponentPtr next;
        for (const ComponentPtr& child : found->GetChildren())
            if (child->Name().compare(path.at(i), Qt::CaseInsensitive) == 0) {
                next = child;
                break;
            }
        found = next;
    }
    return found;
}

void AssemblyDoc::LoadComponentModels()
{
    for (Component* component : m_components)
        component->KeepModelAsShown();
}

void AssemblyDoc::ConfigurationShown()
{
    if (OwningApplication())
        LoadComponentModels();
}

void AssemblyDoc::OnClosed()
{
    for (Component* component : m_components)
        component->Data()->model.Release();
}

bool AssemblyDoc::RenameComponent(Placement& placement, const QString& base)
{
    auto taken = [&](int number) {
        const QString candidate = base + QLatin1Char('-') + QString::number(number);
        return candidate.compare(placement.name, Qt::CaseInsensitive) != 0 && !m_components.NameFree(candidate);
    };
    int number = InstanceNumber(placement.name);
    if (number == 0 || taken(number))
        for (number = 1; taken(number); ++number) {
        }
    const QString oldName = placement.name;
    placement.name = base + QLatin1Char('-') + QString::number(number);
    m_components.Reindex(placement.topLevel, oldName);
    return true;
}

CadObject* AssemblyDoc::FindSelectable(const QString& name, const QString&, const QString& typeWord)
{
    if (typeWord == QLatin1String("COMPONENT"))
        return FindComponent(name).get();
    return nullptr;
}

bool AssemblyDoc::DeleteObject(CadObject* object)
{
    return RemoveComponent(dynamic_cast<Component*>(object));
}

} // namespace cadhost
