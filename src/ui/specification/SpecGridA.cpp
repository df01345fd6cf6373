// Grid A of the specification window: table A row by row, each cell
// formatted by the kind of its row, and the general notes of either grid.
#include <QStringList>

#include <stdexcept>

#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "specification/SpecGridBRows.h"
#include "specification/SpecMarks.h"
#include "specification/SpecTableA.h"
#include "ui/specification/GridRowsKept.h"
#include "ui/specification/SpecGridCells.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

using namespace SpecGridText;

const QString kMissing = QStringLiteral("Отсутствуют");

// Execution k must be in arrVar: table A naming more executions than
// arrVar holds is a fault of the caller.
void CheckExecution(qsizetype k)
{
    if (k < 0 || k >= arrVar.RowCount())
        throw DescribedError(Commun::kErrSubscript);
}

QString VarValue(VarField field, qsizetype k)
{
    CheckExecution(k);
    return arrVar(field, k);
}

// The heading of execution k as table A writes it.
QString HeadingText(qsizetype k)
{
    CheckExecution(k);
    return SpecTableA::VarOboz(k);
}

// One filling of grid A: the working values of the row rules.
class GridAFill : private SpecGridCells {
public:
    GridAFill(const QWidget* window, FlexGrid* grid, const SpecTable& t) : SpecGridCells(window, grid), m_t(t) {}

    // Applies the row rules from row 0 on; the grid row the loop stopped at.
    int Run()
    {
        int r = 0;
        for (qsizetype i = 0; i <= m_t.LastRow(); ++i) {
            r = int(i);
            if (RowRules(i, r))
                break;
        }
        return r;
    }

    qsizetype iNote = 0;
    // Rows without name and note in a row where the filling stopped.
    int nEmpty = 0;

private:
    QString T(qsizetype i, qsizetype c) const { return m_t(i, c); }

    // True when the filling stops at this row.
    bool RowRules(qsizetype i, int& r)
    {
        if (r > Spec::kGridLastStartRow)
            m_grid->AddItem(T(i, SpecCol::Format), r);
        const QString sOboz = T(i, SpecCol::Oboz);
        const QString sNaim = T(i, SpecCol::Naim);
        const QString sPrim = T(i, SpecCol::PrimA);
        // Executions below their base leave the format empty and mark the
        // row as a continuation.
        if (!sOboz.isEmpty() && FormatCell(r, sOboz, T(i, SpecCol::Format), m_sRowBase) && sOboz != m_sRowBase) {
            m_grid->SetTextMatrix(r, SpecCol::Format, QString());
            m_bContinuation = true;
        }
        if (iNote == 0 && sOboz.contains(QStringLiteral("Примечани")))
            iNote = i;
        const bool bHeading =
            sOboz.contains(QStringLiteral("Устанавливают ")) || sOboz.contains(QStringLiteral("Различия исполнений"));
        if (bHeading || m_bDiffBlock || !sNaim.isEmpty() || !sPrim.isEmpty())
            RowKind(i, r, sOboz, sNaim);
        if (sNaim.isEmpty() && sPrim.isEmpty()) {
            if (++nEmpty == Spec::kGridEmptyRowsToStop) {
                m_grid->RemoveItem(m_grid->Rows() - 1);
                m_grid->RemoveItem(m_grid->Rows() - 1);
                return true;
            }
        } else {
            nEmpty = 0;
        }
        return false;
    }

