#include "platform/cadhost/ViewMark.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

QString ViewMark::GetLabel() const
{
    if (Failing("ViewMark.GetLabel"))
        return {};
    return m_label;
}

QList<double> ViewMark::GetCoordinates() const
{
    if (Failing("ViewMark.GetCoordinates"))
        return {};
    return m_coordinates;
}

} // namespace cadhost
