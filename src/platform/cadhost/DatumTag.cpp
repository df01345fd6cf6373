/*
 * Reads and sets a datum tag's label; a tag that refuses labels keeps its old one and notes no
 * change.
 */
#include "platform/cadhost/DatumTag.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

QString DatumTag::GetLabel() const
{
    if (Failing("DatumTag.GetLabel"))
        return {};
    return m_label;
}

bool DatumTag::SetLabel(const QString& label)
{
    if (Failing("DatumTag.SetLabel") || m_refusesLabel)
        return false;
    m_label = label;
    AnnotationChanged();
    return true;
}

} // namespace cadhost
