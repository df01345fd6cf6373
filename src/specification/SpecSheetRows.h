#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "app/Table2D.h"

namespace wb {
class Worksheet;
struct CellRange;
} // namespace wb

// The values of a specification worksheet as texts, read once and walked in
// memory: (row, column) from 1, row r the sheet's row r, column 1 the
// sheet's format column.
class SpecCells {
public:
    SpecCells() = default;
    // Row r is rows[r - 1]; short rows read as empty cells.
    explicit SpecCells(QList<QStringList> rows);
    // The area of the sheet, its left column as column 1: only the cells the
    // sheet stores are read (one far cell costs no more than a near one);
    // a cell hidden by a merge reads as empty. Numbers in their text form
    // with the decimal comma.
    static SpecCells FromSheet(const wb::Worksheet& ws, const wb::CellRange& area);

    qint32 Rows() const { return m_nRows; }
    qint32 Columns() const { return m_nColumns; }
    // The cell as written; "" outside the table and in column 0 (a column
    // that is not on the sheet).
    QString Raw(qint32 row, qint32 col) const;
    // The cell trimmed of blanks.
    QString Cell(qint32 row, qint32 col) const;
    // The rows holding any text, in order.
    QList<qint32> RowsWithText() const { return m_rows.keys(); }

private:
    QMap<qint32, QStringList> m_rows; // the rows holding text
    qint32 m_nRows = 0;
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

// Whether the designation cell heads the general notes ("Примечания.",
// "Примечание — ...", also with spaced letters).
bool IsNotesHeading(const QString& sOboz);

// Whether a row below the head, outside the frame rows of a formed sheet,
// holds text under a caption of the header row.
bool HasTableRows(const SpecCells& cells, const SpecPageGeometry& page, qint32 rowHead);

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
