/*
 * Keeps a sheet's table as columns and rows of text and answers calls on them. The constructor
 * sets the rule the rest relies on: at least one row, the header, and one text per column in every
 * row. Calls that use Failing ask it first, then check the indices, and give 0, false or an empty
 * result on refusal. Setters that succeed report to the sheet through AnnotationChanged.
 */
#include "platform/cadhost/TableAnnotation.h"

#include "app/Numbers.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"

namespace cadhost {

TableAnnotation::TableAnnotation(Sheet* sheet, QList<TableColumn> columns, QList<TableRow> rows)
    : m_sheet(sheet), m_columns(std::move(columns)), m_rows(std::move(rows))
{
    // GetColumnTitle reads the first row without asking whether there is one.
    if (m_rows.isEmpty())
        m_rows.append(TableRow());
    // With three columns, a row of one text gains two empty ones and a row of four loses its last;
    // without this a valid column index could run past the texts.
    for (TableRow& row : m_rows)
        row.texts.resize(m_columns.size());
    m_annotation.SetView(sheet ? sheet->SheetView() : nullptr);
}

int TableAnnotation::GetType() const
{
    if (Failing("TableAnnotation.GetType"))
        return 0;
    return TypeCode();
}

int TableAnnotation::GetRowCount() const
{
    if (Failing("TableAnnotation.GetRowCount"))
        return 0;
    return static_cast<int>(m_rows.size());
}

int TableAnnotation::GetColumnCount() const
{
    if (Failing("TableAnnotation.GetColumnCount"))
        return 0;
    return static_cast<int>(m_columns.size());
}

int TableAnnotation::GetColumnType(int column) const
{
    if (Failing("TableAnnotation.GetColumnType") || !HasColumn(column))
        return 0;
    return m_columns.at(column).type;
}

QString TableAnnotation::GetColumnTitle(int column) const
{
    if (Failing("TableAnnotation.GetColumnTitle") || !HasColumn(column))
        return {};
    return m_rows.first().texts.at(column);
}

QString TableAnnotation::GetColumnTitle2(int column, int headerRow) const
{
    if (Failing("TableAnnotation.GetColumnTitle2"))
        return {};
    // This call has had its own Failing check; the guard covers the calls made from here on, among
    // them GetColumnTitle, which asks Failing under its own name.
    const SuspendFailures suspended;
    const std::shared_ptr<Application> application =
        m_sheet && m_sheet->Drawing() ? m_sheet->Drawing()->OwningApplication() : nullptr;
    // The revision is looked at before headerRow: 25 raises for any row, 26 passes. Without a
    // sheet, drawing or application there is no revision to compare, and the call goes on.
    if (application && Numbers::LeadingNumber(application->RevisionNumber()) < 26)
        throw CadError(kNoSuchMember);
    return headerRow == 0 ? GetColumnTitle(column) : QString();
}

QString TableAnnotation::GetText(int row, int column) const
{
    if (Failing("TableAnnotation.GetText") || !HasRow(row) || !HasColumn(column))
        return {};
    return m_rows.at(row).texts.at(column);
}

bool TableAnnotation::SetText(int row, int column, const QString& text)
{
    if (Failing("TableAnnotation.SetText") || !HasRow(row) || !HasColumn(column))
        return false;
    m_rows[row].texts[column] = text;
    AnnotationChanged();
    return true;
}

bool TableAnnotation::GetLockRowHeight(int row) const
{
    if (Failing("TableAnnotation.GetLockRowHeight") || !HasRow(row))
        return false;
    return m_rows.at(row).heightLocked;
}

bool TableAnnotation::SetLockRowHeight(int row, bool lock)
{
    if (Failing("TableAnnotation.SetLockRowHeight") || !HasRow(row))
        return false;
    m_rows[row].heightLocked = lock;
    AnnotationChanged();
    return true;
}

double TableAnnotation::GetRowHeight(int row) const
{
    if (Failing("TableAnnotation.GetRowHeight") || !HasRow(row))
        return 0;
    return m_rows.at(row).height;
}

bool TableAnnotation::SetRowHeight(int row, double height)
{
    // Written as a negation so that NaN, for which height > 0 is false, is refused along with zero
    // and negative heights.
    if (Failing("TableAnnotation.SetRowHeight") || !HasRow(row) || !(height > 0))
        return false;
    m_rows[row].height = height;
    AnnotationChanged();
    return true;
}

Annotation* TableAnnotation::GetAnnotation()
{
    if (Failing("TableAnnotation.GetAnnotation"))
        return nullptr;
    return &m_annotation;
}

// Takes any name, with no search for another holder, unlike the renaming of symbols on a view.
bool TableAnnotation::RenameAnnotation(const QString& name)
{
    m_name = name;
    AnnotationChanged();
    return true;
}

void TableAnnotation::AnnotationChanged()
{
    if (m_sheet)
        m_sheet->NoteChange();
}

int TableAnnotation::ColumnOfType(int type) const
{
    // Scans from the left: with column types 202, 0, 0, asking for 0 gives index 1.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).type == type)
            return i;
    return -1;
}

} // namespace cadhost
