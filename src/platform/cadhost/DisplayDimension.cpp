#include "platform/cadhost/DisplayDimension.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

QString DisplayDimension::GetText(int kind) const
{
    if (Failing("DisplayDimension.GetText") || kind < DimTextPrefix || kind > DimTextCalloutBelow)
        return {};
    return m_texts[static_cast<size_t>(kind - 1)];
}

bool DisplayDimension::SetText(int kind, const QString& text)
{
    if (Failing("DisplayDimension.SetText") || kind < DimTextPrefix || kind > DimTextCalloutBelow)
        return false;
    m_texts[static_cast<size_t>(kind - 1)] = text;
    return true;
}

DisplayDimension* DisplayDimension::GetNext5() const
{
    if (Failing("DisplayDimension.GetNext5"))
        return nullptr;
    return m_next;
}

} // namespace cadhost
