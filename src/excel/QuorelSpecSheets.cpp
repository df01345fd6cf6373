/*
 * Lays out the heads of two specification sheets: column widths, font sizes, captions, alignment,
 * and links to the list and tree sheets. SPA is described as a table of steps that RunHeadLayout
 * carries out, while SPB formats its ranges directly in a function handed to LayOutHead. In both,
 * the order is part of the result: settings for a whole column come before those of its head
 * cells, which would otherwise be overwritten. Font sizes depend on the font name, and bBlank
 * tells a new sheet, which gets extra formatting and, in SPB, sample entries.
 */
#include "excel/clsQuorel.h"

#include "excel/HeadLayout.h"
#include "excel/ServiceSheets.h"

using namespace wb;

namespace {

using ServiceSheets::kDerevo;
using ServiceSheets::kSpisok;

// A head range: merged, then given its caption.
void MergedCaption(Range r, const QString& sCaption)
{
    // Excel keeps only the upper left cell's content when it merges, so the caption is written
    // afterwards and replaces whatever was left.
    r.Merge();
    r.SetValue(sCaption);
}

// The sheet a head is laid out on: ranges by address, sizes by its font.
struct HeadSheet {
    // Both members are references, so a HeadSheet may live no longer than the sheet and the font
    // name it was made from.
    Worksheet& ws;
    const QString& sFontName;
    Range R(const char* address) const { return ws.RangeAt(QString::fromLatin1(address)); }
    // The sizes go in the order Calibri, Arial, GOST, any other font: Size(11, 9, 12, 12) asks for
    // 9 points in Arial.
    float Size(float fCalibri, float fArial, float fGost, float fOther) const
    {
        return clsQuorel::FontSizeByFontName(sFontName, fCalibri, fArial, fGost, fOther);
    }
};

// On a new sheet the left alignment of D:D and E:E also reaches D1 and E1, which is why C1:G1 is
// centred once more after it. The widths add up to 92.5, the same total as in the OD and VD
// layouts.
const HeadLayout& LayoutSPA()
{
    using enum HeadOp;
    using W = HeadWhen;
    using Pt = FontSizes;
    // Built on the first call and shared by later ones, so nothing that depends on the sheet or
    // the font may be fixed in it; sizes are therefore given as sets of four.
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_SPA"),
        false,
        {
            {Width, "A:A", 3},
            {Size, "A:A", Pt{12, 12, 14, 12}},
            {Size, "A1", Pt{11, 9, 12, 12}, W::Russian},
            {Size, "A1", Pt{14, 11, 14, 12}, W::English},
            {Width, "B:B", 3},
            {Size, "B1", Pt{14, 11, 14, 12}},
            {Centre, "B1"},
            {Width, "C:C", 4},
            {Size, "C:C", Pt{12, 12, 14, 12}},
            {Size, "C1", Pt{14, 11, 14, 12}},
            {Shrink, "C:C", true},
            {Width, "D:D", 30},
            {Shrink, "D:D", true},
            {Width, "E:E", 34},
            {Width, "F:F", 5},
            {Shrink, "F:F", true},
            {Width, "G:G", 13.5},
            {Shrink, "G:G", true},
            {Link, "H1", u"список"},
            {Link, "I1", u"дерево"},
            {Wrap, "G1", true},
            {LanguageCaptions,
             "A1:G1",
             {u"Формат", u"Зона", u"Поз.", u"Обозначение", u"Наименование", u"Кол.", u"Приме-\nчание"}},
            {Vertical, "A1:G1", xlCenter},
            {Horizontal, "A1:G1", xlCenter},
            {Horizontal, "D:D", xlLeft, W::NewSheet},
            {Horizontal, "E:E", xlLeft, W::NewSheet},
            {Rotate, "A1:C1", {}, W::NewSheet},
            {Rotate, "F1", {}, W::NewSheet},
            {Horizontal, "C1:G1", xlCenter, W::NewSheet},
            {Activate},
        },
    };
    return layout;
}

} // namespace

void clsQuorel::ColumnsWidthAndHead_SPA(const QString& sFontName, bool bBlank)
{
    RunHeadLayout(LayoutSPA(), sFontName, bBlank);
}

