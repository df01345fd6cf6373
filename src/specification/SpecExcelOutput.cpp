#include "specification/SpecExcelOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <exception>
#include <sys/stat.h>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/DesktopOpener.h"
#include "app/DirSearch.h"
#include "app/ErrorReason.h"
#include "app/FileBytes.h"
#include "app/FileChooser.h"
#include "app/Globals.h"
#include "app/KeyedStatusSink.h"
#include "app/PathHelpers.h"
#include "app/Status.h"
#include "app/WinAPI.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Error.h"
#include "platform/workbook/MissingSheetRefs.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/ActiveDocumentPath.h"
#include "specification/ExecutionsTable.h"
#include "specification/HeldBooks.h"
#include "specification/LastSpecBook.h"
#include "specification/SkipStep.h"
#include "specification/SpecSheetFill.h"

using namespace wb;

wb::Application* oExcelApp = nullptr;
wb::WorkbookPtr oExcelBook;
wb::WorksheetPtr oExcelSheet;

namespace {

// The files new books of this process were saved as, each with its stamp
// as saved: one still so holds nothing but what an output made.
QHash<QString, FileBytes::FileStamp>& NewBooksMade()
{
    static QHash<QString, FileBytes::FileStamp> made;
    return made;
}

void ReleaseExcel()
{
    oExcelSheet = nullptr;
    oExcelBook = nullptr;
    oExcelApp = nullptr;
}
[[maybe_unused]] const bool kExcelReleaseHooked = (AddGlobalsReset(&ReleaseExcel), true);
[[maybe_unused]] const bool kNewBooksHooked = (AddGlobalsReset([] { NewBooksMade().clear(); }), true);

constexpr qsizetype kMaxSpecsFiles = 1001;

using Spec::Skip;

// The designation's sheet through the workbook's register, made when missing.
WorksheetPtr SheetOfOboz(const WorkbookPtr& book)
{
    if (!oQuorel->FindSPISOK(book, cfgExcelFontName, bExcelEventsOff))
        return nullptr;
    return oQuorel->SheetSpecByOboz(book, oAttDoc->aOboz(), cfgExcelFontName);
}

// The database row, the sheet's name and its register row; the sheet.
WorksheetPtr FinishSheet(const WorksheetPtr& ws, const SpecOutputHost& host)
{
    if (!ws)
        return nullptr;
    Spec::StateMessage(host.sbOccu, QStringLiteral("Заполнение базы данных..."));
    if (oHalvin)
        oHalvin->AttribsToDB(*oAttDoc, sComputerName, sUserName);
    Skip([&] {
        oQuorel->NewWorksheetName(ws, *oAttDoc, oAttDoc->aOboz(), oAttDoc->aIzme(), false, cfgExcelFontName,
                                  bExcelEventsOff);
    });
    Spec::StateMessage(host.sbOccu, QStringLiteral("Заполнение листа \"список\"..."));
    Skip([&] { oQuorel->AttribsToSPIS(ws, *oAttDoc, cfgExcelFontName, bExcelEventsOff); });
    return ws;
}

void NameNewSheet(const WorksheetPtr& ws, bool bExcelDocIsNew)
{
    Skip([&] {
        oQuorel->NewWorksheetName(ws, *oAttDoc, oAttDoc->aOboz(), oAttDoc->aIzme(), bExcelDocIsNew, cfgExcelFontName,
                                  bExcelEventsOff);
    });
}

// "Не доступен файл", the file and why: a folder in its place is told as
// such, whatever its reading said.
QString UnreachableText(const QString& sPath, const QString& sWhy)
{
    return QStringLiteral("Не доступен файл") + kCrLf + sPath + kCrLf + kCrLf
           + (QFileInfo(sPath).isDir() ? FileBytes::SystemReason(EISDIR) : sWhy);
}

// What the user is told when the folder a new book is to be saved in is not
// there, naming the file meant; empty when it is there.
QString FolderGoneText(const QString& sPathBook)
{
    const QString sFolder = QFileInfo(sPathBook).absolutePath();
    if (QFileInfo(sFolder).isDir())
        return QString();
    return QStringLiteral("Книга спецификации не сохранена в файле «%1»: нет папки «%2».")
               .arg(QDir::toNativeSeparators(sPathBook), QDir::toNativeSeparators(sFolder))
           + kCrLf + QStringLiteral("Создайте эту папку или верните ее на место и выполните спецификацию снова.");
}

// A new workbook saved at the path, with its register and one sheet named
// after the designation. A book that cannot be saved there is told once and
// goes: the output's own save would only fail again.
WorksheetPtr NewBookSheet(const QString& sPathBook)
{
    if (const QString sGone = FolderGoneText(sPathBook); !sGone.isEmpty()) {
        Commun::MsgWarn(sGone);
        return nullptr;
    }
    WorkbookPtr book;
    try {
        book = oExcelApp->AddWorkbook();
        book->SaveAs(sPathBook);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("SheetSpec:") + kCrLf + Commun::ErrorReason(e));
        if (book)
            Skip([&] { book->Close(false); });
        return nullptr;
    }
    oQuorel->FindSPISOK(book, cfgExcelFontName, bExcelEventsOff);
    WorksheetPtr ws;
    Skip([&] { ws = book->AddWorksheet(); });
    NameNewSheet(ws, true);
    return ws;
}

