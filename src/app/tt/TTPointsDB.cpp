/*
 * Filters the database points for the window's list and prepares what its edits need. GroupPrefix
 * turns a tree key into the prefix that PointsDBList filters by, and the rows it returns carry
 * their index in the source table. EditorMatchStart maps a match in a row's text to the editor.
 * The remaining functions build question texts and convert tags and slot keys.
 */
#include "app/tt/TTPointsDB.h"

#include "app/CrLf.h"
#include "app/Table2D.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "app/tt/TTListTexts.h"
#include "app/tt/TTPointFields.h"

namespace TTPoints {

QString GroupPrefix(const QString& sNodeKey)
{
    QString sGroup = sNodeKey;
    sGroup.remove(u'_');
    return sGroup == u"0" ? QString() : sGroup;
}

DBList PointsDBList(const Table2D& points, const QString& sGroup, const QString& sFind, const QString& sHint)
{
    DBList list;
    // The field count is tested before a cell is read; a first row without an id counts as an
    // empty table.
    if (points.RowCount() == 0 || points.FieldCount() < HalvinTT::PointFieldCount
        || points(HalvinTT::PointId, 0).isEmpty())
        return list;
    const bool bAll = sFind.isEmpty();
    const bool bSearch = !bAll && sFind != sHint;
    const QString sGroupPattern = clsFunc::StringForCompare(sGroup) + u'*';
    for (qsizetype j = 0; j < points.RowCount(); ++j) {
        if (points(HalvinTT::PointText, j).isEmpty())
            continue;
        // nPoint is the row in the table, not in the list, so it stays valid when rows before it
        // are filtered out.
        DBListRow row{int(j), ReplaceString(points(HalvinTT::PointText, j), kCrLf, LineMarker()), false};
        if (!bAll) {
            if (!Text::Like(clsFunc::StringForCompare(points(HalvinTT::PointGroup, j)), sGroupPattern))
                continue;
            if (bSearch) {
                // Both texts are searched with breaks in marker form, so a search text copied from
                // a row across a break still matches.
                row.bFound = row.sText.contains(sFind, Qt::CaseInsensitive)
                             || ReplaceString(points(HalvinTT::PointDescr, j), kCrLf, LineMarker())
                                    .contains(sFind, Qt::CaseInsensitive);
                if (!row.bFound)
                    continue;
                ++list.nFound;
            }
        }
        list.rows.append(std::move(row));
    }
    return list;
}

int EditorMatchStart(const QString& sRowText, int nPos)
{
    const int nMarkers = int(sRowText.left(nPos).count(LineMarker()));
    // Three leading blanks less one for the zero base give 2, and each three-character marker is a
    // two-character CR LF in the editor. In "ab ¶ cd" the match "cd" at 6 gives 6 + 2 - 1 = 7.
    return nPos + 2 - nMarkers;
}

int TagToNumber(const QString& sTag)
{
    bool bOk = false;
    const int n = sTag.toInt(&bOk);
    return bOk ? n : -1;
}

QString SlotsDeleteQuestion(const QStringList& slotNames)
{
    QString s = QStringLiteral("Данный пункт содержится в следующих заготовках:") + kCrLf;
    for (const QString& sName : slotNames)
        s += kCrLf + u'\t' + u'"' + sName + u'"';
    return s + kCrLf + kCrLf + QStringLiteral("Из этих заготовок пункт будет удален. Все-равно удалить?");
}

QString MoveQuestion(const QString& sGroupName)
{
    return QStringLiteral("Вы действительно хотите выделенные пункты поместить в группу") + kCrLf + kCrLf + u'"'
           + sGroupName + QStringLiteral("\" ?") + kCrLf + u' ';
}

QString SlotKeyRegrouped(const QString& sKey, const QString& sGroup)
{
    const qsizetype nLast = sKey.lastIndexOf(u'_');
    return nLast < 0 ? sKey : sKey.left(nLast + 1) + sGroup;
}

} // namespace TTPoints
