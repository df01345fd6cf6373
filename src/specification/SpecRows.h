#pragma once
#include <QString>
#include <QtGlobal>

#include "specification/SpecTable.h"

// Writing names and remarks into the rows of a specification table, one
// printed line per row, and reading records of table B back. The row
// cursor is the index of the last row in use; writers move it to the last
// row they wrote.
namespace Spec {

// Writes the name down the name column from the cursor row and the note
// down column nColPrim (6 or 15) from its first empty cell at or below the
// cursor row. The name gets its stored line breaks ("SP"); a line wider
// than the name column of the printed form (form A for note column 6, the
// group form for 15) goes on over the rows below, cut at its blanks; a
// length ("L=") inside its last line goes on a row of its own and that
// layout is stored;
// a blank's finished-parts list is cut at its separators; "Лист
// утверждения" comes last. Note lines are broken by the stored breaks of
// "SP_PRMA" (table A and approval sheets) or "SP_PRMB"; with bTwoLinePrim
// the note is broken as its first line and the rest; a line wider than the
// note column of the printed form goes on over the rows below, cut at its
// blanks. The cursor ends on the last row either used; nLastNaimRow gets
// the last name row.
void TextToRows(QString sNaim, const QString& sPrim, qsizetype& nRow, SpecTable& t, qsizetype nColPrim,
                qsizetype& nLastNaimRow, bool bTwoLinePrim);

// Writes the designator list as compressed rows (R1...R4) down the column
// from its first empty cell at or below nStartRow; the cursor rises to the
// last row written when that is below it.
void RefDesToRows(SpecTable& t, qsizetype nStartRow, qsizetype& nRow, qsizetype nCol, const QString& sRefDes);

// Table A: moves the cursor to the first row that, with the row above it,
// has an empty name and note. A cursor at 0 becomes 1.
void NextEmptyRow(const SpecTable& t, qsizetype& nRow);

// One row of table B: item, name, note, and whether any quantity column of
// the row holds something.
void RowOfSpB(const SpecTable& t, qsizetype nRow, QString& sPozi, QString& sNaim, bool& bKoli, QString& sPrim);

// The note of the rows' note lines: one line again when the lines are that
// line cut to the note column of form A, or of the group form, else the
// lines joined with CR LF.
QString NoteFromLines(const QStringList& lines, bool bGroupSpec);

// The name of the table-B record at nRow joined over its continuation rows
// (no format, zone, item, designation or first quantity; a name or note)
// with blanks, or directly after a "-" before "ОСТ". nRow ends on the
// record's last row, not past nLastRow; sNaimLines gets the name lines,
// sPrim the note of the note lines (NoteFromLines), sPrimFirst the note of
// the first row.
QString NaimFromRows(const SpecTable& t, qsizetype& nRow, QString& sPrim, qsizetype nLastRow, QString& sNaimLines,
                     QString& sPrimFirst);

} // namespace Spec
