// Grid B of the specification window: table B in blocks of ten executions,
// each block under its head of execution numbers, litera cells and codes;
// the codes of the first block also drawn turned in the code boxes.
#include <QRegularExpression>

#include <array>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "app/widgets/CLogFont.h"
#include "specification/SpecGridBRows.h"
#include "specification/SpecMarks.h"
#include "specification/SpecTableA.h"
#include "ui/specification/GridRowsKept.h"
#include "ui/specification/PictureCaption.h"
#include "ui/specification/SpecGridCells.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

using namespace SpecGridText;

// Execution number, three litera cells and code, from top to bottom. Row 0 of the grid is not
// among them: it carries the caption over the quantity columns.
constexpr int kHeadRows = 5;
constexpr int kFirstQuantityCol = 5;
const QString kBlank = QStringLiteral(" ");

// One filling of grid B: the values carried from row to row through all
// blocks.
class GridBFill : private SpecGridCells {
public:
    GridBFill(const QWidget* window, FlexGrid* grid, const SpecTable& t, std::array<PictureBox*, 10>& picCode,
              const QColor& headForeColor)
        : SpecGridCells(window, grid), m_t(t), m_picCode(picCode), m_headFore(headForeColor),
          m_nLastIsp(arrVar.RowCount() - 1)
    {
    }

    // The head must come first: for a later block it also adds the nExtent rows that the records
    // are then written into.
    void Block(const Spec::GridBBlock& block, int nExtent)
    {
        Head(block, nExtent);
        for (qsizetype i = block.iFirst; i <= block.iLast; ++i) {
            const int r = block.GridRow(i);
            // The format handed over here is provisional: Row treats the same cell again and
            // clears it when the base designation repeats.
            if (block.InsertsRow(r))
                m_grid->AddItem(m_t(i, SpecCol::Format), r);
            Row(block, i, r);
        }
    }

private:
    QString T(qsizetype i, qsizetype c) const { return m_t(i, c); }

    // The first block's captions, colours and heights are taken as already set up in the grid. A
    // later block gets its rows here and copies the heights of grid rows 1 to 5, so a changed
    // height in the first head carries down to all of them.
    void Head(const Spec::GridBBlock& block, int nExtent)
    {
        const int h1 = block.h1;
        if (block.nBlock > 0) {
            m_grid->SetRows(m_grid->Rows() + nExtent);
            m_grid->SetTextMatrix(h1, SpecCol::Naim, QStringLiteral("Обозн. исполн."));
            for (int h = 0; h < kHeadRows; ++h) {
                m_grid->SetRowHeight(h1 + h, m_grid->RowHeight(1 + h));
                for (int c : {0, 1, 2, 3, 4, int(SpecCol::PrimB)}) {
                    Cell(h1 + h, c);
                    m_grid->SetCellBackColor(HeadColour());
                    if (c == SpecCol::Naim)
                        m_grid->SetCellForeColor(m_headFore);
                }
            }
        }
        for (int j = 0; j < Spec::kGridBExecutionsPerBlock; ++j)
            ExecutionHead(block, j);
    }

    void ExecutionHead(const Spec::GridBBlock& block, int j)
    {
        const int q = kFirstQuantityCol + j;
        const qsizetype k = block.Execution(j);
        const bool bFirst = block.nBlock == 0;
        const QString sIsp = k <= m_nLastIsp ? arrVar(VarIsp, k) : QString();
        // Cleared before the column is known to have an execution, so a box without one, or with
        // codes switched off, does not keep the code of an earlier filling.
        if (bFirst)
            m_picCode[size_t(j)]->Cls();
        // Blanks are written even where no execution exists, which wipes out what the column
        // showed before.
        QStringList heads(kHeadRows, kBlank);
        if (!sIsp.isEmpty()) {
            const QString& sLite = arrVar(VarLite, k);
            const QString& sCode = arrVar(VarCode, k);
            // The base execution is shown as a dash only at index 0. The litera parts run from the
            // third down to the first, so the first one stands lowest, just above the code.
            heads = {k == 0 && Commun::IsBaseIsp(sIsp) ? QStringLiteral("-") : sIsp, SpecTableA::Lite3(sLite),
                     SpecTableA::Lite2(sLite), SpecTableA::Lite1(sLite), cfgViewCodes ? sCode : kBlank};
            if (bFirst && cfgViewCodes) {
                PictureBox* box = m_picCode[size_t(j)];
                PrintCaption(box, m_turnedFont, sCode, Twips::Width(box), Twips::Height(box), true);
            }
        }
        for (int h = 0; h < kHeadRows; ++h)
            m_grid->SetTextMatrix(block.h1 + h, q, heads[h]);
        if (!bFirst)
            return;
        // Executions 0 to 3 fall into columns 5 to 8 and carry the caption; from column 9 on the
        // base designation with a dash stands there instead, to be continued by the number below.
        if (q <= 8) {
            m_grid->SetTextMatrix(0, q, QStringLiteral("Кол. на исполн."));
            Cell(0, q);
            m_grid->SetCellAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            m_grid->SetTextMatrix(0, q, arrVar.Value(VarBase, 0) + u'-');
        }
    }

