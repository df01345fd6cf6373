/*
 * Recognises date texts and works out what a date box holds after a toggle. DateByCheckBoxText
 * chooses between the record's date, an empty text and DateToggled, which uses IsDateText to tell
 * a date it may clear from text it must keep.
 */
#include "app/DateTexts.h"

#include <QDate>
#include <QRegularExpression>

#include "app/Clock.h"

namespace Commun {

bool IsDateText(const QString& sText)
{
    // The \2 demands the same separator twice: 1.2.24 fits, 1.2/24 does not.
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString t = sText.trimmed();
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate::isValid(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const auto m = dayFirst.match(t);
    if (!m.hasMatch())
        return false;
    // The number of digits decides, not the value: 29 becomes 2029, 30 becomes 1930, 0029 stays
    // year 29.
    int year = m.captured(4).toInt();
    if (m.captured(4).size() == 2)
        year += year < 30 ? 2000 : 1900;
    return QDate::isValid(year, m.captured(3).toInt(), m.captured(1).toInt());
}

QString TodayText()
{
    return Clock::Today().toString(QStringLiteral("dd.MM.yy"));
}

QString DateToggled(const QString& sDateBox)
{
    if (sDateBox.isEmpty())
        return TodayText();
    return IsDateText(sDateBox) ? QString() : sDateBox;
}

QString DateByCheckBoxText(const QString& sName, const QString& sDateBox, int nCheck, const QString& sDate)
{
    const bool bName = !sName.trimmed().isEmpty();
    if (nCheck == 1)
        return bName ? DateToggled(sDateBox) : sDate;
    if (nCheck == 2)
        return bName && sDate.isEmpty() ? DateToggled(sDateBox) : sDate;
    return {};
}

} // namespace Commun
