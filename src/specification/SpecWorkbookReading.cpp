#include "specification/SpecWorkbookReading.h"

#include <QDir>
#include <QHash>

#include <exception>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/KeyedStatusSink.h"
#include "app/Oboz.h"
#include "app/PathHelpers.h"
#include "attributes/clsAttDoc.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Range.h"
#include "specification/HeldBooks.h"
#include "specification/LastSpecBook.h"
#include "specification/SkipStep.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecLists.h"

using namespace SpecLists;
using namespace wb;

namespace {

const QString kDoku = QStringLiteral("Документация");
const QString kKomt = QStringLiteral("Комплекты");
const QString kKomtSect = QStringLiteral("7");

using Spec::Skip;

// The number the base execution has among the loaded ones; "00" without one.
QString BaseIspOf(const Table2D& arrVar)
{
    for (qsizetype e = 0; e < arrVar.RowCount(); ++e)
        if (Commun::IsBaseIsp(arrVar.Value(VarIsp, e)))
            return arrVar(VarIsp, e);
    return QStringLiteral("00");
}

// The execution whose designation the heading names; -1 for none.
qsizetype ExecutionOfHeading(const Table2D& arrVar, const QString& sNaim)
{
    for (qsizetype e = 0; e < arrVar.RowCount(); ++e) {
        const QString& sBase = arrVar(VarBase, e);
        if (sBase == sNaim || sBase + u'-' + arrVar(VarIsp, e) == sNaim)
            return e;
    }
    return -1;
}

struct Lists {
    Table2D& arrDocTypes;
    Table2D& arrDoku;
    Table2D& arrKomt;
    QStringList& arrNote;
};

// The documents or kits whose heading the row is; false for any other row.
bool ReadSection(const SpecSheetWalk& w, const SpecRowValues& v, qint32& row, qint32 lastRow, qint32& rowLabel,
                 const QString& sIsp, const QString& sHeadKey, Lists& l)
{
    if (v.sNaim == kDoku)
        Spec::SectDokuRead(w, row, lastRow, rowLabel, sIsp, l.arrDoku, l.arrDocTypes, sHeadKey);
    else if (v.sNaim == kKomt)
        Spec::SectRead(w, row, lastRow, rowLabel, sIsp, l.arrKomt, kKomtSect, sHeadKey);
    else
        return false;
    return true;
}

// The notes whose heading the row is; false for any other row.
bool ReadNotes(const SpecSheetWalk& w, const SpecRowValues& v, qint32& row, qint32 lastRow, Lists& l)
{
    if (!Spec::IsNotesHeading(v.sOboz))
        return false;
    Spec::SectNoteRead(w, l.arrNote, row, lastRow);
    return true;
}

// The documents and kits under each execution heading of the variable-data
// block, to the notes below it or the end of the sheet; the heading key is
// the first execution's base designation.
void ReadVariableData(const SpecSheetWalk& w, qint32& row, qint32 lastRow, const Table2D& arrVar, Lists& l)
{
    const QString sKey = arrVar.Value(VarBase, 0);
    if (sKey.isEmpty())
        return;
    qint32 rowLabel = 0;
    while (row < lastRow) {
        SpecRowValues v;
        Spec::ReadRowNext(w, row, lastRow, v, false, rowLabel);
        if (ReadNotes(w, v, row, lastRow, l))
            return;
        if (!v.sNaim.contains(sKey))
            continue;
        const qsizetype j = ExecutionOfHeading(arrVar, v.sNaim);
        if (j < 0)
            continue;
        const QString sIsp = arrVar(VarIsp, j);
        while (row < lastRow) {
            const qint32 rowMark = row;
            Spec::ReadRowNext(w, row, lastRow, v, false, rowLabel);
            if (ReadNotes(w, v, row, lastRow, l))
                return;
            if (!ReadSection(w, v, row, lastRow, rowLabel, sIsp, sKey, l) && v.sNaim.contains(sKey)) {
                row = rowMark;
                break;
            }
        }
    }
}

// The sections from the header row on, to the notes (read too) or the end
// of the sheet; a specification (no label row) goes on into its
// variable-data block.
void WalkSheet(const SpecSheetWalk& w, qint32 row, qint32 lastRow, qint32 rowLabel, const Table2D& arrVar, Lists& l)
{
    do {
        SpecRowValues v;
        Spec::ReadRowNext(w, row, lastRow, v, rowLabel != 0, rowLabel);
        if (ReadSection(w, v, row, lastRow, rowLabel, QString(), QString(), l))
            continue;
        if (rowLabel == 0 && v.sOboz.contains(QStringLiteral("Переменные данные"))) {
            ReadVariableData(w, row, lastRow, arrVar, l);
            return;
        }
        if (ReadNotes(w, v, row, lastRow, l))
            return;
    } while (row < lastRow);
}

// One row for a document marked for every loaded execution (empty scope),
// the rows of the other documents as they are; rows of executions not
// loaded and rows without a code go.
void MergeGroupDocuments(Table2D& arrDoku, const Table2D& arrVar)
{
    QStringList isps;
    for (qsizetype e = 0; e < arrVar.RowCount(); ++e)
        isps << arrVar(VarIsp, e);
    const auto key = [](const QStringList& r) { return QStringList{r[DokuBase], r[DokuBaseIsp], r[DokuCode]}; };
    QList<QStringList> kept;
    QHash<QStringList, qsizetype> counts;
    for (qsizetype i = 0; i < arrDoku.RowCount(); ++i) {
        const QStringList r = arrDoku.Row(i);
        if (!isps.contains(r[DokuIsp]) || r[DokuCode].isEmpty())
            continue;
        kept << r;
        ++counts[key(r)];
    }
    Table2D merged(DokuFieldCount, 0);
    QList<QStringList> mergedKeys;
    for (QStringList& r : kept) {
        const QStringList k = key(r);
        if (counts.value(k) == isps.size()) {
            if (mergedKeys.contains(k))
                continue;
            mergedKeys << k;
            r[DokuIsp].clear();
        }
        merged.AppendRow(r);
    }
    arrDoku = merged.RowCount() ? merged : EmptyDoku();
}

// The specification sheet of the designation through the workbook's
// register; the register is never made here.
WorksheetPtr SheetThroughRegister(const WorkbookPtr& book, const QString& sOboz, const QString& sFontName)
{
    if (!clsQuorel::SheetByName(book, QStringLiteral("список")))
        return nullptr;
    return oQuorel->SheetSpecByOboz(book, sOboz, sFontName);
}

// The workbooks that may hold the specification; false after the reported
// failure to find any beside the drawing, or when neither placement is on.
bool Candidates(const QString& sOboz, const QString& sProjFolder, const QString& sProjName, const SpecOutputHost& host,
                QStringList& candidates)
{
    if (cfgReadSpecOstrelDoc) {
        candidates = Spec::ArraySpecsFiles(sProjFolder, sProjName);
        return true;
    }
    if (!cfgSpecByDrawing)
        return false;
    const QString ffnDoc = Spec::ActiveDocumentFile(host);
    if (ffnDoc.isEmpty())
        return false;
    candidates = Spec::FilesWithPrefix(Commun::ParentFolder(ffnDoc), Commun::ObozSplit(sOboz), QStringLiteral("*.xls*"))
                     .mid(0, 1);
    if (candidates.isEmpty()) {
        Commun::MsgWarn(QStringLiteral("Спецификация в папке с чертежом не обнаружена"));
        return false;
    }
    return true;
}

// What the user is told when no workbook gave the sheet: a workbook found
// beside the drawing that could not be read is named with why, not taken
// for a missing one.
QString NotFoundText(const QStringList& unread)
{
    if (!cfgReadSpecOstrelDoc)
        return unread.isEmpty() ? QStringLiteral("Спецификация в папке с чертежом не обнаружена")
                                : QStringLiteral("Спецификация в папке с чертежом найдена, но не прочитана:") + kCrLf
                                      + kCrLf + unread.join(kCrLf);
    QString sText =
        QStringLiteral("Спецификация, размещенная по системе ОстрелДок") + kCrLf + QStringLiteral("не обнаружена");
    if (!unread.isEmpty())
        sText += kCrLf + kCrLf + QStringLiteral("Не прочитаны книги:") + kCrLf + unread.join(kCrLf);
    return sText;
}

// A workbook the program holds is read as its file stands when another
// program changed the file since; where the program's copy changed too, it
// is read as it is, and the user is told so.
void InStepToRead(Workbook& book)
{
    if (!book.InStepWithFile())
        Commun::MsgWarn(Spec::BothChangedText(book, QStringLiteral("Прочитана книга, открытая в программе.")));
}

} // namespace