    void RowKind(qsizetype i, int r, const QString& sOboz, const QString& sNaim)
    {
        if (SectionCaptions().contains(sNaim)) {
            m_sSection = sNaim;
            Caption(r, SpecCol::Naim, sNaim, kCenterBottom, true);
        } else if (sOboz.contains(QStringLiteral("Устанавливают "))) {
            Merged(r, sOboz, kCenterBottom, true);
        } else if (sNaim == QStringLiteral("для исполнений")) {
            Merged(r, QStringLiteral("Переменные данные для исполнений"), kCenterBottom, true);
            m_k = 0;
            m_sHeading = HeadingText(m_k);
        } else if (sNaim == QStringLiteral("Различия исполнений")) {
            Caption(r, SpecCol::Naim, sNaim, kLeftBottom, false);
            m_sHeading.clear();
        } else if (sOboz.startsWith(QStringLiteral("Различия исполнений"))) {
            Merged(r, sOboz, kLeftBottom, false);
            m_sHeading.clear();
            m_bDiffBlock = true;
        } else if (m_bDiffBlock && !sOboz.isEmpty()) {
            Merged(r, sOboz, kLeftBottom, false);
        } else if (m_bDiffBlock) {
            m_bDiffBlock = false;
        } else if (!sNaim.isEmpty() && sNaim == m_sHeading) {
            ExecutionHeading(r, sNaim);
        } else if (!sNaim.isEmpty() && (sNaim == m_sLitera || sNaim == m_sCode)) {
            Caption(r, SpecCol::Naim, sNaim, kCenterBottom, true);
            if (sNaim != m_sLitera)
                m_grid->SetTextMatrix(r + 2, SpecCol::Naim, kMissing);
        } else {
            RecordRow(i, r);
        }
    }

    // An execution without rows of its own left "Отсутствуют" on the row of
    // the next heading: it moves up into the empty row between the blocks,
    // so the heading keeps its own row.
    void ExecutionHeading(int r, const QString& sNaim)
    {
        if (m_grid->TextMatrix(r, SpecCol::Naim) == kMissing)
            m_grid->SetTextMatrix(r - 1, SpecCol::Naim, kMissing);
        Caption(r, SpecCol::Naim, sNaim, kCenterBottom, true);
        ++m_j;
        m_sLitera = QStringLiteral("Лит. \"") + SpecTableA::LiteLast(VarValue(VarLite, m_k)) + u'"';
        m_sCode = VarValue(VarCode, m_k);
        if (m_k < arrVar.RowCount() - 1) {
            ++m_k;
            m_sHeading = HeadingText(m_k);
        }
    }

    void RecordRow(qsizetype i, int r)
    {
        ItemCell(i, r);
        DesignationCell(i, r);
        if (const QString sNaim = T(i, SpecCol::Naim); !sNaim.isEmpty())
            NameCell(r, sNaim);
        const QString sKoli = T(i, SpecCol::KoliA);
        if (!sKoli.isEmpty()) {
            m_grid->SetTextMatrix(r, SpecCol::KoliA, sKoli);
            Cell(r, SpecCol::KoliA);
            m_grid->SetCellAlignment(kCenterBottom);
            if (sKoli == QLatin1String("0"))
                m_grid->SetCellForeColor(Qt::white);
        }
        const QString sPrim = T(i, SpecCol::PrimA);
        if (!sPrim.isEmpty()) {
            m_grid->SetTextMatrix(r, SpecCol::PrimA, sPrim);
            Cell(r, SpecCol::PrimA);
            const bool bMark = !m_grid->TextMatrix(r, SpecCol::Format).isEmpty() && Spec::IsMarkSymbol(sPrim);
            m_grid->SetCellAlignment(bMark ? kRightBottom : kLeftBottom);
            if (sPrim == QStringLiteral("по указанию")) {
                m_grid->SetCellFontSize(9);
                m_grid->SetCellForeColor(Qt::blue);
            } else {
                WidthCheck(SpecCol::PrimA, sPrim);
            }
        }
    }

    // One blank marks an item the component did not have when loaded, two
    // an item that changed since.
    void ItemCell(qsizetype i, int r)
    {
        const QString sPozi = T(i, SpecCol::Pozi);
        const QString sTrimmed = Text::Trim(sPozi);
        if (sTrimmed.isEmpty())
            return;
        m_grid->SetTextMatrix(r, SpecCol::Pozi, sTrimmed);
        m_grid->SetTextMatrix(r, SpecCol::ColumnsA - 1, QString::number(m_j));
        Cell(r, SpecCol::Pozi);
        m_grid->SetCellAlignment(kCenterBottom);
        if (sPozi.contains(QStringLiteral("  ")))
            m_grid->SetCellForeColor(Qt::red);
        else if (sPozi.contains(u' '))
            m_grid->SetCellForeColor(QColor(192, 192, 192));
        else
            m_grid->SetCellForeColor(WindowText());
    }