// Captions span rows 1 and 2, except over the ten execution columns F:O, where row 1 holds the
// common caption and row 2 the execution numbers. Rows 3 to 6 are set last, across all columns.
void clsQuorel::ColumnsWidthAndHead_SPB(const QString& sFontName, bool bBlank, qint32 nVarsCount)
{
    LayOutHead(QStringLiteral("ColumnsWidthAndHead_SPB"), false, [&](Worksheet& ws) {
        const HeadSheet h{ws, sFontName};

        ws.Columns(1).SetColumnWidth(3);
        ws.Columns(1).Font().SetSize(h.Size(12, 12, 14, 12));
        Range a12 = h.R("A1:A2");
        a12.SetOrientation(90);
        a12.SetVerticalAlignment(sFontName == u"Arial" ? xlCenter : xlBottom);
        // Has to follow the size set for the whole of column 1, which would otherwise replace it.
        a12.Font().SetSize(h.Size(11, 9, 12, 12));
        MergedCaption(a12, QStringLiteral("Формат"));
        // A blank sheet starts with the assembly drawing in row 10: its format here, the
        // designation in D10 and the name in E10, below the section caption in E8. For a sheet
        // named X, D10 becomes "X СБ".
        if (bBlank)
            h.R("A10").SetValue(QStringLiteral("A3"));

        ws.Columns(2).SetColumnWidth(3);
        Range b12 = h.R("B1:B2");
        b12.Font().SetSize(h.Size(14, 11, 14, 12));
        b12.SetOrientation(90);
        b12.SetHorizontalAlignment(xlCenter);
        MergedCaption(b12, QStringLiteral("Зона"));
        b12.SetVerticalAlignment(xlCenter);

        Range columnC = ws.Columns(3);
        columnC.SetColumnWidth(4);
        columnC.Font().SetSize(h.Size(12, 12, 14, 12));
        columnC.SetShrinkToFit(true);
        Range c12 = h.R("C1:C2");
        c12.SetOrientation(90);
        c12.Font().SetSize(h.Size(14, 11, 14, 12));
        MergedCaption(c12, QStringLiteral("Поз."));
        c12.SetVerticalAlignment(xlCenter);

        Range columnD = ws.Columns(4);
        columnD.SetColumnWidth(30);
        columnD.SetHorizontalAlignment(xlLeft);
        columnD.SetShrinkToFit(true);
        Range d12 = h.R("D1:D2");
        d12.SetHorizontalAlignment(xlCenter);
        MergedCaption(d12, QStringLiteral("Обозначение"));
        d12.SetVerticalAlignment(xlCenter);
        if (bBlank)
            h.R("D10").SetValue(ws.Name() + QStringLiteral(" СБ"));

        ws.Columns(5).SetColumnWidth(32);
        // Left alignment of the whole column would undo centred cells further down, so a sheet
        // already in use is spared it. On a blank sheet it comes before E8 is centred.
        if (bBlank) {
            ws.Columns(5).SetHorizontalAlignment(xlLeft);
            Range e8 = h.R("E8");
            e8.SetHorizontalAlignment(xlCenter);
            e8.SetValue(QStringLiteral("Документация"));
            e8.Font().SetUnderline(xlUnderlineStyleSingle);
            h.R("E10").SetValue(QStringLiteral("Сборочный чертеж"));
        }
        Range e12 = h.R("E1:E2");
        e12.SetHorizontalAlignment(xlCenter);
        MergedCaption(e12, QStringLiteral("Наименование"));
        e12.SetVerticalAlignment(xlCenter);

        Range executions = ws.Columns(QStringLiteral("F:O"));
        executions.SetColumnWidth(4.5);
        executions.SetVerticalAlignment(xlBottom);
        // Overrides the bottom alignment just given to F:O in the head rows, and reaches past the
        // note column to T.
        h.R("F1:T4").SetVerticalAlignment(xlCenter);
        Range f1 = h.R("F1:I1");
        f1.SetHorizontalAlignment(xlRight);
        MergedCaption(f1, QStringLiteral("Кол. на исполн."));
        Range j1 = h.R("J1:O1");
        j1.Merge();
        j1.SetHorizontalAlignment(xlLeft);
        if (!bBlank)
            j1.SetValue(ws.Name() + u'-');
        Range numbers = h.R("F2:O2");
        // The text format keeps an execution number such as 01 from being turned into the number
        // 1.
        numbers.SetNumberFormat(QStringLiteral("@"));
        numbers.SetHorizontalAlignment(xlCenter);

        ws.Columns(16).SetColumnWidth(15);
        if (bBlank)
            ws.Columns(16).SetHorizontalAlignment(xlLeft);
        Range p12 = h.R("P1:P2");
        p12.SetHorizontalAlignment(xlCenter);
        MergedCaption(p12, QStringLiteral("Примечание"));
        p12.SetVerticalAlignment(xlCenter);

        if (nVarsCount > 10) {
            // Executions past the tenth go right of the note column.
            for (int i = 1; i <= nVarsCount - 10; ++i) {
                // Column 16 holds the notes, so execution 11 goes to column 17. With nVarsCount at
                // 12 the loop formats columns 17 and 18, which are Q and R.
                Range column = ws.Columns(16 + i);
                column.SetColumnWidth(4.5);
                ws.Cells(2, 16 + i).SetNumberFormat(QStringLiteral("@"));
                column.SetVerticalAlignment(xlCenter);
            }
        } else {
            // The links stand in Q1 and R1, the very columns executions 11 and 12 would take, so
            // they are made only when there are at most ten.
            HyperlinkToSheet(h.R("Q1"), sFontName, QString(), SheetSubAddress(kSpisok), kSpisok);
            HyperlinkToSheet(h.R("R1"), sFontName, QString(), SheetSubAddress(kDerevo), kDerevo);
        }

        ws.Rows(1).SetRowHeight(20);
        ws.Rows(2).SetRowHeight(23);
        // These rows come after the columns because the last format written to a cell wins; set
        // earlier, they would take on the left alignment of column D.
        Range rows35 = ws.Rows(QStringLiteral("3:5"));
        rows35.SetRowHeight(15);
        rows35.SetOrientation(90);
        rows35.SetShrinkToFit(true);
        rows35.Font().SetName(QStringLiteral("Arial Narrow"));
        rows35.SetHorizontalAlignment(xlCenter);
        rows35.SetVerticalAlignment(xlCenter);
        Range row6 = ws.Rows(6);
        row6.SetRowHeight(57);
        row6.SetOrientation(90);
        row6.SetShrinkToFit(true);
    });
}