// A workbook the program holds, brought in step with its file before the
// output uses it again; false after the message when its file cannot be
// read again or the program's copy changed too.
bool HeldBookInStep(Workbook& book)
{
    try {
        if (book.InStepWithFile())
            return true;
        Commun::MsgWarn(Spec::BothChangedText(book, QStringLiteral("Спецификация не выведена.")));
    } catch (const std::exception& e) {
        Commun::MsgWarn(UnreachableText(book.FullName(), Commun::ErrorReason(e)));
    }
    return false;
}

// The workbook at the path: the one the program holds, brought in step
// with its file, or else the file opened. Null after the message.
WorkbookPtr BookAt(const QString& sPath)
{
    if (const WorkbookPtr held = Spec::OpenBookOf(sPath))
        return HeldBookInStep(*held) ? held : nullptr;
    try {
        return oExcelApp->OpenWorkbook(sPath, false);
    } catch (const std::exception& e) {
        Commun::MsgPlain(UnreachableText(sPath, Commun::ErrorReason(e)));
    }
    return nullptr;
}

// The existing sheet of the designation, when it is a specification and
// the user agrees to replace it.
WorksheetPtr ReplaceSheet(WorksheetPtr ws, const SpecOutputHost& host)
{
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
    const qint32 nSod = oQuorel->StateOfDocument(ws, rowHead, colFrmt, colPrim, nContentRows1);
    if (nSod < oQuorel->SPA_EDIT() || nSod > oQuorel->SPB_FORM()) {
        Spec::StateMessage(host.sbOccu, QStringLiteral("Спецификация не найдена"));
        Commun::MsgPlain(QStringLiteral("Это не спецификация!"));
        return nullptr;
    }
    Spec::StateMessage(host.sbOccu, QStringLiteral("Спецификация найдена"));
    const QString sPrompt = QStringLiteral("Срецификация ") + oAttDoc->aOboz() + QStringLiteral(" содержит данные.")
                            + kCrLf + QStringLiteral("При продолжении все данные будут замещены.") + kCrLf + kCrLf
                            + QStringLiteral("Для продолжения нажмите OK.");
    if (MsgBox(sPrompt, vbOKCancel + vbQuestion, Commun::ProgramTitle()) != vbOK)
        return nullptr;
    return ws;
}

