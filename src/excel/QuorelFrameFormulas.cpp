/*
 * Builds the formulas and number formats of the frame's cells: page numbers counted from a first
 * cell, references joined with text, and formats under which a formula's zero shows as nothing.
 */
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"

#include "platform/workbook/Constants.h"
#include "platform/workbook/NumberFormat.h"

using namespace wb;

// "V32" and 2 give =SUM(V32,2). SUM skips text in a referenced cell, where a plain + would give an
// error.
QString clsQuorel::SumFormula(const QString& sRef, qint64 nNumber)
{
    return QStringLiteral("=SUM(") + sRef + u',' + QString::number(nNumber) + u')';
}

QString clsQuorel::ZeroSectionEmpty(const QString& sFormat)
{
    const QString sCode = sFormat.isEmpty() ? kGeneralFormat : sFormat;
    // A format that already has sections is kept, so a second pass changes nothing.
    if (sCode.contains(u';') || sCode == kTextFormat)
        return sFormat;
    if (IsDateFormat(sCode))
        return sCode + QStringLiteral(";;;@");
    // The sections are positive, negative, zero and text: "0.00" becomes "0.00;-0.00;;@", with
    // nothing between the last two semicolons for zero.
    return sCode + QStringLiteral(";-") + sCode + QStringLiteral(";;@");
}

void clsQuorel::FormulaZerosPrintEmpty(Worksheet& ws)
{
    QList<CellRef> cells;
    // The positions are gathered first, so no cell is changed during the walk.
    ws.ForEachFormula([&](CellRef at, const QString&) { cells.append(at); });
    for (const CellRef& at : cells) {
        Range cell = ws.Cells(at.row, at.column);
        const QString sFormat = cell.NumberFormat().value_or(QString());
        const QString sEmptyZero = ZeroSectionEmpty(sFormat);
        if (sEmptyZero != sFormat)
            cell.SetNumberFormat(sEmptyZero);
    }
}

// sText goes in unquoted and must itself be a valid argument: "=A1" and "B1" give
// =CONCATENATE(A1,"     ",B1).
QString clsQuorel::ConcatenateFormula(const QString& sRef, const QString& sText)
{
    QString sArg = sRef;
    sArg.remove(u'=');
    return QStringLiteral("=CONCATENATE(") + sArg + QStringLiteral(",\"     \",") + sText + u')';
}

void clsQuorel::PageNumberCell(Range oCell, const QString& sFontName, const FrameText& oText, const QString& sFirstCell,
                               qint32 nPage, const Range& oSheetNumberCell)
{
    oCell.Merge();
    oCell.Font().SetSize(FontSizeByFontName(sFontName, 12, 11, 14, 12));
    oCell.SetNumberFormat(QStringLiteral("General"));
    if (!oText.sText.isEmpty()) {
        oText.ToCell(oCell);
    } else {
        // nPage counts from 1: with 1 in the first cell, page 3 adds 2 and shows 3.
        oCell.SetFormula(SumFormula(sFirstCell, qint64(nPage) - 1));
        // A document of one sheet prints no sheet number, only the count.
        if (!oSheetNumberCell.IsNothing())
            oSheetNumberCell.Font().SetColor(oCell.Cells(1, 1).Value().ToString() == u"1" ? 0xFFFFFF : 0);
    }
    oCell.SetVerticalAlignment(xlCenter);
}
