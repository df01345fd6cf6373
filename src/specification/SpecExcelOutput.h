#pragma once
#include <QString>
#include <QStringList>

#include "platform/workbook/Application.h"
#include "specification/SpecTable.h"

class ActiveDocumentPath;
class FileChooser;
class KeyedStatusSink;
class StatusSink;

// The spreadsheet objects of an output or a reading of a specification
// workbook; released when it ends, whatever its outcome.
extern wb::Application* oExcelApp;
extern wb::WorkbookPtr oExcelBook;
extern wb::WorksheetPtr oExcelSheet;

// What the specification window hands the output: its status bar (progress
// into the panel "state"), its file dialog, the forming's progress panel
// and the CAD layer's answer about the active document. Any may be null.
struct SpecOutputHost {
    KeyedStatusSink* sbOccu = nullptr;
    FileChooser* dlgCommonDialog = nullptr;
    StatusSink* sbFormingPanel = nullptr;
    ActiveDocumentPath* cad = nullptr;
};

namespace Spec {

// Writes table A or B (told apart by its columns) into a worksheet: the
// project workbook (cfgReadSpecOstrelDoc), a workbook beside the active
// drawing or assembly (cfgSpecByDrawing), or else a new workbook from the
// template. The sheet is laid out as an editing sheet, filled, given its
// page marks and, with bForming, formed; nFirstPage numbers its pages. The
// file placements also write the database row and the register row. The
// workbook is then saved (a new one as "<sheet>.xlsx" in the temporary
// folder, where a book there that another program changed, or that no
// output of this process made, is the user's and is written into instead)
// and handed to the desktop's program; its workbook and sheet become
// LastSpecBook. A workbook holding a formula on a sheet it lacks is not
// saved. False, reported once, when no sheet was written or saved; the
// user's Cancel shows nothing more.
bool OutputSpecToExcel(const SpecTable& arrSp, qint32 nFirstPage, bool bForPrint, bool bForming,
                       const QString& sProjName, const QString& sProjFolder, const SpecOutputHost& host);

// The worksheet of the designation oAttDoc->aOboz in the workbook at
// sPathBook (project placement when cfgReadSpecOstrelDoc is on, else beside
// the drawing): found through the registers of the candidate workbooks,
// else a new sheet in the workbook, which is created when missing. Writes
// the database row and the register row. Null when the user cancelled or
// nothing could be had (reported).
wb::WorksheetPtr SheetSpec(const QString& sPathBook, const QString& sProjFolder, const QString& sProjName,
                           const SpecOutputHost& host);

// The project's specification workbooks in sFolder: "<name>.xls*" first,
// then every "<name>__*.xls*", at most 1001; names compared ignoring case,
// the name itself never a pattern.
QStringList ArraySpecsFiles(const QString& sFolder, const QString& sName);

// The files of the folder whose names begin with sPrefix (letter case
// ignored, never a pattern) and go on as sRestPattern says, in name order.
QStringList FilesWithPrefix(const QString& sFolder, const QString& sPrefix, const QString& sRestPattern);

// Paths equal but for letter case and redundant separators.
bool SamePath(const QString& a, const QString& b);
// The workbook of oExcelApp open under the path; null when none is.
wb::WorkbookPtr OpenBookOf(const QString& sPath);

// The path of the active drawing or else assembly; "" after the reported
// failure (neither is active, or it was never saved).
QString ActiveDocumentFile(const SpecOutputHost& host);

// The text into the panel "state" of the bar, then pending events run.
void StateMessage(KeyedStatusSink* sbStatus, const QString& sText);

// Quits oExcelApp with its alerts on and releases it.
void ExcelQuit();

} // namespace Spec
