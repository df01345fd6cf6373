#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A specification table addressed t(row, column), both from 0. The columns
// are fixed when the table is made; a write below the last row adds rows,
// and a read outside the table gives an empty text.
//
// Table B: 0 format, 1 zone, 2 item, 3 designation, 4 name, 5 to 14 the
// quantities of executions 0 to 9, 15 note, 16 and up the quantities of
// executions 10 and up; six head rows. Table A: 0 to 4 as in table B,
// 5 quantity, 6 note and a spare column 7; one head row. A table whose last
// column index is below 9 is table A.
class SpecTable {
public:
    SpecTable() = default;
    explicit SpecTable(qsizetype nColumns, qsizetype nRows = 0);

    qsizetype ColumnCount() const { return m_nColumns; }
    qsizetype LastColumn() const { return m_nColumns - 1; }
    qsizetype RowCount() const { return m_rows.size(); }
    qsizetype LastRow() const { return m_rows.size() - 1; }

    bool IsTableA() const { return LastColumn() < 9; }
    // 6 in table A, 15 in table B.
    qsizetype NoteColumn() const;

    QString operator()(qsizetype row, qsizetype column) const;
    // The same text read in place, for a walk over a table that does not
    // change meanwhile: no copy is made.
    const QString& At(qsizetype row, qsizetype column) const;
    // A column outside the table or a negative row is the caller's fault:
    // nothing is written.
    void Set(qsizetype row, qsizetype column, const QString& sText);

    bool operator==(const SpecTable& o) const = default;

private:
    qsizetype m_nColumns = 0;
    QList<QStringList> m_rows;
};

// Columns shared by both tables, and those of each.
namespace SpecCol {
inline constexpr qsizetype Format = 0;
inline constexpr qsizetype Zone = 1;
inline constexpr qsizetype Pozi = 2;
inline constexpr qsizetype Oboz = 3;
inline constexpr qsizetype Naim = 4;
inline constexpr qsizetype KoliA = 5;
inline constexpr qsizetype PrimA = 6;
inline constexpr qsizetype PrimB = 15;
// Quantity column of execution k in table B: column 15 is skipped.
inline constexpr qsizetype KoliB(qsizetype k)
{
    return k <= 9 ? 5 + k : 6 + k;
}
// The intermediate table between tables B and A: columns 0 to 6 as in
// table A (3 holds the note lines in the rows of the notes), 7 the execution
// number of the row's execution and 8 its code, both empty in a row of every
// execution, 9 the install heading met before the row, 10 the section code.
inline constexpr qsizetype IspI = 7;
inline constexpr qsizetype CodeI = 8;
inline constexpr qsizetype InstallI = 9;
inline constexpr qsizetype SectI = 10;
inline constexpr qsizetype ColumnsI = 11;
// Table A has columns 0 to 7.
inline constexpr qsizetype ColumnsA = 8;
// The execution of a quantity column of table B.
inline constexpr qsizetype IspOfKoliB(qsizetype c)
{
    return c <= 14 ? c - 5 : c - 6;
}
} // namespace SpecCol

// The install heading in the designation column begins with this.
inline const QString kInstall = QStringLiteral("Устанавливают ");

// The row from which the helpers scan the records of table B (its last
// head row holds no item).
inline constexpr qsizetype nSpBScanFrom = 5;
