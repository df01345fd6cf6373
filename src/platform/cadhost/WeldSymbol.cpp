/*
 * Gives read access to a weld symbol's texts, set at construction; a failing call or an index out
 * of range yields an empty value.
 */
#include "platform/cadhost/WeldSymbol.h"

#include "platform/cadhost/CadError.h"

namespace cadhost {

int WeldSymbol::GetTextCount() const
{
    if (Failing("WeldSymbol.GetTextCount"))
        return 0;
    return static_cast<int>(m_texts.size());
}

QString WeldSymbol::GetText(int index) const
{
    if (Failing("WeldSymbol.GetText") || index < 0 || index >= m_texts.size())
        return {};
    return m_texts.at(index);
}

} // namespace cadhost