// The target among candidates that hold no sheet of the designation: the
// only one, or the user's choice among several; a new sheet in it.
WorksheetPtr NewSheetInCandidate(const QStringList& candidates, const QString& sProjFolder, const SpecOutputHost& host)
{
    QString sTarget;
    if (candidates.size() == 1) {
        sTarget = candidates.first();
    } else if (candidates.size() > 1) {
        const QString sChosen =
            host.dlgCommonDialog
                ? host.dlgCommonDialog->ChooseFile(QStringLiteral("Выбор файла для вывода спецификации"),
                                                   QStringLiteral("Microsoft Excel Files (*.xlsx;*.xlsm;*.xlsb;*.xls)|"
                                                                  "*.xlsx;*.xlsm;*.xlsb;*.xls"),
                                                   sProjFolder)
                : QString();
        if (sChosen.isEmpty() || !candidates.contains(sChosen)) {
            Commun::MsgPlain(QStringLiteral("Файл не выбран. Cпецификация выведена не будет"));
            return nullptr;
        }
        sTarget = sChosen;
    } else {
        return nullptr;
    }
    const WorkbookPtr book = BookAt(sTarget);
    if (!book)
        return nullptr;
    const WorksheetPtr spis = oQuorel->FindSPISOK(book, cfgExcelFontName, bExcelEventsOff);
    WorksheetPtr ws;
    if (!spis || !oQuorel->DocumentIsNew(spis, cfgExcelFontName, ws, bExcelEventsOff))
        return nullptr;
    NameNewSheet(ws, true);
    return ws;
}

// The workbook beside the active drawing or assembly; "" after a reported failure.
QString PathBesideDocument(const SpecOutputHost& host)
{
    const QString ffnDoc = Spec::ActiveDocumentFile(host);
    if (ffnDoc.isEmpty())
        return QString();
    const QString sFolder = Commun::ParentFolder(ffnDoc);
    QString d = oAttDoc->aOboz().trimmed();
    const bool bFromFile = d.isEmpty();
    if (bFromFile) {
        const QString sFile = Commun::FileNameOfPath(ffnDoc);
        const qsizetype nBlank = sFile.indexOf(u' ');
        d = nBlank >= 0 ? sFile.left(nBlank) : sFile.left(sFile.lastIndexOf(u'.'));
        oAttDoc->set_aOboz(d);
    }
    const QStringList found = Spec::FilesWithPrefix(sFolder, d, QStringLiteral("*.xls*"));
    if (!found.isEmpty())
        return found.first();
    const QString sName = bFromFile ? d : d + u' ' + oAttDoc->aNaimForDB();
    return Commun::PathJoin(sFolder, Commun::FileNameClean(sName) + QStringLiteral(".xlsx"));
}

// Where a new-book output's sheet came from and where its book goes.
struct NewBook {
    QString sTemplate; // the template a new book was made from
    QString sSaveAs;   // the file a new book is saved as; empty for a book with a file of its own
};

// The template of new books: "quorel.xlt" in the program folder, or the
// ".xltx" beside it.
QString TemplatePath()
{
    return TemplateFile(Commun::PathJoin(sAppPath, QStringLiteral("quorel.xlt")));
}

// What the user is told of a link at the template's name whose target is
// not there (a shared folder moved or not mounted): the link, its target,
// why it is not reached and what to do.
QString LinkToNoTemplateText(const QFileInfo& link)
{
    struct stat target {};
    // None there, or none reached: a loop of links, a folder on the way closed.
    const int error = ::stat(QFile::encodeName(link.filePath()).constData(), &target) != 0 ? errno : ENOENT;
    return QStringLiteral("Шаблон новой книги «%1» — символическая ссылка на «%2»: %3.")
               .arg(QDir::toNativeSeparators(link.filePath()), QDir::toNativeSeparators(link.symLinkTarget()),
                    FileBytes::SystemReason(error))
           + kCrLf
           + QStringLiteral("Книга спецификации не создана. Верните на место то, на что указывает ссылка "
                            "(подключите его папку), или уберите ссылку (тогда книга делается без шаблона) и "
                            "выполните спецификацию снова.");
}

