/*
 * Builds and marks the list that sets the spreadsheet's specification beside the CAD side's parts.
 * MeetSides joins both tables into one row per item and sorts them, then DiffMark compares the two
 * halves of each row, appends the marker and sets the colour. PopUpPrepare and CopyText work on
 * marked rows and therefore take the marker off first, while DiffGoTo steps through the red rows.
 */
#include "specification/CompareList.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Numbers.h"
#include "specification/CompareExcelSide.h"

namespace Compare {

// Must keep the order of SubItem shifted by one: column 0 is the row's own text, so SubObnaEx (0)
// is column 1 and SubSort (4) is column 5. The sort column has width 0 because it serves only the
// ordering.
const Column kColumns[SubCount + 1] = {
    {"pozi", "Поз.", 1100, "balloon"}, {"obnaex", "Документ MS Excel", 6500, "bomex"},
    {"koliex", "Кол.", 800, ""},       {"obnasw", "Документ SolidWorks", 6500, "bomsw"},
    {"kolisw", "Кол.", 800, ""},       {"sort", "Sort", 0, ""},
};

QString Unmarked(QString sText)
{
    return sText.remove(kDiffMarker);
}

QString BlanksOut(QString sText)
{
    return sText.remove(u' ');
}

QString KoliForm(const QString& sKoli)
{
    return BlanksOut(sKoli).replace(u'.', u',');
}

// Keys are compared as text, so padding puts "7" (00007) before "12" (00012). Text that is no
// number, a negative number or one above 1e15 is its own key; the bounds also keep the rounding
// within 64 bits.
QString SortKey(const QString& sPozi)
{
    double dPozi = 0;
    if (!Numbers::TextToNumber(sPozi, &dPozi) || dPozi < 0 || dPozi > 1e15)
        return sPozi;
    return QStringLiteral("%1").arg(qRound64(dPozi), 5, 10, QLatin1Char('0'));
}

namespace {

// Items named in the message about repeated items; the rest are counted.
constexpr qsizetype kRepeatedItemsNamed = 10;

// One message for all the items the spreadsheet repeats with another text.
void RepeatedItemsReport(const QStringList& items)
{
    if (items.isEmpty())
        return;
    if (items.size() == 1) {
        Commun::MsgWarn(QStringLiteral("Номер позиции \"") + items[0] + u'"' + kCrLf
                        + QStringLiteral("в спецификации MS Excel") + kCrLf
                        + QStringLiteral("проставлен более одного раза"));
        return;
    }
    QStringList named;
    for (const QString& sPozi : items.mid(0, kRepeatedItemsNamed))
        named << u'"' + sPozi + u'"';
    QString sItems = QStringLiteral("Номера позиций ") + named.join(QStringLiteral(", "));
    // With 13 repeated items ten are named and the message ends the list with 3 more.
    if (items.size() > kRepeatedItemsNamed)
        sItems += QStringLiteral(" и еще ") + QString::number(items.size() - kRepeatedItemsNamed);
    Commun::MsgWarn(sItems + kCrLf + QStringLiteral("в спецификации MS Excel") + kCrLf
                    + QStringLiteral("проставлены более одного раза"));
}

} // namespace

QList<ListRow> MeetSides(const Table2D& arrSpecEx, const Table2D& arrBomSW)
{
    QList<ListRow> rows;
    QHash<QString, qsizetype> byItem;
    // Finds the row of an item, letter case ignored, or adds one. The hash keeps indexes because
    // the list may move its rows as it grows; for the same reason a returned reference is good
    // only until the next call.
    const auto rowOf = [&](const QString& sPozi) -> ListRow& {
        const QString sFolded = sPozi.toCaseFolded();
        if (const auto it = byItem.constFind(sFolded); it != byItem.cend())
            return rows[*it];
        byItem.insert(sFolded, rows.size());
        ListRow& row = rows.emplace_back();
        row.key = sPozi + u'_';
        row.text = sPozi;
        row.subItems.resize(SubCount);
        row.subItems[SubSort] = SortKey(sPozi);
        return row;
    };
    QStringList repeated;
    QSet<qsizetype> repeatedRows;
    for (qsizetype i = 0; i < arrSpecEx.RowCount(); ++i) {
        const QString sPozi = arrSpecEx.Value(Spec::ComparePozi, i);
        if (sPozi.isEmpty())
            continue;
        if (const auto it = byItem.constFind(sPozi.toCaseFolded()); it != byItem.cend()) {
            // A repeat with the same text is dropped silently and its quantity is not added. One
            // with another text is noted once per row, however often it recurs.
            if (rows[*it].subItems[SubObnaEx] != arrSpecEx.Value(Spec::CompareObna, i) && !repeatedRows.contains(*it)) {
                repeatedRows.insert(*it);
                repeated << rows[*it].text;
            }
            continue;
        }
        ListRow& row = rowOf(sPozi);
        row.subItems[SubObnaEx] = arrSpecEx.Value(Spec::CompareObna, i);
        row.subItems[SubKoliEx] = arrSpecEx.Value(Spec::CompareKoli, i);
    }
    RepeatedItemsReport(repeated);
    for (qsizetype i = 0; i < arrBomSW.RowCount(); ++i) {
        const QString sPozi = arrBomSW.Value(Spec::ComparePozi, i);
        if (sPozi.isEmpty())
            continue;
        // An item only the CAD side has gets a new row here, its spreadsheet cells staying empty.
        ListRow& row = rowOf(sPozi);
        row.subItems[SubObnaSw] = arrBomSW.Value(Spec::CompareObna, i);
        row.subItems[SubKoliSw] = arrBomSW.Value(Spec::CompareKoli, i);
    }
    // Stable, so rows with equal keys keep the order in which they were added, spreadsheet rows
    // first.
    std::stable_sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
        return a.subItems[SubSort].compare(b.subItems[SubSort], Qt::CaseInsensitive) < 0;
    });
    return rows;
}