    // FormatCell sees each row that has a designation, even one that draws nothing more, because
    // it moves the last base on. A repeat it reports stays pending in m_bRepeat until a
    // designation uses it or a section caption drops it.
    void Row(const Spec::GridBBlock& block, qsizetype i, int r)
    {
        const QString sOboz = T(i, SpecCol::Oboz);
        const QString sNaim = T(i, SpecCol::Naim);
        const QString sPrim = T(i, SpecCol::PrimB);
        QString sBase;
        if (!sOboz.isEmpty() && FormatCell(r, sOboz, T(i, SpecCol::Format), sBase)) {
            m_grid->SetTextMatrix(r, SpecCol::Format, QString());
            m_bRepeat = true;
        }
        const bool bInstall = sOboz.contains(QStringLiteral("Устанавливают "));
        if (sNaim.isEmpty() && sPrim.isEmpty() && !bInstall)
            return;
        if (SectionCaptions().contains(sNaim)) {
            m_sSection = sNaim;
            m_bRepeat = false;
            Caption(r, SpecCol::Naim, sNaim, kCenterBottom, true);
        } else if (bInstall) {
            Merged(r, sOboz, kCenterBottom, true);
        } else {
            // The item goes in before the name, since NameCell reads the item cells back from the
            // grid to recognise a standards group.
            ItemCell(i, r);
            DesignationCell(r, sOboz);
            if (!sNaim.isEmpty())
                NameCell(r, sNaim);
            Quantities(block, i, r);
            NoteCell(r, sPrim);
        }
    }

    // One blank marks an item the component did not have when loaded, two
    // an item that changed since; an item repeating the one above is hidden.
    void ItemCell(qsizetype i, int r)
    {
        // Only an item with a digit from 1 to 9 can count as a repeat, so a dash or a zero in
        // successive rows stays visible.
        static const QRegularExpression kDigit(QStringLiteral("[1-9]"));
        const QString sPozi = T(i, SpecCol::Pozi);
        const QString sTrimmed = Text::Trim(sPozi);
        if (sTrimmed.isEmpty())
            return;
        m_grid->SetTextMatrix(r, SpecCol::Pozi, sTrimmed);
        Cell(r, SpecCol::Pozi);
        m_grid->SetCellAlignment(kCenterBottom);
        // The repeat test comes first and hides the item whatever blanks it has. Two blanks are
        // tested before one, as a text with two also contains one: "  7" turns red, " 7" grey.
        if (sTrimmed.contains(kDigit) && sTrimmed == m_sPrevItem)
            m_grid->SetCellForeColor(Qt::white);
        else if (sPozi.contains(QStringLiteral("  ")))
            m_grid->SetCellForeColor(Qt::red);
        else if (sPozi.contains(u' '))
            m_grid->SetCellForeColor(QColor(192, 192, 192));
        else
            m_grid->SetCellForeColor(WindowText());
        m_sPrevItem = sTrimmed;
    }

