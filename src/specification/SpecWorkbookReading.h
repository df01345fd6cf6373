#pragma once
#include <QString>
#include <QStringList>

#include "app/Table2D.h"
#include "platform/workbook/Worksheet.h"
#include "specification/SpecSheetRows.h"

class clsAttDoc;
class KeyedStatusSink;
struct SpecOutputHost;

namespace Spec {

// Finds the existing specification of oAD.aOboz(): in the project's
// workbooks (cfgReadSpecOstrelDoc) or in a workbook beside the active
// drawing or assembly (cfgSpecByDrawing), through their registers; reads
// its title block into oAD and its documents, kits and notes into the
// lists. The active workbook of a running spreadsheet is read in place, an
// open candidate too; the others are opened read-only and closed unsaved,
// and an application started here is quit. The workbook and sheet read
// become LastSpecBook. Failures are reported (a candidate that cannot be
// opened with why, not as a missing one); the lists keep what was read.
void WorkWithSpec(clsAttDoc& oAD, const QString& sProjFolder, const QString& sProjName, const Table2D& arrVar,
                  Table2D& arrDocTypes, Table2D& arrDoku, Table2D& arrKomt, QStringList& arrNote,
                  const SpecOutputHost& host, const QString& sFontName);

// The register row of the sheet into oAD, then, when it is a specification
// or group specification, its documents, kits and notes.
void ReadSpecFromWorksheet(wb::WorksheetPtr& oSheet, clsAttDoc& oAD, const Table2D& arrVar, Table2D& arrDocTypes,
                           Table2D& arrDoku, Table2D& arrKomt, QStringList& arrNote, KeyedStatusSink* sbOccu);

// Walks the sheet's values from the header row: a specification (one head
// row, with its variable-data block read per execution of arrVar) or a
// group specification (four head rows; documents of every execution merged
// into one row).
void ReadDocKomtNoteFromSpec(const SpecCells& cells, const SpecPageGeometry& page, qint32 rowHead,
                             const Table2D& arrVar, Table2D& arrDocTypes, Table2D& arrDoku, Table2D& arrKomt,
                             QStringList& arrNote);

} // namespace Spec
