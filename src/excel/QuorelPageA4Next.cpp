/*
 * Builds the lower end of an A4 page: five inserted rows with the change table, the designation
 * and the page number, then the fields in the left margin. PageA4NextAdd first puts a copied head
 * row into the block and then hands over to PageA4Next. Both insert whole sheet rows and enlarge
 * oPageRows by reference, so whatever stood below the insertion point moves down. IzmlFormula
 * supplies the change entries, which can blank themselves out by formula.
 */
#include "attributes/clsAttDoc.h"
#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// Whole rows inserted in front of the block row: the block grows by them.
void InsertBlockRows(Range& oPageRows, const QString& sRows, int nCount)
{
    // sRows has to span exactly nCount rows, because the insertion follows the address and the new
    // size follows the count. The assignment below reaches the caller's range too.
    oPageRows.RangeAt(sRows).EntireRow().Insert();
    oPageRows = oPageRows.Resize(oPageRows.RowsCount() + nCount, oPageRows.ColumnsCount());
}

} // namespace

void clsQuorel::PageA4NextAdd(Range& oPageRows, qint32 nPrevPage, clsAttDoc& oAD, const QString& sFontName,
                              const QString& sFirstCell)
{
    Worksheet& ws = CurSheetOrRaise();
    InsertBlockRows(oPageRows, QStringLiteral("A2"), 1);
    Range head = oPageRows.RangeAt(QStringLiteral("A2")).EntireRow();
    head.SetRowHeight(43);
    head.SetInteriorColorIndex(xlColorIndexNone);
    FontRef font = head.Font();
    font.SetBold(false);
    font.SetColor(0);
    font.SetName(sFontName);
    font.SetUnderline(xlUnderlineStyleNone);
    // The source is row 1 of the sheet, not of the block. Copying cells does not bring a row
    // height along, hence the 43 set above.
    ws.RangeAt(QStringLiteral("C1:Z1")).Copy(oPageRows.RangeAt(QStringLiteral("C2:Z2")));
    PageA4Next(oPageRows, nPrevPage + 1, oAD, sFontName, false, sFirstCell);
}

void clsQuorel::PageA4Next(Range& oPageRows, qint32 nPage, clsAttDoc& oAD, const QString& sFontName, bool bTitPage,
                           const QString& sFirstCell)
{
    Worksheet& ws = CurSheetOrRaise();
    // Has to come before page is built, so that page addresses the enlarged block.
    InsertBlockRows(oPageRows, QStringLiteral("A32:A36"), 5);
    const A4FrameCells page{oPageRows, sFontName};
    const auto caption = &A4FrameCells::Caption;
    const float fBase = page.Size(11, 10, 13);

    // Excel gives inserted rows the format of a neighbour, so the properties the stamp relies on
    // are set afresh.
    Range frame = page.R("A32:A36").EntireRow();
    frame.SetRowHeight(15);
    frame.SetHorizontalAlignment(xlCenter);
    frame.SetVerticalAlignment(xlTop);
    frame.SetWrapText(false);
    frame.SetInteriorColorIndex(xlColorIndexNone);
    frame.SetNumberFormat(QStringLiteral("General"));
    frame.SetShrinkToFit(false);
    FontRef font = frame.Font();
    font.SetBold(false);
    font.SetColor(0);
    font.SetItalic(bCurFontItalic);
    font.SetName(sFontName);
    font.SetSize(fBase);
    font.SetUnderline(xlUnderlineStyleNone);
    // 6 + 9 = 15: merged rows 33:34 are as tall as an ordinary row, while the split between them
    // divides column Z into 15 + 6 = 21 points for the caption and 9 + 15 = 24 for the number.
    page.R("A33").EntireRow().SetRowHeight(6);
    page.R("A34").EntireRow().SetRowHeight(9);

    // A title page skips the lower stamp and gets the margin fields alone.
    if (!bTitPage) {
        // The lower change row (33:34) shows the document's current change.
        const FrameText izml = FrameText::Of(oAD, QStringLiteral("aIzmlRef"));
        auto change = [&](const char* sRefMember) {
            return IzmlFormula(izml, FrameText::Of(oAD, QString::fromLatin1(sRefMember)));
        };
        change("aIzmeRef").ToCell(page.Merged("C33:C34"));
        Range c35 = page.Merged("C35");
        c35.Font().SetSize(page.Size(10, 8, 11));
        c35.SetShrinkToFit(false);
        page.Merged("D32:E32");
        change("aIzmlRef").ToCell(page.Merged("D33:E34"));
        page.Merged("D35:E35");
        page.Merged("F32:H32").SetShrinkToFit(true);
        Range notice = page.Merged("F33:H34");
        change("aNdocRef").ToCell(notice);
        notice.SetShrinkToFit(true);
        page.Merged("F35:H35");
        page.Merged("I35:J35");
        page.Merged("I32:J32");
        page.Merged("I33:J34");
        page.DateCells(page.Merged("K32:L32"));
        change("aIzmdRef").ToCell(page.R("K33"));
        page.DateCells(page.Merged("K33:L34"));
        page.Merged("K35:L35");
        page.ChangeCaptions("C35:K35");
        Range oboz = page.Merged("M32:Y35");
        FrameText::Of(oAD, QStringLiteral("aObozRef")).ToCell(oboz);
        oboz.Font().SetSize(page.Size(20, 18, 22));
        oboz.SetVerticalAlignment(xlCenter);
        Range sheet = page.Merged("Z32:Z33");
        caption(u"Лист").ToCell(sheet);
        sheet.SetVerticalAlignment(xlCenter);
        PageNumberCell(page.R("Z34:Z35"), sFontName, FrameText{}, sFirstCell, nPage, Range());
    }

    static constexpr A4MarginField kFields[] = {
        {"A31:A35", u"Инв. № подл.", xlBottom, "B31:B35", "aInpoRef", xlBottom},
        {"A27:A30", u"Подп. и дата", 0, "B27:B30", "aInpdRef", xlTop},
        {"A24:A26", u"Взам. инв. №", 0, "B24:B26", "aInvzRef", xlBottom},
    };
    page.MarginFields(oAD, kFields, fBase, page.Size(12, 11, 14));
    // Page 1's fields of the duplicate, seven rows from block row 17.
    ws.RangeAt(QStringLiteral("A16:B22")).Copy(page.R("A17:B24"));
}

// Makes an entry depend on the change it belongs to. "=X!A1" and "=X!B1" become
// =IF(OR(X!A1="Все",X!A1="—"),,X!B1); with its middle argument left out, Excel's IF gives 0.
FrameText clsQuorel::IzmlFormula(const FrameText& oIzml, const FrameText& oRef)
{
    if (oRef.sText.isEmpty())
        return {};
    // Without a reference there is no cell to test, so oRef passes through unchanged.
    if (!oIzml.bRef)
        return oRef;
    auto operand = [](const FrameText& t) {
        if (!t.bRef)
            return t.Operand();
        // Removes each equals sign, not just the leading one, as the text becomes part of a larger
        // formula.
        QString s = t.sText;
        return s.remove(u'=');
    };
    const QString i = operand(oIzml);
    // The two-argument arg fills both places in one pass, so a percent sign inside the first
    // operand is not substituted again.
    return {QStringLiteral("=IF(OR(%1=\"Все\",%1=\"—\"),,%2)").arg(i, operand(oRef)), true};
}
