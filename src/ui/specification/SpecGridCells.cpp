/*
 * Writes and formats single cells for a grid filling, working on the grid's current cell: Cell
 * moves it, and the formatting calls that follow apply to wherever it stands. Widths come from the
 * window's font at the moment of the call, so the window must already carry the grid's font. The
 * last base designation is the one value kept between rows, which makes FormatCell depend on rows
 * being passed in display order. NameCell looks back at the two rows above, so these must be
 * complete before it runs.
 */
#include "ui/specification/SpecGridCells.h"

#include "app/Oboz.h"
#include "specification/SpecTable.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

using namespace SpecGridText;

const QStringList& SpecGridText::SectionCaptions()
{
    static const QStringList captions = {QStringLiteral("Документация"),        QStringLiteral("Комплексы"),
                                         QStringLiteral("Сборочные единицы"),   QStringLiteral("Детали"),
                                         QStringLiteral("Стандартные изделия"), QStringLiteral("Прочие изделия"),
                                         QStringLiteral("Материалы"),           QStringLiteral("Комплекты")};
    return captions;
}

QColor SpecGridText::HeadColour()
{
    return {240, 246, 248};
}

QColor SpecGridText::WindowText()
{
    return Colors::Color(Colors::vbWindowText);
}

void SpecGridCells::Cell(int r, int c)
{
    m_grid->SetRow(r);
    m_grid->SetCol(c);
}

double SpecGridCells::Width(const QString& s) const
{
    return Twips::TextWidth(m_window->font(), s);
}

bool SpecGridCells::Fits(int c, const QString& s) const
{
    // A column of 1000 twips takes a text of up to 935.
    return m_grid->ColWidth(c) - Width(s) >= kMinFreeWidth;
}

void SpecGridCells::WidthCheck(int c, const QString& s)
{
    if (Fits(c, s)) {
        m_grid->SetCellForeColor(WindowText());
    } else {
        m_grid->SetCellFontSize(9);
        m_grid->SetCellForeColor(Qt::blue);
    }
}

void SpecGridCells::Caption(int r, int c, const QString& s, Qt::Alignment alignment, bool bUnderline)
{
    m_grid->SetTextMatrix(r, c, s);
    Cell(r, c);
    m_grid->SetCellAlignment(alignment);
    m_grid->SetCellFontUnderline(bUnderline);
}

void SpecGridCells::Merged(int r, const QString& s, Qt::Alignment alignment, bool bUnderline)
{
    m_grid->SetMergeCells(FlexGrid::Merge::Free);
    m_grid->SetMergeRow(r, true);
    // Both columns get the same text because row merging joins neighbouring cells with equal
    // contents.
    m_grid->SetTextMatrix(r, SpecCol::Naim, s);
    Caption(r, SpecCol::Oboz, s, alignment, bUnderline);
}

bool SpecGridCells::FormatCell(int r, const QString& sOboz, const QString& sFormat, QString& sBase)
{
    Cell(r, SpecCol::Format);
    m_grid->SetCellAlignment(kCenterBottom);
    // A designation with a blank leaves the last base as it was, so the row after it can still
    // count as a repeat of the row before.
    if (sOboz.contains(u' ')) {
        m_grid->SetTextMatrix(r, SpecCol::Format, sFormat);
        return false;
    }
    sBase = Commun::ObozSplit(sOboz);
    if (sBase != m_sLastBase) {
        m_grid->SetTextMatrix(r, SpecCol::Format, sFormat);
        m_sLastBase = sBase;
        return false;
    }
    // An empty base equal to an empty last base is no repeat; the cell then keeps the text it had.
    return !sBase.isEmpty();
}

QString SpecGridCells::BlanksAsWideAs(const QString& s) const
{
    QString sBlanks(s.size(), u' ');
    const double width = Width(s);
    // One blank per character is the start, and more are added while a blank is narrower than the
    // average character.
    while (Width(sBlanks) < width)
        sBlanks += u' ';
    return sBlanks;
}

void SpecGridCells::NameCell(int r, const QString& sNaim)
{
    Caption(r, SpecCol::Naim, sNaim, kLeftBottom, false);
    if (sNaim == QStringLiteral("Ведомость эксплуатационных")) {
        m_grid->SetCellForeColor(WindowText());
        m_grid->SetCellFontSize(9);
    } else {
        WidthCheck(SpecCol::Naim, sNaim);
    }
    // Comes after the width check so that its red and its size replace what that check set.
    if (sNaim == QLatin1String("?")) {
        m_grid->SetCellForeColor(Qt::red);
        m_grid->SetCellFontBold(true);
        m_grid->SetCellFontSize(15);
    }
    StandardsGroup(r);
}

void SpecGridCells::StandardsGroup(int r)
{
    const QString sGost = QStringLiteral("ГОСТ");
    // With r = 12, rows 11 and 12 must both lack an item and name a ГОСТ; row 10 is then taken as
    // the group's name without a test. The test of r comes first because it guards the reads
    // above.
    if (r < 2 || !m_grid->TextMatrix(r, SpecCol::Pozi).isEmpty() || !m_grid->TextMatrix(r - 1, SpecCol::Pozi).isEmpty()
        || !m_grid->TextMatrix(r, SpecCol::Naim).contains(sGost)
        || !m_grid->TextMatrix(r - 1, SpecCol::Naim).contains(sGost))
        return;
    Cell(r - 2, SpecCol::Naim);
    m_grid->SetCellAlignment(Qt::AlignCenter);
    Cell(r - 1, SpecCol::Naim);
    m_grid->SetCellAlignment(kCenterBottom);
    m_grid->SetCellFontUnderline(true);
    m_grid->SetCellBorder(Qt::white, 0, 0, 0, 1);
    // The current cell ends on the row's name again, as NameCell's callers would find it without a
    // group.
    Cell(r, SpecCol::Naim);
    m_grid->SetCellAlignment(kCenterTop);
}
