/*
 * Sorts the number texts of register rows, code by code, into usable numbers and strays kept for
 * telling the user. Add files each row under its case-folded code and lets Number decide which
 * kind it is; Of must fold the code the same way to find it again.
 */
#include "database/RegisterNumbers.h"

#include <algorithm>

#include "app/VbText.h"

namespace {

// Of a stray number, this many characters are shown.
constexpr qsizetype kStrayNumberChars = 20;

// A register row with no such number, as the user is told of it.
QString StrayNumberText(const QString& sFirm, const QString& sCode, const QString& sNumb)
{
    const QString sShown =
        sNumb.size() > kStrayNumberChars ? sNumb.left(kStrayNumberChars) + QStringLiteral("…") : sNumb;
    return sFirm + u'.' + sCode + QStringLiteral(": «") + sShown + QStringLiteral("»");
}

} // namespace

int RegisterNumbers::Number(const QString& sNumb)
{
    const QString s = Text::Trim(sNumb);
    // The digits are checked first because toInt would also take a sign: "+5" gives 0. "007" gives
    // 7, while "1000" and a number too long for an int give 0.
    if (s.isEmpty() || !std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    bool bNumber = false;
    const int n = s.toInt(&bNumber);
    return bNumber && n >= 1 && n <= kLastNumber ? n : 0;
}

void RegisterNumbers::Add(const QString& sFirm, const QString& sCode, const QString& sNumb)
{
    if (sCode.isEmpty())
        return;
    Code& code = m_codes[sCode.toCaseFolded()];
    if (const int n = Number(sNumb); n > 0)
        code.numbers.append(n);
    else
        code.strays.append({sFirm, sNumb});
}

QList<int> RegisterNumbers::Of(const QString& sCode, QStringList& strays) const
{
    const auto it = m_codes.constFind(sCode.toCaseFolded());
    if (it == m_codes.cend())
        return {};
    // Strays are added to what the caller's list already holds, and show the code as the caller
    // spelt it.
    for (const auto& [sFirm, sNumb] : it->strays)
        strays.append(StrayNumberText(sFirm, sCode, sNumb));
    return it->numbers;
}