    // Under assemblies and details a repeated base is shown as blanks as
    // wide as the base, so the execution part stands under it.
    void DesignationCell(int r, const QString& sOboz)
    {
        if (sOboz.isEmpty())
            return;
        QString sShown = sOboz;
        static const QStringList kContinued = {QStringLiteral("Комплексы"), QStringLiteral("Сборочные единицы"),
                                               QStringLiteral("Детали")};
        if (m_bRepeat && kContinued.contains(m_sSection)) {
            // With АБВ.1 as the last base, АБВ.1-02 is shown as blanks followed by -02.
            sShown.replace(m_sLastBase, BlanksAsWideAs(m_sLastBase));
            m_bRepeat = false;
        }
        m_grid->SetTextMatrix(r, SpecCol::Oboz, sShown);
        Cell(r, SpecCol::Oboz);
        m_grid->SetCellAlignment(kLeftBottom);
        // The full designation is measured, not the blanked text, so a shortened row gets the same
        // colour as a full one.
        m_grid->SetCellForeColor(Fits(SpecCol::Oboz, sOboz) ? WindowText() : QColor(Qt::blue));
    }

    void Quantities(const Spec::GridBBlock& block, qsizetype i, int r)
    {
        for (int j = 0; j < Spec::kGridBExecutionsPerBlock; ++j) {
            const qsizetype k = block.Execution(j);
            // Leaving the loop here relies on the execution index growing with j; the remaining
            // columns of the last block stay empty.
            if (k > m_nLastIsp)
                break;
            const QString sKoli = T(i, SpecCol::KoliB(k));
            if (sKoli.isEmpty())
                continue;
            const int c = kFirstQuantityCol + j;
            m_grid->SetTextMatrix(r, c, sKoli);
            Cell(r, c);
            if (r > kHeadRows - 1)
                m_grid->SetCellAlignment(kCenterBottom);
            // The zero stays in the cell as text and is merely painted white.
            if (sKoli == QLatin1String("0"))
                m_grid->SetCellForeColor(Qt::white);
        }
    }

    void NoteCell(int r, const QString& sPrim)
    {
        if (sPrim.isEmpty())
            return;
        m_grid->SetTextMatrix(r, SpecCol::PrimB, sPrim);
        Cell(r, SpecCol::PrimB);
        // The format is read back from the grid, not from the table: a repeated base has had it
        // cleared, and its mark then stands at the left like an ordinary note.
        const bool bMark = !m_grid->TextMatrix(r, SpecCol::Format).isEmpty() && Spec::IsMarkSymbol(sPrim);
        m_grid->SetCellAlignment(bMark ? kRightBottom : kLeftBottom);
        m_grid->SetCellForeColor(Fits(SpecCol::PrimB, sPrim) ? WindowText() : QColor(Qt::blue));
    }

    const SpecTable& m_t;
    std::array<PictureBox*, 10>& m_picCode;
    const QColor m_headFore;
    const qsizetype m_nLastIsp;
    CLogFont m_turnedFont;

    bool m_bRepeat = false;
    QString m_sSection;
    // Rows without an item leave this untouched, and so do captions and block changes, so a repeat
    // is found across them too.
    QString m_sPrevItem;
};

} // namespace

// The rows to keep are noted before the grid shrinks and restored last, while mbGridFilling is
// still set, so row changes raised on the way do not run the click handling.
void frmSpec::FillingGridB()
{
    FlexGrid* grid = fgSpec[1];
    const GridRowsKept kept(grid);
    {
        FlagGuard filling(mbGridFilling);
        // Rows 0 to 5 survive this step; the rows below them are dropped and made anew, so no old
        // record remains even when the layout turns out empty.
        grid->SetRows(kHeadRows + 1);
        grid->SetRows(Spec::kGridStartRows);
    }
    const Spec::GridBLayout layout = Spec::GridBRows(arrSpB, arrVar.RowCount() - 1);
    if (layout.blocks.isEmpty())
        return;

    FlagGuard filling(mbGridFilling);
    // Fits and the blanks measure in the window's font, so it has to equal the grid's for as long
    // as the blocks are written.
    WindowFontGuard measuring(this, grid->font());
    GridBFill fill(this, grid, arrSpB, picCode, fgSpec[0]->ForeColorFixed());
    // The row after the first block, counted from 0, equals the number of rows that block takes,
    // and each later block is given as many.
    const int nExtent = layout.blocks.first().NextHeadRow();
    for (const Spec::GridBBlock& block : layout.blocks)
        fill.Block(block, nExtent);
    if (layout.iNote != 0)
        AddNotes(grid, arrSpB, layout.iNote, layout.EndRow(), layout.blocks.last().nEmpty);
    kept.Restore(grid);
}