// A new workbook from the template when there is one (its file then in
// sTemplate), its sheet named after the designation; the settings' sheet
// count is given back afterwards.
WorksheetPtr TemplateBookSheet(QString& sTemplate)
{
    const int nSheetsBefore = oExcelApp->SheetsInNewWorkbook();
    Skip([] { oExcelApp->SetSheetsInNewWorkbook(1); });
    // Only nothing at the template's name makes a blank book: whatever is
    // there and cannot be read (a folder, a pipe, a damaged file, a link to
    // nothing) makes no book, since a blank one would pass for the
    // template's.
    const QFileInfo found(TemplatePath());
    try {
        if (found.exists()) {
            oExcelBook = oExcelApp->AddWorkbook(found.filePath());
            sTemplate = found.filePath();
        } else if (found.isSymLink()) {
            Commun::MsgWarn(LinkToNoTemplateText(found));
        } else {
            oExcelBook = oExcelApp->AddWorkbook();
        }
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("OutputSpecToExcel: ") + Commun::ErrorReason(e)
                        + (found.exists() ? kCrLf
                                                + QStringLiteral("Книга спецификации не создана. Положите на место "
                                                                 "шаблона его файл из установки программы (или уберите "
                                                                 "то, что там лежит: тогда книга делается без "
                                                                 "шаблона) и выполните спецификацию снова.")
                                          : QString()));
    }
    Skip([&] { oExcelApp->SetSheetsInNewWorkbook(nSheetsBefore); });
    if (!oExcelBook)
        return nullptr;
    WorksheetPtr ws;
    Skip([&] { ws = oExcelApp->ActiveSheet(); });
    if (ws)
        Skip([&] {
            ws->SetName(oAttDoc->aIzme().isEmpty() ? oAttDoc->aOboz()
                                                   : oAttDoc->aOboz() + u'(' + oAttDoc->aIzme() + u')');
        });
    return ws;
}

// Whether the file at the path holds anything but a book an output of this
// process made there: another program changed it since, or it was there
// before (a link followed).
bool UsersFileAt(const QString& sPath)
{
    if (!QFileInfo::exists(sPath))
        return false;
    const auto made = NewBooksMade().constFind(sPath);
    FileBytes::FileStamp now;
    return made == NewBooksMade().constEnd() || !FileBytes::StampOf(sPath, now) || now != *made;
}

// The sheet of a new-book output: in a new book from the template, saved
// as "<sheet>.xlsx" in the temporary folder; where that file is the user's
// (changed by another program, or there before), in the user's book, so
// that what he added stays: its sheet of that name, replaced when he
// agrees, or a new one. Null after the message.
WorksheetPtr NewPlacementSheet(NewBook& target, const SpecOutputHost& host)
{
    const WorksheetPtr ws = TemplateBookSheet(target.sTemplate);
    if (!ws)
        return nullptr;
    const QString sName = ws->Name();
    const QString sPath = Commun::PathJoin(WinAPI::TempPath(), Commun::FileNameClean(sName) + QStringLiteral(".xlsx"));
    if (!UsersFileAt(sPath)) {
        target.sSaveAs = sPath;
        return ws;
    }
    Skip([] { oExcelBook->Close(false); });
    target.sTemplate.clear();
    oExcelBook = BookAt(sPath);
    if (!oExcelBook)
        return nullptr;
    if (const WorksheetPtr own = oExcelBook->FindWorksheet(sName))
        return ReplaceSheet(own, host);
    WorksheetPtr added;
    Skip([&] { added = oExcelBook->AddWorksheet(nullptr, oExcelBook->Worksheets(oExcelBook->Count()).get()); });
    if (added)
        Skip([&] { added->SetName(sName); });
    return added;
}

