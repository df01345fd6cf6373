/*
 * Turns a block of rows into the A4 change registration page and writes the small line under a
 * page's frame. Row sizes, head captions and the first registration row come first, because
 * PageA4Next then inserts five rows at block row 32 and enlarges oPageRows through the reference.
 * The margin lines, the bottom line in row nPageRows and the frame borders follow, since they
 * count on the enlarged block. Addresses such as C5 are relative to the block, not to the sheet.
 */
#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

constexpr TableCaption kHead[] = {
    {"C2:Z2", u"Лист регистрации изменений", 0, 0, 0},
    {"E3:N3", u"Номера листов (страниц)", 0, 0, 0},
    {"C3:D4", u"Изм.", 0, 0, 0},
    {"E4:G4", u"изменен-\nных", 11, 9, 13},
    {"H4:I4", u"заменен-\nных", 11, 9, 13},
    {"J4:L4", u"новых", 11, 9, 13},
    {"M4:N4", u"анну-\nлиро-\nванных", 10, 8, 12},
    {"O3:P4", u"Всего\nлистов\n(страниц)\nв доку-\nменте", 10, 9, 11},
    {"Q3:Q4", u"Номер\nдоку-\nмента", 0, 0, 0},
    {"R3:U4", u"Входящий номер\nсопроводи-\nтельного\nдокумента\nи дата", 9, 8, 9},
    {"V3:X4", u"Подпись", 0, 0, 0},
    {"Y3:Z4", u"Дата", 0, 0, 0},
};

// The merged cells of every registration row; column Q stays single.
constexpr const char* kRowCells[] = {"C%1:D%1", "E%1:G%1", "H%1:I%1", "J%1:L%1", "M%1:N%1",
                                     "O%1:P%1", "R%1:U%1", "V%1:X%1", "Y%1:Z%1"};

} // namespace

void clsQuorel::PageA4LR(Range& oPageRows, clsAttDoc& oAD, qint32 nPrevPage, qint32 nPageRows, qint32 nLinesExtWeight,
                         qint32 nLinesIntWeight, bool bAccoFields, const QString& sFontName, bool bLinedLR,
                         const QString& sFirstCell)
{
    const A4FrameCells sheet{oPageRows, sFontName};
    const float fBase = sheet.Size(11, 10, 13);
    oPageRows.Font().SetSize(fBase);
    sheet.R("A1").EntireRow().Font().SetSize(fBase);

    Range head = sheet.R("A2:A4").EntireRow();
    head.SetHorizontalAlignment(xlCenter);
    head.SetVerticalAlignment(xlCenter);
    head.SetOrientation(0);
    head.SetAddIndent(false);
    head.SetIndentLevel(0);
    head.Font().SetSize(sheet.Size(12, 11, 14));
    // The head as tall as makes the frame a following page's height.
    static constexpr double kHeights[] = {27, 27, 43, 25};
    for (int row = 2; row <= 5; ++row)
        oPageRows.Rows(row).SetRowHeight(kHeights[row - 2]);

    sheet.TableCaptions(kHead);

    // The first registration row: the document's current change.
    Range change = sheet.R("C5:Y5");
    change.SetNumberFormat(QStringLiteral("General"));
    change.SetHorizontalAlignment(xlCenter);
    change.SetVerticalAlignment(xlBottom);
    change.SetWrapText(false);
    // Kept in a variable because its bRef decides further down whether E5 gets a formula.
    const FrameText izme = FrameText::Of(oAD, QStringLiteral("aIzmeRef"));
    izme.EmptyStaysEmpty().ToCell(sheet.R("C5"));
    Range notice = sheet.R("Q5");
    FrameText::Of(oAD, QStringLiteral("aNdocRef")).EmptyStaysEmpty().ToCell(notice);
    notice.SetShrinkToFit(true);
    // Rows 5 to 31 get nine merges each. C5 can be filled beforehand because a merge keeps the
    // value of its top left cell.
    for (int row = 5; row <= 31; ++row)
        for (const char* cells : kRowCells)
            oPageRows.RangeAt(QString::fromLatin1(cells).arg(row)).Merge();

    if (izme.bRef)
        sheet.R("E5").SetFormulaR1C1(ChangeLine::Dash(izme.Operand()));
    // Counted from H (column 8), RC[-5] is C5; counted from J (column 10), RC[-7] is C5 as well,
    // so both formulas depend on the same entry.
    sheet.R("H5").SetFormulaR1C1(ChangeLine::Replaced(QStringLiteral("RC[-5]")));
    sheet.R("J5").SetFormulaR1C1(ChangeLine::New(QStringLiteral("RC[-7]")));
    // Page 1's total of sheets (Y32), relative to O5 wherever the sheet stands.
    Range o5 = sheet.R("O5");
    // With O5 on sheet row 45, 45 - 32 = 13 and R[-13] leads back to row 32; ten columns right of
    // O is Y. The minus is part of the text, so O5 has to stand below row 32.
    const QString total = QStringLiteral("R[-%1]c[+10]").arg(o5.Row() - 32);
    // From O (column 15) the two operands are H5 (column 8) and M5 (column 13).
    o5.SetFormulaR1C1(ChangeLine::Total(QStringLiteral("RC[-7]"), QStringLiteral("RC[-2]"), total));
    sheet.R("R5").SetFormulaR1C1(ChangeLine::Dash(QStringLiteral("RC[-1]")));
    FrameText::Of(oAD, QStringLiteral("aIzmdRef")).EmptyStaysEmpty().ToCell(sheet.R("Y5"));

    PageA4Next(oPageRows, nPrevPage + 1, oAD, sFontName, false, sFirstCell);
    if (bAccoFields)
        sheet.MarginFieldLines(nPageRows, nLinesExtWeight).Font().SetColor(0);
    PageA4BottomLine(oPageRows.Rows(nPageRows));

    A4FrameCells::Lines(oPageRows.RangeAt(QStringLiteral("C2:Z%1").arg(nPageRows - 1)), nLinesExtWeight);
    A4FrameCells::Lines(sheet.R("C32:L34"), xlInsideHorizontal, nLinesIntWeight);
    const Range registration = sheet.R("C5:Z31");
    // Comes after the call for the whole frame, so this is the last word on the inner horizontals
    // of rows 5 to 31. Outer edges and verticals are not touched here.
    if (bLinedLR)
        A4FrameCells::Lines(registration, xlInsideHorizontal, nLinesIntWeight);
    else
        registration.Borders(xlInsideHorizontal).SetLineStyle(xlLineStyleNone);
}

void clsQuorel::PageA4BottomLine(Range oRowRange)
{
    // Addresses count from the given row. The ranges A:L, M:R and S:Z together cover the 26
    // columns without a gap.
    const A4FrameCells line{oRowRange, QString()};
    line.Merged("A1:L1");
    Range copied = line.Merged("M1:R1");
    copied.SetHorizontalAlignment(xlLeft);
    A4FrameCells::Caption(u"Копировал").ToCell(copied);
    Range paper = line.R("S1:Z1");
    paper.SetHorizontalAlignment(xlRight);
    paper.Merge();
    A4FrameCells::Caption(u"Формат А4").ToCell(paper);
}
