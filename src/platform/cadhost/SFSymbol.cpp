#include "platform/cadhost/SFSymbol.h"

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/View.h"

namespace cadhost {

SelectionKey SFSymbol::KeyForSelection() const
{
    return {m_name + QLatin1Char('@') + (m_view ? m_view->Name() : QString()), QStringLiteral("SFSYMBOL"), 0};
}

void SFSymbol::GetPosition(double& x, double& y) const
{
    x = 0;
    y = 0;
    if (Failing("SFSymbol.GetPosition"))
        return;
    x = m_x;
    y = m_y;
}

bool SFSymbol::SetPosition(double x, double y, double)
{
    if (Failing("SFSymbol.SetPosition"))
        return false;
    m_x = x;
    m_y = y;
    return true;
}

} // namespace cadhost