// Expects rows fresh from MeetSides: markers left by an earlier pass would be compared as part of
// the texts.
int DiffMark(QList<ListRow>& rows)
{
    int nDiff = 0;
    for (ListRow& row : rows) {
        QStringList& s = row.subItems;
        const QString sTextEx = BlanksOut(s[SubObnaEx]);
        const QString sTextSw = BlanksOut(s[SubObnaSw]);
        // The CAD text may say more than the spreadsheet's, but not less. An empty spreadsheet
        // text counts as contained, so for a row only the CAD side has, the quantities decide: ""
        // against "2" turns it red.
        const bool bTextAgree = !sTextSw.isEmpty() && sTextSw.contains(sTextEx, Qt::CaseInsensitive);
        const bool bKoliAgree = BlanksOut(s[SubKoliEx]) == KoliForm(s[SubKoliSw]);
        if (bTextAgree && bKoliAgree) {
            row.color = RowColor::Black;
            continue;
        }
        if (!bTextAgree) {
            s[SubObnaEx] += kDiffMarker;
            s[SubObnaSw] += kDiffMarker;
        }
        if (!bKoliAgree) {
            s[SubKoliEx] += kDiffMarker;
            s[SubKoliSw] += kDiffMarker;
        }
        row.color = RowColor::Red;
        ++nDiff;
    }
    return nDiff;
}

// Texts that differ beyond blanks offer each side that has one, plus both together when neither is
// empty. Texts that agree offer a single item, in place 2, captioned with the spreadsheet's text.
// When both are blank the default result stands and no menu is shown.
PopUp PopUpPrepare(const ListRow& row)
{
    PopUp p;
    const QString sEx = Unmarked(row.subItems.value(SubObnaEx));
    const QString sSw = Unmarked(row.subItems.value(SubObnaSw));
    if (sEx.trimmed().isEmpty() && sSw.trimmed().isEmpty())
        return p;
    const QString sCopy = QStringLiteral("Копировать  ");
    if (BlanksOut(sEx) != BlanksOut(sSw)) {
        p.visible[0] = !sEx.isEmpty();
        p.captions[0] = sEx.isEmpty() ? QString() : sCopy + sEx;
        p.visible[1] = !sSw.isEmpty();
        p.captions[1] = sSw.isEmpty() ? QString() : sCopy + sSw;
        p.visible[2] = !sEx.isEmpty() && !sSw.isEmpty();
        p.captions[2] = sCopy + sEx + QStringLiteral("   ") + sSw;
    } else {
        p.visible[2] = true;
        p.captions[2] = sCopy + sEx;
    }
    p.bCountEnabled = Unmarked(row.subItems.value(SubKoliEx)) != Unmarked(row.subItems.value(SubKoliSw));
    p.bShow = true;
    return p;
}

QString CopyText(const ListRow& row, int nIndex)
{
    const QString sEx = Unmarked(row.subItems.value(SubObnaEx));
    const QString sSw = Unmarked(row.subItems.value(SubObnaSw));
    switch (nIndex) {
    case 0: return sEx;
    case 1: return sSw;
    default: return sEx + u'\t' + sSw;
    }
}

// The start row itself is not tested: from -1 with step 1 the search begins at row 0, from 3 with
// step -1 at row 2. The step must not be 0, or the loop could stay on one row forever.
int DiffGoTo(const QList<bool>& red, int nStart, int nStep)
{
    for (qsizetype i = nStart + nStep; i >= 0 && i < red.size(); i += nStep)
        if (red[i])
            return int(i);
    return -1;
}

} // namespace Compare
