#include "platform/cadhost/Component.h"

#include <utility>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/SelectionManager.h"

namespace cadhost {

// --- a held model

void ModelHold::Hold(const ModelDocPtr& doc)
{
    if (doc == m_doc)
        return;
    Release();
    if (doc)
        doc->AddModelOwner();
    m_doc = doc;
}

void ModelHold::Release()
{
    if (!m_doc)
        return;
    // The document may close here; it lives until the pointer goes.
    const ModelDocPtr doc = std::exchange(m_doc, nullptr);
    doc->RemoveModelOwner();
}

// --- a placement

ComponentSettings Placement::In(const QString& configuration) const
{
    ComponentSettings settings = own;
    if (overrides.isEmpty() || configuration.isEmpty())
        return settings;
    const auto it = overrides.constFind(configuration.toCaseFolded());
    if (it == overrides.cend())
        return settings;
    settings.suppression = it->suppression.value_or(settings.suppression);
    settings.excludedFromBom = it->excludedFromBom.value_or(settings.excludedFromBom);
    settings.configuration = it->referencedConfiguration.value_or(settings.configuration);
    settings.reference = it->reference.value_or(settings.reference);
    return settings;
}

// --- what the component stands on

ModelDoc& Component::LiveDoc() const
{
    const std::shared_ptr<DocLink> link = m_doc.lock();
    if (!link || !link->doc || link->closed)
        throw CadError(QStringLiteral("Документ компонента закрыт"));
    if (m_placement && m_placement->removed)
        throw CadError(QStringLiteral("Компонент удален"));
    if (m_nested) {
        const ComponentPtr parent = m_parent.lock();
        if (!parent)
            throw CadError(QStringLiteral("Компонент удален"));
        parent->LiveDoc();
    }
    return *link->doc;
}

ModelDoc& Component::ShownIn() const
{
    if (m_nested) {
        LiveDoc();
        return m_parent.lock()->ShownIn();
    }
    return LiveDoc();
}

QString Component::ContextConfiguration() const
{
    if (m_nested) {
        LiveDoc();
        return m_parent.lock()->ModelConfiguration();
    }
    const Configuration* active = LiveDoc().Configurations().Active();
    return active ? active->Name() : QString();
}

QString Component::ModelConfiguration() const
{
    const QString stored = Settings().configuration;
    if (!stored.isEmpty())
        return stored;
    const ModelDocPtr& model = m_placement->model.Doc();
    const Configuration* active = model ? model->Configurations().Active() : nullptr;
    return active ? active->Name() : QString();
}

ComponentSettings Component::Settings() const
{
    if (IsRoot())
        return {};
    return m_placement->In(ContextConfiguration());
}

ModelDocPtr Component::HoldModel(HeldModel* last) const
{
    ModelDocPtr model = m_placement->model.Doc();
    bool loaded = false;
    if (!model && last && last->doc && last->path == m_placement->path) {
        model = last->doc;
    } else if (!model) {
        const std::shared_ptr<Application> application = LiveDoc().OwningApplication();
        model = application ? application->LoadModel(m_placement->path) : nullptr;
        loaded = true;
    }
    // An assembly met again below itself is not shown inside itself, even
    // when the placement holds it for another path.
    for (const Component* above = this; model && above;) {
        if (&above->LiveDoc() == model.get())
            return nullptr;
        above = above->m_nested ? above->m_parent.lock().get() : nullptr;
    }
    m_placement->model.Hold(model);
    if (last && loaded && model)
        *last = {m_placement->path, model};
    return model;
}

ModelDocPtr Component::ResolvedModel() const
{
    if (IsRoot() || Settings().suppression != StateResolved)
        return nullptr;
    return HoldModel();
}

void Component::KeepModelAsShown(HeldModel* last) const
{
    if (IsRoot() || m_placement->isVirtual)
        return;
    const Configuration* active = LiveDoc().Configurations().Active();
    if (m_placement->In(active ? active->Name() : QString()).suppression == StateResolved)
        HoldModel(last);
    else
        m_placement->model.Release();
}

void Component::Unselect(SelectionManager& selection) const
{
    selection.Forget(this);
    for (const ComponentPtr& child : std::as_const(m_children))
        child->Unselect(selection);
}

// --- names and the tree

const QString& Component::Name() const
{
    static const QString none;
    return m_placement ? m_placement->name : none;
}

QString Component::GetName() const
{
    const ModelDoc& doc = LiveDoc();
    if (Failing("Component.GetName"))
        return {};
    if (IsRoot()) {
        const SuspendFailures suspended;
        return doc.GetTitle();
    }
    if (m_nested)
        return m_parent.lock()->GetName() + QLatin1Char('/') + m_placement->name;
    return m_placement->name;
}

SelectionKey Component::KeyForSelection() const
{
    if (IsRoot())
        return {};
    // A component whose document has gone is not selected again.
    try {
        const SuspendFailures suspended;
        return {GetName(), QStringLiteral("COMPONENT")};
    } catch (const CadError&) {
        return {};
    }
}

bool Component::SetName(const QString& name)
{
    ModelDoc& doc = LiveDoc();
    if (Failing("Component.SetName") || IsRoot())
        return false;
    // The shown names of nested components and selections by name are cut at these.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('@')))
        return false;
    if (const auto application = ShownIn().OwningApplication(); application && !m_placement->isVirtual) {
        const SuspendFailures suspended;
        if (application->GetUserPreferenceToggle(18))
            return false;
    }
    auto* assembly = dynamic_cast<AssemblyDoc*>(&doc);
    return assembly && assembly->RenameComponent(*m_placement, name);
}

ComponentPtr Component::GetParent() const
{
    LiveDoc();
    if (Failing("Component.GetParent") || !m_nested)
        return nullptr;
    return m_parent.lock();
}

QList<ComponentPtr> Component::GetChildren() const
{
    const ModelDoc& doc = LiveDoc();
    if (Failing("Component.GetChildren"))
        return {};
    if (IsRoot())
        return doc.TopLevelComponents();
    const ModelDocPtr model = ResolvedModel();
    QList<ComponentPtr> children;
    QHash<const Placement*, ComponentPtr> seen;
    if (model) {
        const ComponentPtr self = std::const_pointer_cast<Component>(shared_from_this());
        for (const ComponentPtr& top : model->TopLevelComponents()) {
            const Placement* placement = top->m_placement.get();
            ComponentPtr child = m_children.value(placement);
            // One seen while the model was open before it was closed and
            // opened again stays closed.
            if (!child || child->m_doc.owner_before(top->m_doc) || top->m_doc.owner_before(child->m_doc))
                child = std::make_shared<Component>(top->m_doc, top->m_placement, self);
            seen.insert(placement, child);
            children.append(child);
        }
    }
    m_children = seen;
    return children;
}

QString Component::GetPathName() const
{
    const ModelDoc& doc = LiveDoc();
    if (Failing("Component.GetPathName"))
        return {};
    if (IsRoot()) {
        const SuspendFailures suspended;
        return doc.GetPathName();
    }
    return m_placement->path;
}

ModelDocPtr Component::GetModelDoc() const
{
    ModelDoc& doc = LiveDoc();
    if (Failing("Component.GetModelDoc"))
        return nullptr;
    if (IsRoot())
        return doc.weak_from_this().lock();
    return ResolvedModel();
}

// --- settings in the configuration seen

int Component::GetSuppression() const
{
    LiveDoc();
    if (Failing("Component.GetSuppression"))
        return StateSuppressed;
    return IsRoot() ? StateResolved : Settings().suppression;
}

int Component::SetSuppression(int state)
{
    const ModelDoc& doc = LiveDoc();
    if (Failing("Component.SetSuppression"))
        return 0;
    if (state != StateSuppressed && state != StateLightweight && state != kResolve)
        return ChangeBadState;
    const int target = state == kResolve ? StateResolved : state;
    if (IsRoot() || Settings().suppression == target)
        return ChangeFailed;
    // A model that cannot be read cannot be resolved.
    if (target == StateResolved && !HoldModel())
        return ChangeFailed;
    m_placement->Set(ContextConfiguration(), &ComponentSettings::suppression, &ComponentOverride::suppression, target);
    LiveDoc().NoteChange();
    const Configuration* active = doc.Configurations().Active();
    if (target != StateResolved && !m_placement->isVirtual
        && m_placement->In(active ? active->Name() : QString()).suppression != StateResolved)
        m_placement->model.Release();
    return ChangeDone;
}

template <class V>
bool Component::Write(const char* operation, V ComponentSettings::*field, std::optional<V> ComponentOverride::*over,
                      const V& value)
{
    LiveDoc();
    if (Failing(operation) || IsRoot())
        return false;
    m_placement->Set(ContextConfiguration(), field, over, value);
    LiveDoc().NoteChange();
    return true;
}

QString Component::ReferencedConfiguration() const
{
    LiveDoc();
    if (Failing("Component.ReferencedConfiguration"))
        return {};
    if (IsRoot()) {
        const Configuration* active = LiveDoc().Configurations().Active();
        return active ? active->Name() : QString();
    }
    return ModelConfiguration();
}

bool Component::SetReferencedConfiguration(const QString& configuration)
{
    LiveDoc();
    if (Failing("Component.SetReferencedConfiguration") || IsRoot())
        return false;
    // A configuration the model lacks is refused when the model is there to ask.
    const ModelDocPtr& model = m_placement->model.Doc();
    if (model && !model->Configurations().Items().Find(configuration, Qt::CaseInsensitive))
        return false;
    m_placement->Set(ContextConfiguration(), &ComponentSettings::configuration,
                     &ComponentOverride::referencedConfiguration, configuration);
    LiveDoc().NoteChange();
    return true;
}

bool Component::ExcludeFromBom() const
{
    LiveDoc();
    if (Failing("Component.ExcludeFromBom"))
        return false;
    return Settings().excludedFromBom;
}

bool Component::SetExcludeFromBom(bool excluded)
{
    return Write("Component.SetExcludeFromBom", &ComponentSettings::excludedFromBom,
                 &ComponentOverride::excludedFromBom, excluded);
}

QString Component::ComponentReference() const
{
    LiveDoc();
    if (Failing("Component.ComponentReference"))
        return {};
    return Settings().reference;
}

bool Component::SetComponentReference(const QString& reference)
{
    return Write("Component.SetComponentReference", &ComponentSettings::reference, &ComponentOverride::reference,
                 reference);
}

bool Component::IsPatternInstance() const
{
    LiveDoc();
    if (Failing("Component.IsPatternInstance"))
        return false;
    return m_placement && m_placement->patternInstance;
}

bool Component::IsVirtual() const
{
    LiveDoc();
    if (Failing("Component.IsVirtual"))
        return false;
    return m_placement && m_placement->isVirtual;
}

// --- selection

bool Component::Select(bool append, const SelectData* data, int mark)
{
    ModelDoc& shownIn = ShownIn();
    if (Failing("Component.Select"))
        return false;
    const SuspendFailures suspended;
    shownIn.GetSelectionManager()->Select(this, data ? data->Mark() : mark, append);
    return true;
}

bool Component::DeSelect()
{
    ModelDoc& shownIn = ShownIn();
    if (Failing("Component.DeSelect"))
        return false;
    const SuspendFailures suspended;
    SelectionManager* selection = shownIn.GetSelectionManager();
    if (!selection->Contains(this))
        return false;
    selection->Forget(this);
    return true;
}

} // namespace cadhost
