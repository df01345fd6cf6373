/*
 * Gives the symbols on a view their selection key, their annotation and renaming, and passes each
 * change on to the view.
 */
#include "platform/cadhost/SymbolAnnotation.h"

#include <utility>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/View.h"

namespace cadhost {

SelectionKey SymbolAnnotation::KeyForSelection() const
{
    return {m_name + QLatin1Char('@') + (m_view ? m_view->Name() : QString()), TypeWord(), 0};
}

Annotation* SymbolAnnotation::GetAnnotation()
{
    if (Failing("SymbolAnnotation.GetAnnotation"))
        return nullptr;
    return &m_annotation;
}

bool SymbolAnnotation::RenameAnnotation(const QString& name)
{
    const SymbolAnnotation* holder = Holder(name);
    if (holder && holder != this)
        return false;
    // m_name changes first, as Reindex gets the symbol with its new name and the old name apart.
    const QString oldName = std::exchange(m_name, name);
    Reindex(oldName);
    AnnotationChanged();
    return true;
}

void SymbolAnnotation::AnnotationChanged()
{
    if (m_view)
        m_view->NoteChange();
}

} // namespace cadhost