// The editing sheet laid out, filled and marked, formed on request. False
// after a failure (reported once).
bool WriteSheet(const SpecTable& arrSp, bool bForPrint, bool bForming, const SpecOutputHost& host)
{
    Spec::StateMessage(host.sbOccu, QStringLiteral("Создание бланка спецификации..."));
    Skip([] { oQuorel->Blank(cfgExcelFontName, cfgFontItalic, oExcelSheet); });
    const bool bVarA = arrSp.IsTableA();
    Skip([&] {
        if (bVarA)
            oQuorel->ColumnsWidthAndHead_SPA(cfgExcelFontName, true);
        else
            oQuorel->ColumnsWidthAndHead_SPB(cfgExcelFontName, true, 10);
    });
    Skip([&] { oQuorel->SplitRowAndFreezPanes(oExcelSheet, 75, bVarA ? 1 : 6); });

    Spec::StateMessage(host.sbOccu, QStringLiteral("Заполнение спецификации..."));
    QString sError;
    if (!Spec::FillSheetSpec(arrSp, sError)) {
        Commun::MsgWarn(QStringLiteral("OutputSpecToExcel: ") + sError);
        return false;
    }
    bool bMarksEvents = false;
    qint32 nPagesCount = 0, nSecond = 0;
    if (!oQuorel->PageSpliterUpdate(oExcelSheet, bMarksEvents, cfgCarryOfRecords, nPagesCount, nSecond))
        return false;
    if (!bForming)
        return true;

    Spec::StateMessage(host.sbOccu, QStringLiteral("Формирование спецификации..."));
    clsQuorel::FormingSettings settings;
    settings.sProjIndexName = cfgProjIndexName;
    settings.bCustFields = cfgCustomFields;
    settings.bAccoFields = cfgAccountFields;
    settings.bForPrint = bForPrint;
    settings.bAddLR = cfgAddLR;
    settings.sLinesIntWeight = cfgLinesIntWeight;
    settings.sLinesExtWeight = cfgLinesExtWeight;
    settings.sFontName = cfgExcelFontName;
    settings.bFontItalic = cfgFontItalic;
    settings.bPageSpliterUpdate = cfgCarryOfRecords;
    settings.bPedaWithNewPage = cfgPedaWithNewPage;
    settings.sLogoPath = cfgLogoAdd ? cfgLogoPath : QString();
    settings.bLinedLR = cfgLinedLR;
    settings.iLRSheets = cfgAddLRIfSheetsCountGreateThan;
    settings.bSorvek = bClientSorvek;
    if (!oQuorel->Forming(*oAttDoc, oExcelSheet, settings, nPagesCount, bExcelEventsOff, host.sbFormingPanel, sError)) {
        Commun::MsgWarn(QStringLiteral("OutputSpecToExcel: ") + sError);
        return false;
    }
    if (cfgReadSpecOstrelDoc)
        oQuorel->AttribsFromSPIS(*oAttDoc, oExcelSheet, nullptr, bExcelEventsOff);
    return true;
}

// Whether every formula of the sheet's workbook refers to sheets it holds;
// a book that does not would print error values, so it is told, with the
// file that holds the formulas (the template of a new book), and not
// saved.
bool FormulasOnOwnSheets(const NewBook& target)
{
    const Workbook* book = oExcelSheet->Parent();
    const QStringList broken = book ? wb::FormulasOnMissingSheets(*book) : QStringList();
    if (broken.isEmpty())
        return true;
    constexpr qsizetype kCellsTold = 5;
    QString sCells = broken.mid(0, kCellsTold).join(QStringLiteral(", "));
    if (broken.size() > kCellsTold)
        sCells += QStringLiteral(" …");
    const QString sWhere = target.sTemplate.isEmpty()
                               ? QStringLiteral("в книге «%1»").arg(QDir::toNativeSeparators(book->FullName()))
                               : QStringLiteral("в шаблоне «%1»").arg(QDir::toNativeSeparators(target.sTemplate));
    Commun::MsgWarn(
        QStringLiteral("Книга спецификации не сохранена: формулы ячеек %1 (всего %2) ссылаются на "
                       "листы, которых в книге нет.")
            .arg(sCells)
            .arg(broken.size())
        + kCrLf + QStringLiteral("Исправьте или удалите эти формулы %1 и выполните спецификацию снова.").arg(sWhere));
    return false;
}

