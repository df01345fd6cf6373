#pragma once
#include <QString>

#include "app/Table2D.h"
#include "specification/SpecTable.h"

// The rows of the records in specification tables A and B: the first row
// of a record and its texts, the row of a record, and the full designation
// behind an execution's bare suffix. A record is its first row and the
// continuation rows under it that carry only name or note text.
namespace Spec {

// The four remark marks; a note equal to one of them counts as no note.
struct NoteMarks {
    QString sOriginal;
    QString sBorrow;
    QString sPrimaryUsed;
    QString sSecondaryUsed;
    bool IsMark(const QString& sPrim) const;
};
// The marks of the settings cfgSymbolOriginal ... cfgSymbolSecondaryUsed.
NoteMarks NoteMarksOfSettings();

// A record's texts: item number and designation of its first row (trimmed),
// name and note joined over its rows with one blank between.
struct RowRecord {
    QString sPozi;
    QString sOboz;
    QString sNaim;
    QString sPrim;
};

// "-01", "—001", "-01.02": an execution's suffix standing for a designation.
bool IsBareIspSuffix(const QString& s);

// The first row of the record row r belongs to, with its texts in rec.
// nIsp receives the 1-based execution of the record, left as it is when
// none is found: in table A the execution whose variable-data heading (its
// designation in the name column, vars field VarBase of execution 0 with or
// without a suffix) stands nearest above; in table B the first execution
// with a quantity.
qsizetype FisrtRowRecFromSp(const SpecTable& arrSp, qsizetype r, const NoteMarks& marks, const Table2D& vars,
                            RowRecord& rec, qsizetype& nIsp);

// The full designation for the bare suffix sMinusIsp of the record whose
// first row is r: the nearest designation above that is not itself a bare
// suffix, its own suffix replaced; sMinusIsp when there is none.
QString FindFullOboz(const SpecTable& arrSp, qsizetype r, const QString& sMinusIsp);

// The first row of the record with the sought designation (exactly), a name
// that holds the sought one or is held by it, and the sought note; a table
// note with "шт.", "См. поз. " or only a unit of quantity matches any note.
// With sVarOboz the variable data are searched from that execution's
// heading on. 0 when no record matches. The item number is not used.
qsizetype FindFlexGridRow(const SpecTable& arrSp, const RowRecord& sought, const QString& sVarOboz,
                          const NoteMarks& marks);

} // namespace Spec
