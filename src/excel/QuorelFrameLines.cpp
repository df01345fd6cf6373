/*
 * Translates line weight codes, and removes the line between neighbouring rows that both hold ГОСТ
 * and have nothing in the Поз. column.
 */
#include "excel/clsQuorel.h"

#include "platform/workbook/Constants.h"

using namespace wb;

qint32 clsQuorel::BorderWeightByCode(const QString& sCode)
{
    if (sCode == u"0")
        return xlHairline;
    if (sCode == u"1")
        return xlThin;
    if (sCode == u"2")
        return xlMedium;
    if (sCode == u"3")
        return xlThick;
    // No weight at all: the caller must put its own default in place of 0.
    return 0;
}

namespace {

// Every search sets its options: a search elsewhere may have changed them.
FindOptions InValues(int lookAt, std::optional<CellRef> after = std::nullopt)
{
    FindOptions o;
    o.after = after;
    o.lookIn = xlValues;
    o.lookAt = lookAt;
    return o;
}

} // namespace

void clsQuorel::FormingRolledMetal(const WorksheetPtr& oSheet)
{
    if (!oSheet)
        RaiseNotSet();
    const Range all = oSheet->AllCells();
    const Range head = all.Find(QStringLiteral("Поз."), InValues(xlWhole));
    if (head.IsNothing())
        return;
    const int colPozi = head.Column();

    const QString sGost = QStringLiteral("ГОСТ");
    const Range first = all.Find(sGost, InValues(xlPart));
    if (first.IsNothing())
        return;
    auto noItem = [&](int row) { return oSheet->Cells(row, colPozi).Value().ToString().isEmpty(); };
    Range cur = first;
    // The search wraps round at the end of the sheet, so coming back to the first hit ends the
    // loop. A single hit finds itself: the row difference is 0 and no line is touched.
    for (;;) {
        const Range next = all.Find(sGost, InValues(xlPart, cur.Area().TopLeft()));
        // Hits in rows 12 and 13 qualify, in 12 and 14 not. The merged areas are taken so that the
        // line goes over their full width.
        if (next.Row() - cur.Row() == 1 && noItem(cur.Row()) && noItem(next.Row()))
            oSheet->RangeBetween(cur.MergeArea(), next.MergeArea()).Borders(xlInsideHorizontal).SetLineStyle(xlNone);
        if (next == first)
            return;
        cur = next;
    }
}
