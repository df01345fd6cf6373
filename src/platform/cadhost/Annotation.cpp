/*
 * Answers queries and edits on a drawing annotation and resolves the edges or faces it is attached
 * to. The public calls first ask Failing under their own name and, when it says yes, return an
 * empty or refusing value before any state is touched. Names are kept by the owning Annotated
 * object, while position, visibility, text format and attachments are held in the annotation
 * itself. Attachments are stored as kind and component name, and the view turns them into entities
 * on request.
 */
#include "platform/cadhost/Annotation.h"

#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/View.h"

namespace cadhost {

// --- an edge or a face

std::shared_ptr<Component> Entity::GetComponent()
{
    if (Failing("Entity.GetComponent"))
        return nullptr;
    const SuspendFailures suspended;
    // The model is fetched once and then held, so a later call still works after DropView. If the
    // fetch gave nothing, the next call tries again while the view is there.
    if (!m_model && m_view)
        m_model = m_view->ReferencedDocument();
    // A missing model or one that is not an assembly makes the cast null, which ends in nullptr
    // below.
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

int Annotation::GetType() const
{
    if (Failing("Annotation.GetType"))
        return 0;
    return m_type;
}

Annotated* Annotation::GetSpecificAnnotation() const
{
    if (Failing("Annotation.GetSpecificAnnotation"))
        return nullptr;
    return m_owner;
}

int Annotation::GetOwnerType() const
{
    // -1 keeps a failure apart from OwnerView, which is 0.
    if (Failing("Annotation.GetOwnerType"))
        return -1;
    if (!m_view)
        return OwnerFormat;
    return m_view->GetType() == ViewSheet ? OwnerSheet : OwnerView;
}

QString Annotation::GetName() const
{
    if (Failing("Annotation.GetName"))
        return {};
    return m_owner->AnnotationName();
}

bool Annotation::SetName(const QString& name)
{
    if (Failing("Annotation.SetName") || name.isEmpty())
        return false;
    return m_owner->RenameAnnotation(name);
}

QList<double> Annotation::GetPosition() const
{
    if (Failing("Annotation.GetPosition"))
        return {};
    return {m_x, m_y, 0};
}

bool Annotation::SetPosition(double x, double y, double)
{
    if (Failing("Annotation.SetPosition"))
        return false;
    // The third coordinate is dropped, and GetPosition reports it as 0.
    Place(x, y);
    return true;
}

bool Annotation::Select3(bool append, int mark)
{
    if (Failing("Annotation.Select3"))
        return false;
    // Annotated is not derived from CadObject, so this cross-cast is null when the object behind
    // the annotation is not selectable.
    auto* object = dynamic_cast<CadObject*>(m_owner);
    DrawingDoc* drawing = m_view && m_view->GetSheet() ? m_view->GetSheet()->Drawing() : nullptr;
    if (!object || !drawing)
        return false;
    const SuspendFailures suspended;
    SelectData data;
    data.SetMark(mark);
    return drawing->MultiSelect({object}, append, &data) == 1;
}

TextFormat Annotation::GetTextFormat() const
{
    if (Failing("Annotation.GetTextFormat"))
        return {};
    return Format();
}

bool Annotation::SetTextFormat(const TextFormat& format)
{
    if (Failing("Annotation.SetTextFormat") || format.charHeight <= 0)
        return false;
    SetFormat(format);
    return true;
}

// The reference points into m_format or to the shared default, so don't keep it across a SetFormat
// call.
const TextFormat& Annotation::Format() const
{
    static const TextFormat kDefault;
    return m_format ? *m_format : kDefault;
}

void Annotation::SetFormat(const TextFormat& format)
{
    m_format = format == TextFormat() ? nullptr : std::make_unique<TextFormat>(format);
}

int Annotation::GetVisible() const
{
    if (Failing("Annotation.GetVisible"))
        return 0;
    return m_visibility;
}

bool Annotation::SetVisible(int state)
{
    // A state such as 2 is refused and leaves the old one in place.
    if (Failing("Annotation.SetVisible") || (state != 0 && state != kAnnotationShown && state != 3))
        return false;
    m_visibility = state;
    m_owner->AnnotationChanged();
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
    // Without a view the list is empty even when GetAttachedEntityCount is above zero.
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
