#pragma once
#include <QString>

#include <optional>

#include "app/Table2D.h"
#include "specification/SpecSheetRows.h"

// The spreadsheet side of the specification comparison: the active sheet of
// the program's spreadsheet application read as a specification, and one
// quantity written back into it. When the application holds no workbook,
// the reading opens the one the specification window last read or wrote
// (LastSpecBook), starting the application for it; otherwise neither opens
// or switches a workbook or sheet. A workbook whose file another program
// changed since the program read or wrote it is first read again from the
// file; a written quantity is saved into the file.
namespace Spec {

// Columns of the headings in the first row of a used range, 1-based within
// it; 0 for a heading not found.
struct CompareHeadings {
    int format = 0;
    int pozi = 0;
    int oboz = 0;
    int naim = 0;
    int koli = 0;
    bool Complete() const { return pozi > 0 && oboz > 0 && naim > 0 && koli > 0; }
};

// The row rowHead of the cells (the first row of the used area) scanned for
// "Формат" (only with bFormat), "Поз.", "Обозначение", "Наименование",
// "Кол." as parts of the cell texts, letter case ignored: a cell takes the
// first word it holds, a later cell replaces an earlier one.
CompareHeadings CompareHeadingScan(const SpecCells& cells, qint32 rowHead, bool bFormat);

// Fields of a compared record: field 0 is not used. The CAD side's BOM
// table (clsTovrin::GetArrayBOM) keeps the same fields.
enum CompareField : qsizetype {
    ComparePozi = 1, // item
    CompareObna,     // designation and name
    CompareKoli,     // quantity
    CompareFieldCount
};

// The records of the cells in sheet order, a row for each record.
Table2D CompareRecords(const SpecCells& cells, const CompareHeadings& cols);

// The active sheet of the running application as records (CompareRecords),
// only the cells it stores read; sDocName takes the sheet's name. Nothing,
// reported, when no sheet is reached (the application holds no workbook
// and there is none to open) or a heading is missing: there is nothing to
// compare with. A message, when the
// file and the program's copy of the workbook both changed (the program's
// copy is read). oExcelApp is the running application afterwards, null when
// none runs.
std::optional<Table2D> CompareReadSpec(QString& sDocName);

// sKoli into the quantity cell of the first row whose item is sPozi on the
// active sheet, which must be named sDocName, and the workbook saved when
// it has a file. True when the cell then shows sKoli as the comparison
// reads quantities (blanks out, "." as ","); false, reported, when nothing
// could be written or saved (a failed save leaves the file and the
// program's copy as they were).
bool CompareKoliToSpec(const QString& sDocName, const QString& sPozi, const QString& sKoli);

} // namespace Spec
