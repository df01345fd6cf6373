/*
 * Interprets stored option texts, edit rights, box input and group rows for the TT window. The
 * option readers fall back to a usable value on unreadable text, while OffsetBoxCheck reports what
 * the box should do with its text. GroupNodes turns the flat group table into nodes linked by key,
 * each parent standing before its children.
 */
#include "app/tt/TTWindowOptions.h"

#include <QSet>

#include <algorithm>

#include "app/Numbers.h"
#include "app/Table2D.h"
#include "app/VbText.h"

namespace TTOptions {

int LastTab(const QString& sStored)
{
    const bool bTab = sStored.size() == 1 && sStored[0] >= u'1' && sStored[0] <= u'5';
    return bTab ? sStored[0].unicode() - u'0' : 1;
}

int FontSize(const QString& sStored)
{
    if (sStored == QLatin1String("8"))
        return 8;
    if (sStored == QLatin1String("12"))
        return 12;
    return 10;
}

double FirstXOffset(const QString& sStored)
{
    double d = 0;
    return Numbers::TextToNumber(sStored, &d) && d >= 0 ? d : 0;
}

bool EditRights(bool bClientMarker, const QString& sLogins, const QString& sUser)
{
    if (!bClientMarker)
        return true;
    // Without this test an empty entry in the list, as after a trailing comma, would match an
    // empty login.
    if (sUser.isEmpty())
        return false;
    for (const QString& s : sLogins.split(u','))
        if (Text::Trim(s).compare(sUser, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

BoxCheck OffsetBoxCheck(const QString& sText, double dMin, double dMax)
{
    BoxCheck check;
    if (sText.isEmpty()) {
        check.kind = BoxCheck::Kind::Replace;
        check.sText = QStringLiteral("0");
        return check;
    }
    // The length is tested before the value, so "1234" is replaced by "123" whatever the limits
    // are.
    if (sText.size() > 3) {
        check.kind = BoxCheck::Kind::Replace;
        check.sText = sText.left(3);
        return check;
    }
    double d = 0;
    // Separators and marks alone are no number, whatever the parser says.
    const bool bMarksOnly =
        std::all_of(sText.begin(), sText.end(), [](QChar c) { return c == u'.' || c == u',' || c == u'!'; });
    // The limits apply to the number as typed, before rounding; dValue keeps its decimals and
    // nValue is the rounded form.
    if (bMarksOnly || !Numbers::TextToNumber(sText, &d) || d < dMin || d > dMax)
        return check;
    check.kind = BoxCheck::Kind::Valid;
    check.dValue = d;
    check.nValue = int(Numbers::RoundHalfEven(d));
    return check;
}

QList<GroupNode> GroupNodes(const Table2D& groups)
{
    QList<GroupNode> nodes;
    QSet<QString> listed;
    for (qsizetype r = 0; r < groups.RowCount(); ++r) {
        const QString sCode = groups.Value(GroupCode, r);
        if (sCode.isEmpty() || listed.contains(sCode))
            continue;
        QString sParent = sCode;
        QString sParentKey = QStringLiteral("_0");
        // Cuts one level at a time until a listed code is found: with only "01" listed, "01.3.2"
        // tries "01.3", then "01", and hangs under "_01". Only rows already read are known here,
        // so a parent has to come before its children in the table.
        for (qsizetype dot = sParent.lastIndexOf(u'.'); dot >= 0; dot = sParent.lastIndexOf(u'.')) {
            sParent.truncate(dot);
            if (listed.contains(sParent)) {
                sParentKey = u'_' + sParent;
                break;
            }
        }
        listed.insert(sCode);
        nodes.append({u'_' + sCode, sParentKey, groups.Value(GroupName, r), sCode});
    }
    return nodes;
}

} // namespace TTOptions
