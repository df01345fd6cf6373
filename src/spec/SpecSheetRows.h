#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

namespace wb {
class ValueArray;
}

// The values of a specification worksheet as texts, read once and walked in
// memory: (row, column) from 1, row r the sheet's row r, column 1 the
// sheet's format column.
class SpecCells {
public:
    SpecCells() = default;
    // Row r is rows[r - 1]; short rows read as empty cells.
    explicit SpecCells(QList<QStringList> rows);
    // Numbers in their text form with the decimal comma.
    static SpecCells FromValues(const wb::ValueArray& values);

    qint32 Rows() const { return qint32(m_rows.size()); }
    qint32 Columns() const { return m_nColumns; }
    // The cell as written; "" outside the table and in column 0 (a column
    // that is not on the sheet).
    QString Raw(qint32 row, qint32 col) const;
    // The cell trimmed of blanks.
    QString Cell(qint32 row, qint32 col) const;

private:
    QList<QStringList> m_rows;
    qint32 m_nColumns = 0;
};

// Where the page frames of a sheet lie (clsQuorel::ParamOfSpec): an editing
// sheet has none; a formed one has nContentRows1 rows on page 1 and, on
// each next page of nRows2 - 1 rows, nContentRows2 rows after its head rows.
struct SpecPageGeometry {
    bool bEdit = true;
    qint32 nHeadRowsCount = 1;
    qint32 nContentRows1 = 0;
    qint32 nContentRows2 = 0;
    qint32 nRows1 = 0;
    qint32 nRows2 = 0;
};

// Table columns under the head captions; 0 when the caption is not on the sheet.
struct SpecSheetColumns {
    qint32 nFrmt = 0;
    qint32 nPozi = 0;
    qint32 nOboz = 0;
    qint32 nNaim = 0;
    qint32 nKoli = 0;
    qint32 nPrim = 0;
};

// One sheet as its walk sees it.
struct SpecSheetWalk {
    SpecCells cells;
    SpecPageGeometry page;
    SpecSheetColumns cols;
    // The scope of the column "-": the base execution's own number.
    QString sBaseIsp = QStringLiteral("00");
};

// What the row reader found in one row.
struct SpecRowValues {
    QString sFrmt, sPozi, sOboz, sNaim, sKoli, sPrim;
    bool bKoli = false;
};

namespace Spec {

// The columns by the captions of the header row, English ones too; a later
// column with the same caption wins.
SpecSheetColumns HeaderColumns(const SpecCells& cells, qint32 rowHead);

// Moves row to the next row with any value (or to the last row), passing
// over the frame rows of a formed sheet; with bFollowPages the label row
// follows onto each next page. Beyond the last row the values are empty.
void ReadRowNext(const SpecSheetWalk& w, qint32& row, qint32 lastRow, SpecRowValues& v, bool bFollowPages,
                 qint32& rowLabel);

// The section readers start with row on their heading and leave it on the
// row before the first one they did not take.

// The documents of "Документация" into arrDoku, one row per execution they
// are marked for; the matched document type takes the names as written.
void SectDokuRead(const SpecSheetWalk& w, qint32& row, qint32 lastRow, qint32& rowLabel, const QString& sIsp,
                  Table2D& arrDoku, Table2D& arrDocTypes, const QString& sHeadKey);
// The kit lines of a section into arrKomt (section code sSect), one row per
// execution with a quantity.
void SectRead(const SpecSheetWalk& w, qint32& row, qint32 lastRow, qint32& rowLabel, const QString& sIsp,
              Table2D& arrKomt, const QString& sSect, const QString& sHeadKey);
// Adds the continuation lines below row to the name (CR LF) and the note
// (blank); the row at which they ended.
qint32 ReadNaimPrimNext(const SpecSheetWalk& w, qint32 row, qint32 lastRow, QString& sNaim, QString& sPrim);
// The general notes from their heading on row into arrNote.
void SectNoteRead(const SpecSheetWalk& w, QStringList& arrNote, qint32& row, qint32 lastRow);

} // namespace Spec
