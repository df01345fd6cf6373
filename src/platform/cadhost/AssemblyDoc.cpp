/*
 * Keeps the list of components placed in an assembly in step with its feature tree, and answers
 * questions about the components at every depth. A placement is the shared record behind a
 * component: name, path, held model and feature. Adding, removing, renaming and reordering change
 * the component list and the tree together, so a change to one has to be matched in the other.
 * Deeper levels are reached either by a walk that visits each occurrence and stops at a limit, or
 * by a counter that reuses the totals of repeated sub-assemblies. Virtual parts get a path made
 * from the assembly's title and their own name, looked up through an index that is dropped when
 * such a path changes and rebuilt on demand.
 */
#include "platform/cadhost/AssemblyDoc.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Configuration.h"

namespace cadhost {
namespace {

// The instance number a name ends in ("Болт-3"); 0 for none.
int InstanceNumber(const QString& name)
{
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    // Text that is no number, or a zero, also ends as 0: "Болт-x" and "Болт-0" are treated like
    // "Болт".
    const int number = dash < 0 ? 0 : name.mid(dash + 1).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

// A name without its instance number ("Болт-3" gives "Болт").
QString WithoutInstance(const QString& name)
{
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    // Whatever follows the last dash is cut, number or not, so "Болт-М8" gives "Болт" too. A dash
    // in first place is kept, as cutting there would leave an empty name.
    return dash > 0 ? name.left(dash) : name;
}

// The folder under which every virtual component's path lies.
QString VirtualFolder()
{
    // The closing slash matters: paths are built by appending to this text, and IsVirtualPath
    // compares it as a prefix, so a sibling folder such as "VC~~2" does not match.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("VC~~/"));
}

// Shared by all assemblies of the process. Walk alone obeys it; counting has no such limit.
int gWalkLimit = kComponentWalkLimit;

// Components at every depth below an assembly seen in one configuration,
// and how many of them are lightweight; no more than an int holds.
struct ComponentCounts {
    qint64 all = 0;
    qint64 lightweight = 0;

    void Add(const ComponentCounts& more)
    {
        // Both operands are at most the int maximum, so their 64-bit sum cannot overflow before it
        // is cut back. A total that reaches the maximum stays there.
        constexpr qint64 kMax = std::numeric_limits<int>::max();
        all = std::min(all + more.all, kMax);
        lightweight = std::min(lightweight + more.lightweight, kMax);
    }
};

// Counts what the walk visits without making a component for each
// occurrence: a sub-assembly's counts, found once per file and
// configuration, are added for each of its placements. An assembly met
// again on its own path counts as a component without children, as the
// walk shows it; so counts found are kept with the files they went through
// and those of them that were on the path, and serve again wherever the
// path holds the same of those files.
class ComponentCounter {
public:
    // Totals of everything below the model, the model itself not included. The files gone through
    // are added to the caller's set, which the caller needs to judge where its own totals hold.
    ComponentCounts Count(const ModelDoc& model, const QString& configuration, QSet<const ModelDoc*>& seen)
    {
        // Case is folded so that spellings of one configuration name share an entry.
        const QPair<const ModelDoc*, QString> key{&model, configuration.toCaseFolded()};
        for (const Known& known : m_known.value(key))
            if (HoldsHere(known, model)) {
                // A reused total must still report its files; otherwise the parent's entry would
                // miss them and be reused on a path where it is wrong.
                seen.unite(known.seen);
                return known.counts;
            }
        m_path.append(&model);
        Known known;
        const std::shared_ptr<Application> application = model.OwningApplication();
        for (const ComponentPtr& top : model.TopLevelComponents()) {
            Placement& placement = *top->Data();
            const ComponentSettings settings = placement.In(configuration);
            // Counted before the state is looked at: a suppressed or lightweight component adds
            // one itself, but only a resolved one is descended into.
            known.counts.Add({1, settings.suppression == StateLightweight ? 1 : 0});
            if (settings.suppression != StateResolved)
                continue;
            ModelDocPtr sub = placement.model.Doc();
            if (!sub && application)
                sub = application->LoadModel(placement.path);
            if (!sub)
                continue;
            // Noted before the path check, so that an assembly met again on its own path is on
            // record as the reason the count stopped there.
            known.seen.insert(sub.get());
            if (m_path.contains(sub.get()))
                continue;
            // Holding the model lets later placements and counts find it without another load, and
            // keeps the document behind the raw pointers in the sets.
            placement.model.Hold(sub);
            // A part places nothing: it adds neither counts nor files.
            if (!dynamic_cast<const AssemblyDoc*>(sub.get()))
                continue;
            QString subConfiguration = settings.configuration;
            // A placement that names no configuration shows the sub-assembly's active one.
            if (subConfiguration.isEmpty())
                if (const Configuration* active = sub->Configurations().Active())
                    subConfiguration = active->Name();
            known.counts.Add(Count(*sub, subConfiguration, known.seen));
        }
        // Worked out while the model is still on the path, so that a loop leading back to the
        // model itself is included.
        for (const ModelDoc* file : std::as_const(known.seen))
            if (m_path.contains(file))
                known.met.insert(file);
        m_path.removeLast();
        seen.unite(known.seen);
        // One key may gather several entries, each found under a different path.
        m_known[key].append(known);
        return known.counts;
    }

private:
    struct Known {
        ComponentCounts counts;
        QSet<const ModelDoc*> seen; // the files gone through
        QSet<const ModelDoc*> met;  // those of them that were on the path
    };

    // Whether counts found before hold with the model on the path now: the
    // files they met are on it and no other file they went through is.
    bool HoldsHere(const Known& known, const ModelDoc& model) const
    {
        qsizetype met = 0;
        // The model is added by hand because Count asks before putting it on the path. Example: R
        // places A and B, which place each other. Under R and A, B counts 1, having met A.
        // Directly under R, A is not on the path, so 0 files are met against 1 recorded, and B is
        // counted anew, giving 2.
        for (const ModelDoc* file : m_path + QList<const ModelDoc*>{&model}) {
            if (!known.seen.contains(file))
                continue;
            if (!known.met.contains(file))
                return false;
            ++met;
        }
        // Comparing numbers is enough, since a file stands on the path only once and each one
        // counted was found among those met.
        return met == known.met.size();
    }

    QList<const ModelDoc*> m_path;
    QHash<QPair<const ModelDoc*, QString>, QList<Known>> m_known;
};

} // namespace

void SetComponentWalkLimit(int limit)
{
    // Zero or a negative limit restores the default.
    gWalkLimit = limit > 0 ? limit : kComponentWalkLimit;
}

AssemblyDoc::~AssemblyDoc()
{
    // Components held beyond the document no longer have a feature.
    for (Component* component : m_components) {
        component->Data()->feature = nullptr;
        // The placement may live on with a component held elsewhere, so its hold on the model is
        // given up here.
        component->Data()->model.Release();
    }
}

ComponentPtr AssemblyDoc::Place(const std::shared_ptr<Placement>& placement)
{
    auto component = std::make_shared<Component>(Link(), placement, nullptr);
    // This back pointer tells the assembly's own component from others sharing the placement;
    // reordering and renaming rely on it.
    placement->topLevel = component.get();
    placement->feature = Features().AddReference(component.get());
    m_components.Add(component);
    // Without an application there is nobody to load the model, so it is left for later.
    if (OwningApplication())
        component->KeepModelAsShown();
    return component;
}

void AssemblyDoc::ReserveComponents(int count)
{
    m_components.Reserve(count);
    // Each top-level component has one feature in the tree, so both lists grow by the same number.
    Features().Items().Reserve(count);
}

ComponentPtr AssemblyDoc::AddComponent(const QString& name, const QString& path, const QString& configuration)
{
    auto placement = std::make_shared<Placement>();
    placement->name = name;
    placement->path = path;
    placement->own.configuration = configuration;
    return Place(placement);
}

// The name must already carry its instance number, because the path is made by cutting the name at
// its last dash. The part is held before the path is set, so that its document is renamed along
// with the placement.
ComponentPtr AssemblyDoc::AddVirtualComponent(const QString& name, const ModelDocPtr& part)
{
    auto placement = std::make_shared<Placement>();
    placement->name = name;
    placement->isVirtual = true;
    // Shown only once it is opened.
    part->SetVisible(false);
    part->SetContainer(Link());
    placement->model.Hold(part);
    VirtualPathFollows(*placement);
    return Place(placement);
}

bool AssemblyDoc::RemoveComponent(const Component* component)
{
    // Null, and a component that is not in this assembly's own list, such as a child of a
    // sub-assembly, are refused with nothing changed.
    if (!component || m_components.IndexOf(component) < 0)
        return false;
    component->Unselect(Selection());
    if (m_edited.lock().get() == component)
        m_edited.reset();
    Placement* placement = component->Data();
    // A component held elsewhere outlives the removal; the mark lets lookups and reordering turn
    // it down.
    placement->removed = true;
    placement->model.Release();
    if (placement->isVirtual)
        m_virtualByPath.reset();
    // The pointer is cleared before the feature goes, so the placement never points at a removed
    // one.
    Features().Remove(std::exchange(placement->feature, nullptr));
    NoteChange();
    // Comes last because the list may hold the final reference to the component, which is used
    // until here.
    return m_components.Remove(component);
}

void AssemblyDoc::ComponentsFollowTree()
{
    // The tree decides the order; features that place no component, such as folders, are passed
    // over.
    QList<const Component*> order;
    order.reserve(m_components.Count());
    for (const Feature* feature : Features().Items())
        if (const Component* component = feature->PlacedComponent())
            order.append(component);
    m_components.Arrange(order);
    NoteChange();
}

QString AssemblyDoc::TitleWithoutExtension() const
{
    const SuspendFailures suspended;
    QString title = GetTitle();
    const QLatin1String extension(".SLDASM");
    if (title.endsWith(extension, Qt::CaseInsensitive))
        title.chop(extension.size());
    return title;
}

// Compares names without instance numbers, so "Деталь1^Рама-1" and "Деталь1^Рама-2" clash. The
// excepted placement lets a component keep its own base when renamed.
bool AssemblyDoc::BaseInUse(const QString& base, const Placement* except) const
{
    for (const Component* component : m_components)
        if (component->Data() != except && WithoutInstance(component->Name()).compare(base, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ModelDocPtr AssemblyDoc::VirtualPartAt(const QString& path) const
{
    const std::shared_ptr<Placement> placement = VirtualByPath().value(path).lock();
    // The index holds weak references and may lag behind the placements, so each hit is checked
    // again: still alive, not removed, and still at that path.
    if (!placement || placement->removed || placement->path != path)
        return nullptr;
    return placement->model.Doc();
}

QStringList AssemblyDoc::VirtualPaths() const
{
    return VirtualByPath().keys();
}

const QHash<QString, std::weak_ptr<Placement>>& AssemblyDoc::VirtualByPath() const
{
    if (!m_virtualByPath) {
        // Filled on first use after a reset. Code that changes a virtual component's path, or
        // removes one, must reset it.
        m_virtualByPath.emplace();
        for (const Component* component : m_components)
            if (component->Data()->isVirtual)
                m_virtualByPath->insert(component->Data()->path, component->SharedData());
    }
    return *m_virtualByPath;
}

bool AssemblyDoc::IsVirtualPath(const QString& path)
{
    return path.startsWith(VirtualFolder());
}

void AssemblyDoc::VirtualPathFollows(Placement& placement) const
{
    m_virtualByPath.reset();
    const QString title = TitleWithoutExtension();
    // In assembly "Рама" the component "Деталь1^Рама-1" gets a path ending in
    // "VC~~/Рама/Деталь1^Рама.SLDPRT".
    placement.path =
        VirtualFolder() + title + QLatin1Char('/') + WithoutInstance(placement.name) + QStringLiteral(".SLDPRT");
    const ModelDocPtr& part = placement.model.Doc();
    if (!part || part->GetPathName() == placement.path)
        return;
    // Taken before the path changes, since the key is derived from it and the application needs
    // the former one to find the entry.
    const QString oldKey = InstanceKeyOf(*part);
    part->SetPathName(placement.path);
    if (const auto application = part->OwningApplication())
        application->DocumentRenamed(*part, oldKey);
}

int AssemblyDoc::InsertNewVirtualPart(const RefPlane* plane, ComponentPtr& component)
{
    // Cleared first, so that every failing return leaves the caller with null.
    component.reset();
    if (Failing("AssemblyDoc.InsertNewVirtualPart"))
        return VirtualPartFailed;
    if (!plane)
        return VirtualPartNoPlane;
    const SuspendFailures suspended;
    const QString suffix = QLatin1Char('^') + TitleWithoutExtension();
    int number = 1;
    // Takes the lowest free number: with "Деталь1^Рама" and "Деталь3^Рама" in use, the new part is
    // "Деталь2^Рама".
    while (BaseInUse(QStringLiteral("Деталь%1").arg(number) + suffix, nullptr))
        ++number;
    const ModelDocPtr part = NewModelDoc(DocPart, QString());
    part->Configurations().Add(QStringLiteral("По умолчанию"));
    component = AddVirtualComponent(QStringLiteral("Деталь%1").arg(number) + suffix + QStringLiteral("-1"), part);
    // The new part becomes the component being edited until EditAssembly ends that.
    m_edited = component;
    MarkModified();
    return VirtualPartDone;
}

void AssemblyDoc::EditAssembly()
{
    if (Failing("AssemblyDoc.EditAssembly"))
        return;
    m_edited.reset();
}

// Moves components directly before the folder's paired feature, or directly after another
// component. Components that cannot be moved are skipped silently; false means no valid target or
// nothing left to move.
bool AssemblyDoc::ReorderComponents(const QList<ComponentPtr>& components, CadObject* where, int mode)
{
    if (Failing("AssemblyDoc.ReorderComponents"))
        return false;
    FeatureTree& tree = Features();
    // Null for anything that is not a live top-level component of this very assembly, which keeps
    // foreign features out of the reordering.
    const auto featureOf = [&](const Component* component) -> const Feature* {
        const Placement* placement = component ? component->Data() : nullptr;
        if (!placement || placement->removed || placement->topLevel != component || !placement->feature)
            return nullptr;
        return placement->feature->Tree() == &tree ? placement->feature : nullptr;
    };
    const Feature* anchor = nullptr;
    if (mode == ReorderIntoFolder) {
        const auto* folder = dynamic_cast<const Feature*>(where);
        anchor = folder && folder->IsFolder() && folder->Tree() == &tree ? folder->Pair() : nullptr;
    } else if (mode == ReorderAfter) {
        anchor = featureOf(dynamic_cast<const Component*>(where));
    }
    if (!anchor)
        return false;
    QList<const Feature*> moving;
    QSet<const Feature*> moved;
    for (const ComponentPtr& component : components) {
        const Feature* feature = featureOf(component.get());
        // The target itself, pattern instances and repeated entries are left out.
        if (feature && feature != anchor && !component->Data()->patternInstance && !moved.contains(feature)) {
            moved.insert(feature);
            moving.append(feature);
        }
    }
    if (moving.isEmpty())
        return false;
    if (moving.size() == 1) {
        // One component, as a program moves one after another: no reordering of the whole tree.
        const Feature* feature = moving.first();
        const int from = tree.Items().IndexOf(feature);
        const int to = tree.Items().IndexOf(anchor) + (mode == ReorderAfter ? 1 : 0);
        // Taking the feature out shifts those behind it by one. In A B C, moving A after C has
        // from 0 and to 3, so it goes to 2 and gives B C A.
        tree.Items().Move(feature, from < to ? to - 1 : to);
        // Features without a component take no place in the component list, so its index is the
        // number of placed components now ahead in the tree.
        int index = 0;
        for (const Feature* before : tree.Items()) {
            if (before == feature)
                break;
            if (before->PlacedComponent())
                ++index;
        }
        m_components.Move(feature->PlacedComponent(), index);
        NoteChange();
        return true;
    }
    // Several components land in the order the caller gave, not their tree order: in A B C D,
    // moving B and A after C gives C B A D.
    QList<const Feature*> order;
    order.reserve(tree.Items().Count());
    for (const Feature* feature : tree.Items()) {
        if (moved.contains(feature))
            continue;
        if (feature == anchor && mode == ReorderIntoFolder)
            order.append(moving);
        order.append(feature);
        if (feature == anchor && mode == ReorderAfter)
            order.append(moving);
    }
    tree.Items().Arrange(order);
    ComponentsFollowTree();
    return true;
}

QList<ComponentPtr> AssemblyDoc::TopLevelComponents() const
{
    QList<ComponentPtr> components;
    components.reserve(m_components.Count());
    for (Component* component : m_components)
        components.append(component->shared_from_this());
    return components;
}

// Goes depth first, each component before its children. A visitor that answers false ends the
// whole walk, not just the branch.
void AssemblyDoc::Walk(const std::function<bool(const ComponentPtr&)>& visit) const
{
    const SuspendFailures suspended;
    int visited = 0;
    std::function<bool(const QList<ComponentPtr>&)> walk = [&](const QList<ComponentPtr>& components) {
        for (const ComponentPtr& component : components) {
            // Exactly the limit may be visited; the next component throws, so a visitor may
            // already have acted on those before it.
            if (++visited > gWalkLimit)
                throw CadError(QStringLiteral("В сборке больше %1 компонентов на всех уровнях: "
                                              "слишком много, чтобы перечислить их по одному")
                                   .arg(gWalkLimit));
            if (!visit(component) || !walk(component->GetChildren()))
                return false;
        }
        return true;
    };
    walk(TopLevelComponents());
}

int AssemblyDoc::CountAllComponents(bool lightweightOnly) const
{
    const SuspendFailures suspended;
    const Configuration* active = Configurations().Active();
    QSet<const ModelDoc*> seen;
    const ComponentCounts counts = ComponentCounter().Count(*this, active ? active->Name() : QString(), seen);
    // The totals were capped at the int maximum, so the cast loses nothing.
    return static_cast<int>(lightweightOnly ? counts.lightweight : counts.all);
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
    return topLevelOnly ? m_components.Count() : CountAllComponents(false);
}

int AssemblyDoc::GetLightWeightComponentCount() const
{
    if (Failing("AssemblyDoc.GetLightWeightComponentCount"))
        return 0;
    return CountAllComponents(true);
}

bool AssemblyDoc::ResolveAllLightWeightComponents()
{
    if (Failing("AssemblyDoc.ResolveAllLightWeightComponents"))
        return false;
    // Resolved before their children are asked for, so these are walked too.
    bool all = true;
    Walk([&](const ComponentPtr& component) {
        // A component that could not be resolved only turns the answer false; the walk goes on to
        // the rest.
        if (component->Settings().suppression == StateLightweight && component->SetSuppression(kResolve) != ChangeDone)
            all = false;
        return true;
    });
    return all;
}

// Follows names level by level, ignoring case: "Узел-1/Болт-3" is the "Болт-3" directly below the
// top-level "Узел-1". A step without a match gives null.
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
    HeldModel last;
    for (Component* component : m_components)
        component->KeepModelAsShown(&last);
}

void AssemblyDoc::ConfigurationShown()
{
    if (OwningApplication())
        LoadComponentModels();
}

void AssemblyDoc::ReleaseComponentModels()
{
    for (Component* component : m_components)
        component->Data()->model.Release();
}

// Only the models are let go. Components and placements stay, and OnReopened builds on them.
void AssemblyDoc::OnClosed()
{
    ReleaseComponentModels();
}

// Makes new component objects over the old placements, so a pointer kept from before the closing
// is no longer the placement's top-level component. The placements are gathered first because
// clearing the list could destroy their last owners.
void AssemblyDoc::OnReopened()
{
    m_edited.reset();
    QList<std::shared_ptr<Placement>> placements;
    placements.reserve(m_components.Count());
    for (const Component* component : m_components)
        placements.append(component->SharedData());
    m_components.Clear();
    for (const std::shared_ptr<Placement>& placement : std::as_const(placements)) {
        auto component = std::make_shared<Component>(Link(), placement, nullptr);
        placement->topLevel = component.get();
        if (placement->feature)
            placement->feature->SetPlacedComponent(component.get());
        m_components.Add(component);
    }
}

// Keeps the instance number when it is free under the new name, else takes the lowest free one:
// "Болт-3" renamed "Гайка" becomes "Гайка-3", or "Гайка-1" if that is taken and 1 is free.
bool AssemblyDoc::RenameComponent(Placement& placement, const QString& name)
{
    QString base = name;
    if (placement.isVirtual) {
        // A virtual part's name names its document: no two may share it.
        const QString suffix = QLatin1Char('^') + TitleWithoutExtension();
        if (!base.endsWith(suffix))
            base += suffix;
        if (BaseInUse(base, &placement))
            return false;
    }
    // The component's present name does not count as taken, so renaming it to the same base
    // changes nothing.
    auto taken = [&](int number) {
        const QString candidate = base + QLatin1Char('-') + QString::number(number);
        return candidate.compare(placement.name, Qt::CaseInsensitive) != 0 && !m_components.NameFree(candidate);
    };
    int number = InstanceNumber(placement.name);
    if (number == 0 || taken(number))
        for (number = 1; taken(number); ++number) {}
    const QString oldName = placement.name;
    placement.name = base + QLatin1Char('-') + QString::number(number);
    // Both lists look items up by name, so each is given the old name to move its entry to the new
    // one.
    m_components.Reindex(placement.topLevel, oldName);
    Features().Items().Reindex(placement.feature, oldName);
    NoteChange();
    if (placement.isVirtual)
        VirtualPathFollows(placement);
    return true;
}

CadObject* AssemblyDoc::FindSelectable(const QString& name, const QString& container, const QString& typeWord)
{
    if (typeWord == QLatin1String("COMPONENT"))
        return FindComponent(name).get();
    return ModelDoc::FindSelectable(name, container, typeWord);
}

bool AssemblyDoc::DeleteObject(CadObject* object)
{
    // A component is removed through RemoveComponent, which refuses one placed inside a
    // sub-assembly.
    if (auto* component = dynamic_cast<Component*>(object))
        return RemoveComponent(component);
    return ModelDoc::DeleteObject(object);
}

} // namespace cadhost
