// The two specification grids: their set-up with the caption pictures over
// the headers, and the layout of list, splitter and grids for a splitter
// position.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Globals.h"
#include "app/widgets/CLogFont.h"
#include "ui/specification/PictureCaption.h"
#include "ui/specification/SpecGridCells.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

// Grid B's pictures are also coloured from gridA, so both heads keep one text colour.
void HeadColours(PictureBox* pic, const FlexGrid* gridA)
{
    pic->SetBackColor(SpecGridText::HeadColour());
    pic->SetForeColor(gridA->ForeColorFixed());
}

// Both ends are included, and a range whose last is below its first gives 0. The callers rely on
// that: the first caption asks for columns 0 to -1 and so lands at the left edge.
double ColumnsWidth(const FlexGrid* grid, int first, int last)
{
    double sum = 0;
    for (int c = first; c <= last; ++c)
        sum += grid->ColWidth(c);
    return sum;
}

// Reaches just the columns that exist at the call, so a column added afterwards keeps its own
// alignment.
void CentreColumns(FlexGrid* grid)
{
    for (int c = 0; c < grid->Cols(); ++c)
        grid->SetColAlignment(c, Qt::AlignCenter);
}

// The alignment setter takes no cell and works on the current one, so the cell is selected first.
// The selection stays there after the call.
void CellFormat(FlexGrid* grid, int row, int col, Qt::Alignment alignment, const QString& sText)
{
    grid->SetRow(row);
    grid->SetCol(col);
    grid->SetCellAlignment(alignment);
    grid->SetTextMatrix(row, col, sText);
}

} // namespace

