/*
 * Converts between list rows and the executions table and answers the questions the load window
 * asks about the rows. One column-to-field map drives both directions, so a row built from the
 * table and a table built from the rows agree; the path travels in the row's tag, outside that
 * map. The defaults for new rows live in a NextValues held by the caller: scanning the rows
 * advances it, building a row only reads it, so a scan belongs between two additions. The
 * functions keep no state of their own.
 */
#include "specification/ExecutionsList.h"

#include <QSet>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"

namespace ExecutionsList {

namespace {

// The field of the executions table each column carries; -1 for none.
constexpr qsizetype kFieldOfColumn[ColumnCount] = {VarProj,  VarBase, VarIsp,   VarCode,       VarPict,
                                                   VarLite,  VarMass, -1,       VarPartNumber, VarDescription,
                                                   VarSheet, VarView, VarConfig};

// The number the text begins with, as digits are read from its start.
qint64 LeadingNumber(const QString& sText)
{
    // The bound on n stops the reading before the sum can overflow on a long run of digits. Text
    // without a leading digit gives 0.
    qint64 n = 0;
    for (const QChar c : sText) {
        if (!c.isDigit() || n > 1'000'000'000)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// The number plus one at its own width of two or three digits; the next
// number as it was for other lengths.
QString NumberPlusOne(const QString& sNumber, const QString& sNext)
{
    // The width is a minimum, so "09" gives "10" and "99" grows to "100". A number such as "01.05"
    // has five characters and leaves sNext as it was.
    const qsizetype width = sNumber.size();
    if (width != 2 && width != 3)
        return sNext;
    return QStringLiteral("%1").arg(LeadingNumber(sNumber) + 1, int(width), 10, QChar(u'0'));
}

// Compares exactly, and two empty cells count as a repeat.
bool AllDistinct(const QList<ListRow>& rows, int column)
{
    QSet<QString> seen;
    for (const ListRow& row : rows) {
        const QString sText = Cell(row, column);
        if (seen.contains(sText))
            return false;
        seen.insert(sText);
    }
    return true;
}

} // namespace

QString Cell(const ListRow& row, int column)
{
    // Sub-items start at column 1, hence the shift by one. A row with too few sub-items reads as
    // empty text instead of failing.
    return column == ColProj ? row.text : row.subItems.value(column - 1);
}

void SetCell(ListRow& row, int column, const QString& sText)
{
    if (column == ColProj) {
        row.text = sText;
        return;
    }
    // Column c lives at index c - 1, so a size equal to the column is just enough to hold it.
    if (row.subItems.size() < column)
        row.subItems.resize(column);
    row.subItems[column - 1] = sText;
}

void ScanNextValues(const QList<ListRow>& rows, NextValues& next)
{
    for (const ListRow& row : rows) {
        const QString sNumber = Cell(row, ColVar);
        // An empty number restarts only the number; the next index keeps its value. With "01" as
        // the next number, rows "01" and "02" move it to "02" and then "03", and the index with
        // it.
        if (sNumber.isEmpty()) {
            next.sNumber = QStringLiteral("01");
        } else if (sNumber.compare(next.sNumber) >= 0) {
            next.sNumber = NumberPlusOne(sNumber, next.sNumber);
            next.sIndex = next.sNumber;
        }
    }
}

ListRow RowOfExecution(const Table2D& arr, qsizetype v, const NextValues& next)
{
    ListRow row;
    row.smallIcon = QStringLiteral("sbor");
    // Sized up front to all the columns after the first, so each column has its sub-item even
    // where the table gives nothing.
    row.subItems.resize(ColumnCount - 1);
    for (int column = 0; column < ColumnCount; ++column)
        if (kFieldOfColumn[column] >= 0)
            SetCell(row, column, arr.Value(kFieldOfColumn[column], v));
    // Must follow the copying loop, which would otherwise overwrite the defaults with the empty
    // fields. Several rows built without a scan between them would take the same defaults.
    if (Cell(row, ColCode).isEmpty())
        SetCell(row, ColCode, next.sIndex);
    if (Cell(row, ColVar).isEmpty())
        SetCell(row, ColVar, next.sNumber);
    row.tag = arr.Value(VarAssePath, v);
    // The file name column has no field of its own and is derived from the path kept in the tag.
    SetCell(row, ColFileName, Commun::FileNameOfPath(row.tag));
    return row;
}

bool IsConsistent(const QList<ListRow>& rows)
{
    if (rows.isEmpty())
        return false;
    // A single row passes whatever it holds, even with empty cells, as there is nothing for it to
    // disagree with.
    if (rows.size() == 1)
        return true;
    for (const ListRow& row : rows)
        for (const int column : {ColProj, ColCode, ColBase, ColVar})
            if (Cell(row, column).isEmpty())
                return false;
    for (const ListRow& row : rows)
        for (const int column : {ColProj, ColBase})
            if (Cell(row, column) != Cell(rows.first(), column))
                return false;
    return AllDistinct(rows, ColCode) && AllDistinct(rows, ColVar);
}

bool NumberAccepted(const QList<ListRow>& rows, qsizetype nSelected, const QString& sNumber)
{
    // The range of nSelected is tested here because the selected row is read just below to get its
    // base.
    if (!Commun::IsIspNumber(sNumber) || nSelected < 0 || nSelected >= rows.size())
        return false;
    const QString sBase = Cell(rows[nSelected], ColBase);
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i != nSelected && Cell(rows[i], ColBase) == sBase && Cell(rows[i], ColVar) == sNumber)
            return false;
    return true;
}

bool IndexAccepted(const QList<ListRow>& rows, qsizetype nSelected, const QString& sIndex)
{
    // Unlike the number, the index must be free among the rows of every base. An nSelected outside
    // the list excludes no row, so all of them are compared.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i != nSelected && Cell(rows[i], ColCode) == sIndex)
            return false;
    return true;
}

qsizetype RowWithPath(const QList<ListRow>& rows, const QString& sPath)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].tag.compare(sPath, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString PathFromProject(const QString& sPath, const QString& sProject)
{
    // Looks for the first "/" form only, so the path must use forward slashes: "C:/work/P1/a.x"
    // with project "P1" gives "...P1/a.x".
    const qsizetype p = sPath.indexOf(sProject + u'/');
    return p < 0 ? QString() : QStringLiteral("...") + sPath.mid(p);
}

Table2D GetArrayVar(const QList<ListRow>& rows)
{
    // The first index is the field and the second the execution. Fields that no column carries
    // keep what the new table holds; the file name column is not written back, since the path
    // yields it again.
    Table2D arr(VarFieldCount, rows.size());
    for (qsizetype v = 0; v < rows.size(); ++v) {
        for (int column = 0; column < ColumnCount; ++column)
            if (kFieldOfColumn[column] >= 0)
                arr(kFieldOfColumn[column], v) = Cell(rows[v], column);
        arr(VarAssePath, v) = rows[v].tag;
    }
    return arr;
}

QString CommonValue(const Table2D& arr, qsizetype field, const QString& sMixed)
{
    // Guards the reading of execution 0 below. A single execution returns its own text.
    if (arr.RowCount() == 0)
        return sMixed;
    const QString sFirst = arr(field, 0);
    for (qsizetype v = 1; v < arr.RowCount(); ++v)
        if (arr(field, v) != sFirst)
            return sMixed;
    return sFirst;
}

} // namespace ExecutionsList
