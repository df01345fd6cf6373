#include "platform/cadhost/Annotation.h"

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/View.h"

namespace cadhost {

// --- an edge or a face

std::shared_ptr<Component> Entity::GetComponent()
{
    if (Failing("Entity.GetComponent"))
        return nullptr;
    const SuspendFailures suspended;
    if (!m_model && m_view)
        m_model = m_view->ReferencedDocument();
    const auto* assembly = dynamic_cast<const AssemblyDoc*>(m_model.get());
    return assembly ? assembly->FindComponent(m_component) : nullptr;
}

Component* Entity::SelectedComponent()
{
    const SuspendFailures suspended;
    return GetComponent().get();
}

SelectionKey Entity::KeyForSelection() const
{
    if (!m_view)
        return {};
    return {m_component + QLatin1Char('@') + m_view->Name(),
            m_kind == SelFaces ? QStringLiteral("FACE") : QStringLiteral("EDGE")};
}

// --- an annotation

int Annotation::GetVisible() const
{
    if (Failing("Annotation.GetVisible"))
        return 0;
    return m_visibility;
}

bool Annotation::SetVisible(int state)
{
    if (Failing("Annotation.SetVisible") || (state != 0 && state != kAnnotationShown && state != 3))
        return false;
    m_visibility = state;
    return true;
}

View* Annotation::GetView() const
{
    if (Failing("Annotation.GetView"))
        return nullptr;
    return m_view;
}

int Annotation::GetAttachedEntityCount() const
{
    if (Failing("Annotation.GetAttachedEntityCount"))
        return 0;
    return static_cast<int>(m_attachments.size());
}

QList<std::shared_ptr<Entity>> Annotation::GetAttachedEntities() const
{
    if (Failing("Annotation.GetAttachedEntities") || !m_view)
        return {};
    QList<std::shared_ptr<Entity>> entities;
    for (const Attachment& attachment : m_attachments)
        entities.append(m_view->EntityOf(attachment.kind, attachment.component));
    return entities;
}

QList<int> Annotation::GetAttachedEntityTypes() const
{
    if (Failing("Annotation.GetAttachedEntityTypes"))
        return {};
    QList<int> types;
    for (const Attachment& attachment : m_attachments)
        types.append(attachment.kind);
    return types;
}

} // namespace cadhost