// Saves the sheet's workbook (a new one as its file in the temporary
// folder) and hands it to the desktop's program, telling where it is when
// no program takes it. False after a reported failure to save.
bool SaveAndShow(const NewBook& target)
{
    Skip([] {
        WindowView& view = oExcelApp->ActiveWindow();
        view.SetZoom(100);
        view.SetWindowState(xlMaximized);
    });
    Skip([] { oExcelApp->SetVisible(true); });
    Skip([] { oExcelApp->SetScreenUpdating(true); });
    Workbook* book = oExcelSheet->Parent();
    try {
        if (!book)
            throw wb::Error(1004, QStringLiteral("Книга спецификации закрыта"));
        if (target.sSaveAs.isEmpty()) {
            book->Save();
        } else {
            if (const QString sGone = FolderGoneText(target.sSaveAs); !sGone.isEmpty()) {
                Commun::MsgWarn(sGone);
                return false;
            }
            // The file became the user's while the output ran: kept, and
            // the next output writes into it.
            if (UsersFileAt(target.sSaveAs))
                throw wb::Error(1004, QStringLiteral("Книга «%1» не сохранена: ее файл изменен другой программой "
                                                     "после того, как книга была прочитана или сохранена")
                                          .arg(target.sSaveAs));
            // An earlier output's book of that file, still open, would refuse
            // the name; its file holds nothing but that output.
            if (const WorkbookPtr earlier = Spec::OpenBookOf(target.sSaveAs); earlier && earlier.get() != book)
                earlier->Close(false);
            book->SaveAs(target.sSaveAs);
            FileBytes::StampOf(target.sSaveAs, NewBooksMade()[target.sSaveAs]);
        }
    } catch (const std::exception& e) {
        // A file another program saved meanwhile is kept, and read by the next output.
        const bool bChangedOutside =
            target.sSaveAs.isEmpty() ? book && book->FileChanged() : UsersFileAt(target.sSaveAs);
        Commun::MsgWarn(QStringLiteral("OutputSpecToExcel: ") + Commun::ErrorReason(e)
                        + (bChangedOutside ? kCrLf
                                                 + QStringLiteral("Спецификация не выведена. Выполните ее снова: "
                                                                  "книга будет прочитана из файла, и изменения другой "
                                                                  "программы сохранятся.")
                                           : QString()));
        return false;
    }
    // Where no program takes the workbook, the user learns where it is.
    if (!Commun::OpenWithDesktop(book->FullName()))
        Commun::MsgWarn(QStringLiteral("Книга спецификации сохранена в файле\n") + book->FullName()
                        + QStringLiteral("\nно не открыта: нет программы для открытия книг."));
    return true;
}

} // namespace