namespace Spec {

void WorkWithSpec(clsAttDoc& oAD, const QString& sProjFolder, const QString& sProjName, const Table2D& arrVar,
                  Table2D& arrDocTypes, Table2D& arrDoku, Table2D& arrKomt, QStringList& arrNote,
                  const SpecOutputHost& host, const QString& sFontName)
{
    LetGoOfBooksWithoutFile(Application::Running());
    QStringList candidates;
    if (!oQuorel || !Candidates(oAD.aOboz(), sProjFolder, sProjName, host, candidates))
        return;

    oExcelApp = Application::Running();
    const bool bStartedHere = !oExcelApp;
    const ReadingLeavesSaved leavesSaved(oExcelApp);
    WorkbookPtr ownBook;
    QStringList unread; // why each workbook that could not be opened was refused
    try {
        WorksheetPtr sheet;
        bool bUseOpen = false;
        if (oExcelApp && !candidates.isEmpty()) {
            WorkbookPtr active = oExcelApp->ActiveWorkbook();
            if (active && !SamePath(active->FullName(), candidates[0]))
                active = nullptr;
            if (active)
                InStepToRead(*active);
            if (active && clsQuorel::SheetByName(active, QStringLiteral("список"))) {
                sheet = oQuorel->SheetSpecByOboz(active, oAD.aOboz(), sFontName);
                bUseOpen = true;
            }
        }
        if (!bUseOpen && !candidates.isEmpty()) {
            if (!oExcelApp) {
                StateMessage(host.sbOccu, QStringLiteral("Подключение к MS Excel"));
                oExcelApp = &Application::Start();
            }
            for (const QString& sPath : candidates) {
                // A workbook the program holds is read as its file stands and left open.
                if (const WorkbookPtr open = OpenBookOf(sPath)) {
                    InStepToRead(*open);
                    if ((sheet = SheetThroughRegister(open, oAD.aOboz(), sFontName)))
                        break;
                    continue;
                }
                WorkbookPtr book;
                try {
                    book = oExcelApp->OpenWorkbook(sPath, true);
                } catch (const std::exception& e) {
                    unread << Commun::ErrorReason(e);
                    continue;
                }
                if ((sheet = SheetThroughRegister(book, oAD.aOboz(), sFontName))) {
                    ownBook = book;
                    break;
                }
                Skip([&] { book->Close(false); });
            }
        }
        if (!sheet)
            Commun::MsgWarn(NotFoundText(unread));
        else {
            LastSpecBook() = {sheet->Parent()->FullName(), sheet->Name()};
            ReadSpecFromWorksheet(sheet, oAD, arrVar, arrDocTypes, arrDoku, arrKomt, arrNote, host.sbOccu);
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("WorkWithSpec:") + kCrLf + kCrLf + Commun::ErrorReason(e));
    }

    // Only what the reading opened or started goes again.
    if (ownBook)
        Skip([&] { ownBook->Close(false); });
    if (bStartedHere && oExcelApp && Application::Running() == oExcelApp) {
        Skip([] { oExcelApp->SetDisplayAlerts(false); });
        Skip([] { oExcelApp->Quit(); });
    }
    oExcelApp = nullptr;
}

void ReadSpecFromWorksheet(WorksheetPtr& oSheet, clsAttDoc& oAD, const Table2D& arrVar, Table2D& arrDocTypes,
                           Table2D& arrDoku, Table2D& arrKomt, QStringList& arrNote, KeyedStatusSink* sbOccu)
{
    try {
        if (sbOccu) {
            sbOccu->SetPanelText(QStringLiteral("rec"), QString());
            sbOccu->ClearPanelPicture(QStringLiteral("rec"));
            StateMessage(sbOccu, QStringLiteral("Поиск данных для основной надписи..."));
        }
        oQuorel->AttribsFromSPIS(oAD, oSheet, nullptr, bExcelEventsOff);

        bool bIsSp = false;
        SpecPageGeometry page;
        qint32 rowHead = 0, colFrmt = 0, colPrim = 0;
        oQuorel->ParamOfSpec(oSheet, bIsSp, page.bEdit, page.nHeadRowsCount, page.nContentRows1, page.nContentRows2,
                             page.nRows1, page.nRows2, rowHead, colFrmt, colPrim);
        SpecCells cells;
        if (bIsSp) {
            const Range used = oSheet->UsedRange();
            const int lastRow = used.Row() + used.RowsCount() - 1;
            const int lastCol = used.Column() + used.ColumnsCount() - 1;
            if (lastCol >= colFrmt)
                cells = SpecCells::FromSheet(*oSheet, {1, colFrmt, lastRow, lastCol});
        }
        if (!bIsSp || !HasTableRows(cells, page, rowHead)) {
            // A table merged over reads as empty: the user is told where.
            Commun::MsgWarn(QStringLiteral("Строки спецификации не обнаружены: лист \"%1\" книги %2")
                                .arg(oSheet->Name(), QDir::toNativeSeparators(oSheet->Parent()->FullName())));
            return;
        }

        StateMessage(sbOccu, QStringLiteral("Поиск содержания спецификации..."));
        ReadDocKomtNoteFromSpec(cells, page, rowHead, arrVar, arrDocTypes, arrDoku, arrKomt, arrNote);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("ReadSpecFromWorksheet:") + kCrLf + Commun::ErrorReason(e));
    }
}

void ReadDocKomtNoteFromSpec(const SpecCells& cells, const SpecPageGeometry& page, qint32 rowHead,
                             const Table2D& arrVar, Table2D& arrDocTypes, Table2D& arrDoku, Table2D& arrKomt,
                             QStringList& arrNote)
{
    try {
        SpecSheetWalk w{cells, page, HeaderColumns(cells, rowHead), BaseIspOf(arrVar)};
        Lists l{arrDocTypes, arrDoku, arrKomt, arrNote};
        const qint32 lastRow = cells.Rows();
        if (page.nHeadRowsCount == 1) {
            WalkSheet(w, rowHead, lastRow, 0, arrVar, l);
        } else if (page.nHeadRowsCount == 4) {
            // The labels stand under the captions; the content follows the head rows.
            WalkSheet(w, page.nHeadRowsCount + 1, lastRow, rowHead + 1, arrVar, l);
            if (!arrDoku.Value(DokuIsp, 0).isEmpty())
                MergeGroupDocuments(arrDoku, arrVar);
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("ReadDocKomtNoteFromSpec: ") + kCrLf + Commun::ErrorReason(e));
    }
}

} // namespace Spec