    void DesignationCell(qsizetype i, int r)
    {
        const QString sOboz = T(i, SpecCol::Oboz);
        if (sOboz.isEmpty())
            return;
        QString sShown = sOboz;
        static const QStringList kContinued = {QStringLiteral("Комплексы"), QStringLiteral("Сборочные единицы"),
                                               QStringLiteral("Детали")};
        if (m_sLastBase == m_sRowBase && m_bContinuation && kContinued.contains(m_sSection)) {
            // A section caption between the row and the last designation
            // above it means the base is not shown in this section.
            for (qsizetype m = i - 1; m >= 0;) {
                if (!T(m, SpecCol::Oboz).isEmpty())
                    break;
                --m;
                if (m >= 0 && SectionCaptions().contains(T(m, SpecCol::Naim))) {
                    m_bContinuation = false;
                    break;
                }
            }
            if (m_bContinuation)
                sShown.replace(m_sRowBase, BlanksAsWideAs(m_sRowBase));
            m_bContinuation = false;
        }
        m_grid->SetTextMatrix(r, SpecCol::Oboz, sShown);
        Cell(r, SpecCol::Oboz);
        m_grid->SetCellAlignment(kLeftBottom);
        WidthCheck(SpecCol::Oboz, sOboz);
    }

    const SpecTable& m_t;

    QString m_sRowBase;
    bool m_bContinuation = false;
    QString m_sSection;
    bool m_bDiffBlock = false;
    qsizetype m_k = 0;
    QString m_sHeading;
    QString m_sLitera;
    QString m_sCode;
    int m_j = 0;
};

} // namespace

void frmSpec::FillingGridA()
{
    FlexGrid* grid = fgSpec[0];
    const GridRowsKept kept(grid);
    {
        FlagGuard filling(mbGridFilling);
        grid->SetRows(1);
        grid->SetRows(Spec::kGridStartRows);
    }
    if (arrSpA.LastRow() <= 0)
        return;

    FlagGuard filling(mbGridFilling);
    WindowFontGuard measuring(this, grid->font());
    GridAFill fill(this, grid, arrSpA);
    int r = fill.Run();
    if (fill.iNote != 0)
        AddNotes(grid, arrSpA, fill.iNote, r, fill.nEmpty);
    kept.Restore(grid);
}

void frmSpec::AddNotes(FlexGrid* fgSp, const SpecTable& arrSp, qsizetype iNote, int rEnd, int nEmptyAtEnd)
{
    int r = Spec::NotesStartRow(rEnd, nEmptyAtEnd, cfgEmptyRowsSect8);
    fgSp->SetCol(SpecCol::Oboz);
    const double obozWidth = fgSp->CellWidth();
    fgSp->SetCol(SpecCol::Naim);
    const double naimWidth = fgSp->CellWidth();
    fgSp->SetCol(SpecCol::Oboz);
    for (qsizetype i = iNote; i <= arrSp.LastRow(); ++i) {
        if (r > Spec::kGridLastStartRow)
            fgSp->AddItem(QString(), r);
        const QString sLine = arrSp(i, SpecCol::Oboz);
        if (sLine.isEmpty())
            break;
        fgSp->SetRow(r);
        fgSp->SetCellAlignment(kLeftCenter);
        fgSp->SetMergeCells(FlexGrid::Merge::Free);
        fgSp->SetMergeRow(r, true);
        fgSp->SetTextMatrix(r, SpecCol::Oboz, sLine);
        fgSp->SetTextMatrix(r, SpecCol::Naim, sLine);
        const bool bFits = obozWidth + naimWidth - Twips::TextWidth(font(), sLine) >= kMinFreeWidth;
        fgSp->SetCellForeColor(bFits ? WindowText() : QColor(Qt::blue));
        ++r;
    }
}
