#pragma once
#include <QList>
#include <QString>

#include "app/ListRow.h"
#include "app/Table2D.h"

// The load window's list of executions as code without the window. A row
// is a ListRow: its text the project, its sub-items the columns after it
// (sub-item i at subItems[i - 1]), its tag the path of the execution's
// assembly file. The executions table it turns into is laid out as arrVar.
namespace ExecutionsList {

// The list's columns, 0 the row's text.
enum Column : int {
    ColProj = 0,
    ColBase,
    ColVar,
    ColCode,
    ColPict,
    ColLite,
    ColMass,
    ColFileName,
    ColPartNumber,
    ColDescription,
    ColSheet,
    ColView,
    ColConfig,
    ColumnCount
};

QString Cell(const ListRow& row, int column);
void SetCell(ListRow& row, int column, const QString& sText);

// The defaults a new row takes for its number and index, carried from one
// added execution to the next.
struct NextValues {
    QString sNumber;
    QString sIndex;
};
// Scans the rows in order: an empty number makes the next number "01"; a
// number not below the next one (compared as text) makes it that number
// plus one, kept to the number's two or three digits ("100" after "99"),
// unchanged for other lengths, and the next index follows it.
void ScanNextValues(const QList<ListRow>& rows, NextValues& next);

// The row of execution v of a table laid out as arrVar: an empty code or
// number takes the next value; the file name column from the path.
ListRow RowOfExecution(const Table2D& arr, qsizetype v, const NextValues& next);

// One row, or two and more with project, index, base and number filled,
// one project and one base for all and no index or number twice. An empty
// list is not.
bool IsConsistent(const QList<ListRow>& rows);

// A number for the selected row: "##", "###" or "##.##", held by no other
// row of the selected row's base designation.
bool NumberAccepted(const QList<ListRow>& rows, qsizetype nSelected, const QString& sNumber);
// An index for the selected row: held by no other row.
bool IndexAccepted(const QList<ListRow>& rows, qsizetype nSelected, const QString& sIndex);

// The row with this path (letter case ignored), -1 for none.
qsizetype RowWithPath(const QList<ListRow>& rows, const QString& sPath);

// The path from the project's folder on, "..." in front: the project name
// followed by a path separator is looked for exactly. "" when it is not in
// the path.
QString PathFromProject(const QString& sPath, const QString& sProject);

// The executions table of the rows in list order; no executions for no rows.
Table2D GetArrayVar(const QList<ListRow>& rows);

// The field's text when every execution holds the same (exact comparison),
// else sMixed; sMixed for no executions.
QString CommonValue(const Table2D& arr, qsizetype field, const QString& sMixed);

} // namespace ExecutionsList