namespace Spec {

QStringList FilesWithPrefix(const QString& sFolder, const QString& sPrefix, const QString& sRestPattern)
{
    QStringList found;
    if (sFolder.isEmpty() || sPrefix.isEmpty())
        return found;
    for (const QString& sName : DirSearch::Find(sFolder, QStringLiteral("*.xls*"), DirSearch::Files))
        if (sName.startsWith(sPrefix, Qt::CaseInsensitive)
            && DirSearch::Matches(sName.mid(sPrefix.size()), sRestPattern))
            found << Commun::PathJoin(sFolder, sName);
    return found;
}

bool SamePath(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

WorkbookPtr OpenBookOf(const QString& sPath)
{
    if (!oExcelApp)
        return nullptr;
    for (const WorkbookPtr& book : oExcelApp->Workbooks())
        if (SamePath(book->FullName(), sPath))
            return book;
    return nullptr;
}

QString ActiveDocumentFile(const SpecOutputHost& host)
{
    QString ffnDoc;
    if (!host.cad || !host.cad->ActiveDrawOrAsseDoc(ffnDoc, nullptr))
        Commun::MsgWarn(QStringLiteral("Должны быть активными чертеж или модель сборки"));
    if (ffnDoc.isEmpty())
        Commun::MsgWarn(QStringLiteral("Не определен путь активного чертежа или модели сборки"));
    return ffnDoc;
}

void StateMessage(KeyedStatusSink* sbStatus, const QString& sText)
{
    if (!sbStatus)
        return;
    KeyedPanel panel(*sbStatus, QStringLiteral("state"));
    Commun::StatusText(&panel, sText);
}

void ExcelQuit()
{
    if (!oExcelApp)
        return;
    Skip([] { oExcelApp->SetDisplayAlerts(true); });
    Skip([] { oExcelApp->Quit(); });
    oExcelApp = nullptr;
}

QStringList ArraySpecsFiles(const QString& sFolder, const QString& sName)
{
    QStringList files = FilesWithPrefix(sFolder, sName, QStringLiteral(".xls*")).mid(0, 1);
    for (const QString& f : FilesWithPrefix(sFolder, sName + QStringLiteral("__"), QStringLiteral("*.xls*"))) {
        if (files.size() >= kMaxSpecsFiles)
            break;
        files << f;
    }
    return files;
}

WorksheetPtr SheetSpec(const QString& sPathBook, const QString& sProjFolder, const QString& sProjName,
                       const SpecOutputHost& host)
{
    if (sPathBook.isEmpty())
        return nullptr;
    if (QFileInfo(sPathBook).isDir()) {
        Commun::MsgPlain(UnreachableText(sPathBook, QString()));
        return nullptr;
    }
    if (DirSearch::First(sPathBook, DirSearch::Files).isEmpty())
        return FinishSheet(NewBookSheet(sPathBook), host);

    const QStringList candidates =
        cfgReadSpecOstrelDoc ? ArraySpecsFiles(sProjFolder, sProjName) : QStringList{sPathBook};
    QList<bool> marked(candidates.size(), false);
    for (const WorkbookPtr& book : oExcelApp->Workbooks())
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (!Spec::SamePath(book->FullName(), candidates[i]))
                continue;
            marked[i] = true;
            if (!HeldBookInStep(*book))
                return nullptr;
            if (const WorksheetPtr ws = SheetOfOboz(book))
                return FinishSheet(ReplaceSheet(ws, host), host);
        }

    WorksheetPtr found;
    Skip([] { oExcelApp->SetScreenUpdating(false); });
    for (qsizetype i = 0; i < candidates.size() && !found; ++i) {
        if (marked[i])
            continue;
        WorkbookPtr book;
        Skip([&] { book = oExcelApp->OpenWorkbook(candidates[i], false); });
        if (!book)
            continue;
        found = SheetOfOboz(book);
        if (!found)
            Skip([&] { book->Close(false); });
    }
    Skip([] { oExcelApp->SetScreenUpdating(true); });
    if (found)
        return FinishSheet(ReplaceSheet(found, host), host);
    return FinishSheet(NewSheetInCandidate(candidates, sProjFolder, host), host);
}

bool OutputSpecToExcel(const SpecTable& arrSp, qint32 nFirstPage, bool bForPrint, bool bForming,
                       const QString& sProjName, const QString& sProjFolder, const SpecOutputHost& host)
{
    if (!oQuorel || !oAttDoc)
        return false;
    oAttDoc->set_aPage(QString::number(nFirstPage));
    // Without the title-block window since the load the record has no name
    // nor project, and no designation when the placement was chosen since.
    RecordFromExecutions(*oAttDoc, arrVar, sProjName);
    const bool bStartedHere = !wb::Application::Running();
    try {
        oExcelApp = &wb::Application::Start();
    } catch (const std::exception&) {
        Commun::MsgWarn(QStringLiteral("Нет доступа к MS Excel"));
        return false;
    }
    LetGoOfBooksWithoutFile(oExcelApp);
    const BooksAsFound found(oExcelApp);

    NewBook target;
    if (cfgReadSpecOstrelDoc || cfgSpecByDrawing) {
        StateMessage(host.sbOccu, QStringLiteral("Поиск спецификации..."));
        QString sPathBook;
        if (cfgReadSpecOstrelDoc)
            sPathBook =
                sProjName.isEmpty() ? QString() : Commun::PathJoin(sProjFolder, sProjName + QStringLiteral(".xlsx"));
        else
            sPathBook = PathBesideDocument(host);
        oExcelSheet = SheetSpec(sPathBook, sProjFolder, sProjName, host);
    } else {
        StateMessage(host.sbOccu, QStringLiteral("Создание листа для спецификации..."));
        oExcelSheet = NewPlacementSheet(target, host);
    }

    const bool bDone = oExcelSheet && WriteSheet(arrSp, bForPrint, bForming, host) && FormulasOnOwnSheets(target)
                       && SaveAndShow(target);
    if (bDone)
        LastSpecBook() = {oExcelSheet->Parent()->FullName(), oExcelSheet->Name()};
    else
        // What a cancelled or failed output wrote is not kept: the next use
        // reads the file, which the user may have mended meanwhile.
        found.PutBack();
    // An application this output started and left without a sheet or a
    // workbook shows nothing: it goes.
    if (bStartedHere && (!oExcelSheet || oExcelApp->WorkbooksCount() == 0))
        ExcelQuit();
    ReleaseExcel();
    return bDone;
}

} // namespace Spec