// The list must have its final top and height before this runs, because both grids copy them.
void frmSpec::SpecGridsSetup()
{
    QStringList captions = {QStringLiteral("Формат"),
                            QStringLiteral("Зона"),
                            QStringLiteral("Поз."),
                            QStringLiteral("Обозначение"),
                            QStringLiteral("Наименование"),
                            QStringLiteral("Кол."),
                            QStringLiteral(" Приме-\r\n    чание")};
    CLogFont turnedFont;

    FlexGrid* gridA = fgSpec[0];
    gridA->setFont(txtNaim->font());
    gridA->SetWordWrap(true);
    gridA->SetCols(7);
    CentreColumns(gridA);
    // The header cells stay empty because the pictures laid over them carry the captions.
    for (int c = 0; c < 7; ++c)
        gridA->SetTextMatrix(0, c, QString());
    gridA->SetRowHeight(0, 700);
    const double widthsA[] = {340, 340, 440, 2300, 2470, 500, 1100};
    for (int c = 0; c < 7; ++c)
        gridA->SetColWidth(c, widthsA[c]);
    // The eighth column comes after the loops over seven and has no width, so it shows nothing and
    // gets no caption. The visible columns add up to 7490 twips, which leaves 280 of the grid's
    // 7770.
    gridA->SetCols(8);
    gridA->SetColWidth(7, 0);
    Twips::Move(gridA, Twips::Left(gridA), Twips::Top(lvOccu), 7770, Twips::Height(lvOccu));

    const double headA = gridA->RowHeight(0) - 10;
    for (int i = 0; i < 7; ++i) {
        const double W = gridA->ColWidth(i) - 10;
        HeadColours(picHeadA[i], gridA);
        // Each picture starts where the columns before it end: for i = 2 that is 340 + 340 = 680
        // twips.
        Twips::Move(picHeadA[i], ColumnsWidth(gridA, 0, i - 1), 0, W - 10, headA);
        PrintCaption(picHeadA[i], turnedFont, captions[i], W, headA, i < 3);
    }

    FlexGrid* gridB = fgSpec[1];
    gridB->setFont(txtNaim->font());
    gridB->SetCols(16);
    CentreColumns(gridB);
    gridB->SetMergeCells(FlexGrid::Merge::FixedOnly);
    // Columns 0-4 use the caption of the same index, while column 15 takes caption 6, the note.
    // Both header rows get the same text.
    for (int c : {0, 1, 2, 3, 4, 15})
        for (int r : {0, 1})
            gridB->SetTextMatrix(r, c, captions[c == 15 ? 6 : c]);
    gridB->SetMergeRow(0, true);
    // Columns 5-8 share one text and 9-14 one blank, giving the merged row two runs of equal
    // cells. Right alignment in the first and left in the second bring their texts towards the
    // seam.
    for (int c = 5; c <= 8; ++c)
        CellFormat(gridB, 0, c, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Кол. на исполн."));
    gridB->SetRow(0);
    gridB->SetCol(8);
    // The border is set on the current cell, column 8, where the two runs meet.
    gridB->SetCellBorder(Qt::white, 0, 0, 1, 0);
    for (int c = 9; c <= 14; ++c)
        CellFormat(gridB, 0, c, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" "));
    gridB->SetTextMatrix(1, 5, QStringLiteral("-"));
    // Column 5 holds the dash and the numbers follow it: n = 1 puts 01 in column 6, n = 9 puts 09
    // in column 14.
    for (int n = 1; n <= 9; ++n)
        gridB->SetTextMatrix(1, 5 + n, QStringLiteral("0") + QString::number(n));
    const double heightsB[] = {320, 380, 230, 230, 230, 900};
    for (int r = 0; r < 6; ++r)
        gridB->SetRowHeight(r, heightsB[r]);
    const double widthsB[] = {340, 340, 440, 2300, 2470, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 1200};
    for (int c = 0; c < 16; ++c)
        gridB->SetColWidth(c, widthsB[c]);
    Twips::Move(gridB, Twips::Left(gridB), Twips::Top(lvOccu), 12330, Twips::Height(lvOccu));

    captions[5] = QStringLiteral("Кол. на исполн.");
    // Replaced only after grid A's captions are printed: its note column of 1100 twips needs the
    // broken word, while grid B's has 1200.
    captions[6] = QStringLiteral("Примечание");
    constexpr double kHeadB = 730;
    for (int i = 0; i < 5; ++i) {
        const double W = gridB->ColWidth(i) - 10;
        Twips::Move(picHeadB[i], ColumnsWidth(gridB, 0, i - 1), 0, W, kHeadB);
        HeadColours(picHeadB[i], gridA);
        PrintCaption(picHeadB[i], turnedFont, captions[i], W, kHeadB, i < 3);
    }
    // Column 5 starts at 5890 twips; the code pictures below take their left edge from this one.
    Twips::SetLeft(picHeadB[5], ColumnsWidth(gridB, 0, 4));
    Twips::SetTop(picHeadB[5], 0);
    const double noteLeft = ColumnsWidth(gridB, 0, 14);
    const double noteWidth = gridB->ColWidth(15) - 10;
    Twips::Move(picHeadB[6], noteLeft, 0, noteWidth, kHeadB);
    HeadColours(picHeadB[6], gridA);
    PrintCaption(picHeadB[6], turnedFont, captions[6], noteWidth, kHeadB, false);

    // Covers of header rows 2-5 under the captions of columns 0-4 and 15.
    const double coverHeight = 3 * gridB->RowHeight(2) + gridB->RowHeight(5) + 440;
    Twips::Move(picHeadB[7], 0, 750, ColumnsWidth(gridB, 0, 4) - 10, coverHeight);
    // The note's cover meets its caption: the text of the cell under them
    // would show in a gap.
    Twips::Move(picHeadB[8], Twips::Left(picHeadB[6]), kHeadB, noteWidth, coverHeight + 750 - kHeadB);
    for (PictureBox* cover : {picHeadB[7], picHeadB[8]})
        HeadColours(cover, gridA);

    // Rows 0-4 add 1390, so the codes start at 1897.5 twips, inside the tall row 5.
    double codeTop = 507.5;
    for (int r = 0; r <= 4; ++r)
        codeTop += gridB->RowHeight(r);
    for (int k = 0; k < 10; ++k) {
        PictureBox* code = picCode[k];
        // For k = 0 the range 5 to 4 is empty and the offset 0; for k = 3 it is three columns,
        // 1500 twips.
        Twips::Move(code, Twips::Left(picHeadB[5]) + ColumnsWidth(gridB, 5, 4 + k), codeTop, gridB->ColWidth(5) - 10,
                    890);
        code->setFont(gridA->font());
        code->SetForeColor(Qt::black);
        code->SetBackColor(Qt::white);
    }

    // Any other setting value leaves both grids hidden.
    gridA->setVisible(cfgVariantSpec == QLatin1String("0"));
    gridB->setVisible(cfgVariantSpec == QLatin1String("1"));
}

// X is in twips and serves both as the list's width and as the splitter's left edge. A width
// setter that returns false ends the layout there: what was placed before it stays moved, the rest
// keeps its old position.
void frmSpec::ControlsSize(double X)
{
    Twips::SetLeft(cmdMove[0], Twips::Left(lvOccu) + X - Twips::Width(cmdMove[0]));
    Twips::SetLeft(cmdMove[1], Twips::Left(cmdMove[0]));
    if (!Twips::SetWidth(lvOccu, X))
        return;
    Twips::SetLeft(picSplitter, X);
    Twips::SetLeft(lblOccu, Twips::Left(lvOccu));
    if (!Twips::SetWidth(lblOccu, Twips::Width(lvOccu)))
        return;
    if (!Twips::SetWidth(tsVars, X - Twips::Left(tsVars) - Twips::Width(cmdMove[0])))
        return;
    // Both grids get the same left edge, the hidden one too, so the labels can follow grid A
    // whichever is shown.
    Twips::SetLeft(fgSpec[0], X + Twips::Width(picSplitter));
    Twips::SetLeft(fgSpec[1], Twips::Left(fgSpec[0]));
    Twips::SetLeft(lblSpec, Twips::Left(fgSpec[0]));
    Twips::SetLeft(picSp, Twips::Left(fgSpec[0]));
    Twips::SetWidth(picSp, Twips::Width(fraOccu) - Twips::Left(fgSpec[1]));
}
