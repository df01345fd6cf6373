/*
 * Reads the active specification sheet into records for the comparison and writes a single
 * quantity back. Reading and writing share one route: books without a file are let go,
 * CompareActiveSheet finds the sheet and brings its book in step, and CompareHeadingScan finds the
 * columns in the first used row. CompareReadSpec may open the last specification book when none is
 * loaded, whereas CompareKoliToSpec works only with what is already open. Exceptions end as a
 * message with an empty or false result.
 */
#include "specification/CompareExcelSide.h"

#include <QFileInfo>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "app/Oboz.h"
#include "app/clsFunc.h"
#include "platform/workbook/Application.h"
#include "specification/CompareList.h"
#include "specification/HeldBooks.h"
#include "specification/LastSpecBook.h"
#include "specification/SkipStep.h"
#include "specification/SpecExcelOutput.h"

namespace {

const QString kNoExcelAccess = QStringLiteral("Нет доступа к MS Excel");
const QString kNoSpecFound = QStringLiteral("Спецификация MS Excel не обнаружена");
const QString kNoSpecBook = QStringLiteral("Не обнаружена книга спецификации:") + kCrLf
                            + QStringLiteral("спецификация не загружена из книги («Загрузить»)") + kCrLf
                            + QStringLiteral("и не записана в книгу («Выполнить»)");

// Only whether the text reads as a number matters here; the value itself is dropped.
bool IsCompareNumber(const QString& sText)
{
    double dUnused = 0;
    return Numbers::TextToNumber(sText, &dUnused);
}

// The active sheet of a running application with a workbook that has
// sheets, the workbook first brought in step with its file; null after the
// message when there is none. bInStep false: the file and the program's
// copy both changed, the program's copy is the one given.
wb::WorksheetPtr CompareActiveSheet(const wb::Application* app, bool& bInStep)
{
    bInStep = true;
    if (!app) {
        Commun::MsgWarn(kNoExcelAccess);
        return nullptr;
    }
    if (app->WorkbooksCount() == 0) {
        Commun::MsgWarn(QStringLiteral("Не обнаружены загруженные файлы"));
        return nullptr;
    }
    const wb::WorkbookPtr book = app->ActiveWorkbook();
    // The book is brought in step before its active sheet is taken, so the sheet handed out
    // belongs to the refreshed content.
    if (book && book->Count() > 0)
        bInStep = book->InStepWithFile();
    const wb::WorksheetPtr sheet = book && book->Count() > 0 ? book->ActiveSheet() : nullptr;
    if (!sheet)
        Commun::MsgWarn(QStringLiteral("Не обнаружены листы MS Excel"));
    return sheet;
}

// The specification workbook the specification window last read or wrote,
// opened with its specification sheet active in the program's spreadsheet
// application, which is started for it when none runs. False after the
// message when there is none or it cannot be opened; an application started
// for it is quit again.
bool OpenLastSpecBook()
{
    const Spec::SpecBookPlace place = Spec::LastSpecBook();
    if (place.sPath.isEmpty()) {
        Commun::MsgWarn(kNoSpecBook);
        return false;
    }
    if (!QFileInfo::exists(place.sPath)) {
        Commun::MsgWarn(QStringLiteral("Книга спецификации не найдена:") + kCrLf + place.sPath);
        return false;
    }
    // Has to be noted before Start, because afterwards an application is running in either case
    // and the handler could not tell whether to quit it.
    const bool bStartedHere = !wb::Application::Running();
    try {
        const wb::WorkbookPtr book = wb::Application::Start().OpenWorkbook(place.sPath, false);
        // A sheet no longer found under its name is no failure: the book stays open with whichever
        // sheet is active, and the heading check of the reader decides whether it is a
        // specification.
        if (const wb::WorksheetPtr sheet = book->FindWorksheet(place.sSheet))
            sheet->Activate();
        return true;
    } catch (const std::exception& e) {
        if (bStartedHere)
            Spec::Skip([] { wb::Application::Running()->Quit(); });
        Commun::MsgWarn(QStringLiteral("Не удалось открыть книгу спецификации ") + place.sPath + kCrLf + kCrLf
                        + Commun::ErrorReason(e));
        return false;
    }
}

} // namespace

namespace Spec {

// The order of the words decides for a cell holding several: "Поз. Обозначение" counts as the item
// column only, since the inner loop stops at the first match. Cells run from left to right without
// stopping, so of two cells with "Кол." the right one wins.
CompareHeadings CompareHeadingScan(const SpecCells& cells, qint32 rowHead, bool bFormat)
{
    CompareHeadings cols;
    const struct {
        const char* word;
        int CompareHeadings::*column;
    } words[] = {{"Формат", &CompareHeadings::format},
                 {"Поз.", &CompareHeadings::pozi},
                 {"Обозначение", &CompareHeadings::oboz},
                 {"Наименование", &CompareHeadings::naim},
                 {"Кол.", &CompareHeadings::koli}};
    for (int c = 1; c <= cells.Columns(); ++c) {
        const QString sText = cells.Cell(rowHead, c);
        if (sText.isEmpty())
            continue;
        for (const auto& [word, column] : words) {
            // Without bFormat the column stays 0, and a cell with that word can still match a
            // later one. Complete() does not ask for the format column, so its absence never
            // rejects a sheet.
            if (column == &CompareHeadings::format && !bFormat)
                continue;
            if (sText.contains(QString::fromUtf8(word), Qt::CaseInsensitive)) {
                cols.*column = c;
                break;
            }
        }
    }
    return cols;
}

// A record starts at a row whose item and quantity are numbers and whose name is not empty;
// section titles and other rows are passed over. Rows below that hold only a name are its
// continuation and are joined to the text. The item and quantity are kept as the sheet gives them,
// while the text is normalized for comparing.
Table2D CompareRecords(const SpecCells& cells, const CompareHeadings& cols)
{
    Table2D arrSpec(CompareFieldCount, 0);
    // Only the rows holding text are walked; a row between them is empty.
    const QList<qint32> rows = cells.RowsWithText();
    qsizetype i = 0;
    while (i < rows.size()) {
        qint32 r = rows[i];
        const QString sPozi = cells.Cell(r, cols.pozi);
        const QString sKoli = cells.Cell(r, cols.koli);
        const QString sNaim = cells.Cell(r, cols.naim);
        if (!IsCompareNumber(sPozi) || sNaim.isEmpty() || !IsCompareNumber(sKoli)) {
            ++i;
            continue;
        }
        const bool bBlankPart = cells.Cell(r, cols.format) == u"БЧ";
        QString sText = (cells.Cell(r, cols.oboz) + u' ' + sNaim).trimmed();
        // Continuation rows must follow without a gap: with text in rows 5, 6 and 8, a record at 5
        // can take 6 but not 8. The index stays on the row that ended the record, so the outer
        // loop tests that row as the start of the next one.
        for (++i; i < rows.size() && rows[i] == r + 1; ++i) {
            r = rows[i];
            const QString sMore = cells.Cell(r, cols.naim);
            if (sMore.isEmpty() || !cells.Cell(r, cols.pozi).isEmpty() || !cells.Cell(r, cols.oboz).isEmpty()
                || !cells.Cell(r, cols.koli).isEmpty())
                break;
            // A name broken after a hyphen or dash is joined without a blank, the mark itself
            // kept: "Болт-" and "М6" give "Болт-М6", while "Болт" and "М6" give "Болт М6".
            if (!sText.endsWith(u'-') && !sText.endsWith(u'\u2013') && !sText.endsWith(u'\u2014'))
                sText += u' ';
            sText += sMore;
        }
        QString sUnused;
        Commun::QuotesNormalize(sText, sUnused);
        // The two letters are different characters to a text comparison, so only one spelling is
        // left in the record.
        sText.replace(u'ё', u'е').replace(u'Ё', u'Е');
        const qsizetype nBlank = sText.indexOf(u' ');
        // For a row of format "БЧ" the first word stays as it is and only the rest goes through
        // the name parser. Text without a blank, or with nothing after it, has no such rest and is
        // left whole.
        if (bBlankPart && nBlank > 0 && nBlank < sText.size() - 1) {
            QString sAfter;
            sText = sText.left(nBlank) + u' ' + clsFunc::NaimFrom_WD_Zagot(sText.mid(nBlank + 1), sAfter);
        }
        // The empty first value fills the unused field 0, so the others land on ComparePozi,
        // CompareObna and CompareKoli.
        arrSpec.AppendRow({QString(), sPozi, sText, sKoli});
    }
    return arrSpec;
}

std::optional<Table2D> CompareReadSpec(QString& sDocName)
{
    sDocName.clear();
    oExcelApp = nullptr;
    LetGoOfBooksWithoutFile(wb::Application::Running());
    // Asked again after the books without a file were let go, as that can change how many remain.
    if (const wb::Application* running = wb::Application::Running(); !running || running->WorkbooksCount() == 0)
        if (!OpenLastSpecBook())
            return std::nullopt;
    // Fetched anew because OpenLastSpecBook may just have started the application.
    oExcelApp = wb::Application::Running();
    try {
        bool bInStep = true;
        const wb::WorksheetPtr sheet = CompareActiveSheet(oExcelApp, bInStep);
        if (!sheet)
            return std::nullopt;
        // Reading goes on after this warning, as it changes nothing in the book; CompareKoliToSpec
        // refuses in the same state.
        if (!bInStep)
            Commun::MsgWarn(
                Spec::BothChangedText(*sheet->Parent(), QStringLiteral("Сравнивается книга, открытая в программе.")));
        sDocName = sheet->Name();
        const wb::CellRange used = sheet->UsedArea();
        const SpecCells cells = SpecCells::FromSheet(*sheet, used);
        const CompareHeadings cols = CompareHeadingScan(cells, used.top, true);
        if (!cols.Complete()) {
            Commun::MsgWarn(kNoSpecFound);
            return std::nullopt;
        }
        return CompareRecords(cells, cols);
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("CompareReadSpec:") + Commun::ErrorReason(e));
        return std::nullopt;
    }
}

// The sheet is read and its headings are scanned afresh, so rows or columns moved since the
// comparison are found at their present place. The item must match exactly as text, and only the
// first matching row is written.
bool CompareKoliToSpec(const QString& sDocName, const QString& sPozi, const QString& sKoli)
{
    try {
        LetGoOfBooksWithoutFile(wb::Application::Running());
        bool bInStep = true;
        const wb::WorksheetPtr sheet = CompareActiveSheet(wb::Application::Running(), bInStep);
        if (!sheet)
            return false;
        wb::Workbook& book = *sheet->Parent();
        if (!bInStep) {
            Commun::MsgWarn(Spec::BothChangedText(book, QStringLiteral("Количество не записано.")));
            return false;
        }
        // Another sheet may have become active since the reading, and the same item number there
        // would mean a different part.
        if (sheet->Name() != sDocName) {
            Commun::MsgWarn(QStringLiteral("Должен быть активным документ ") + sDocName);
            return false;
        }
        // Rows of the cells are sheet rows, but columns are counted from the left edge of this
        // area: with the area starting at B (2) and the quantity in its column 5, the sheet column
        // is 2 + 5 - 1 = 6, that is F.
        const wb::CellRange used = sheet->UsedArea();
        const SpecCells cells = SpecCells::FromSheet(*sheet, used);
        const CompareHeadings cols = CompareHeadingScan(cells, used.top, false);
        if (!cols.Complete()) {
            Commun::MsgWarn(kNoSpecFound);
            return false;
        }
        for (const qint32 r : cells.RowsWithText()) {
            if (cells.Cell(r, cols.pozi) != sPozi)
                continue;
            // Columns count within the used area, which need not start at A.
            wb::Range cell = sheet->Cells(r, used.left + cols.koli - 1);
            // Taken before the cell changes. Reload drops every unsaved edit in the book, so after
            // a failed save it is used only if there were none before this write.
            const bool bWasSaved = book.Saved();
            cell.SetValue(wb::Value(sKoli));
            // The displayed text is compared, not the stored value, since the cell's number format
            // can show something else. Through KoliForm "1.5" and "1,5" count as equal.
            const bool bShown = Compare::KoliForm(cell.Text().value_or(QString())) == Compare::KoliForm(sKoli);
            if (!book.Path().isEmpty()) {
                try {
                    book.Save();
                } catch (const std::exception&) {
                    // The file keeps what it held; so does the program's copy.
                    if (bWasSaved)
                        Skip([&] { book.Reload(); });
                    // Passed on to the outer handler, which reports the reason and returns false.
                    throw;
                }
            }
            return bShown;
        }
        Commun::MsgWarn(QStringLiteral("Номер позиции ") + sPozi + QStringLiteral(" не обнаружен"));
        return false;
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("CompareKoliToSpec:") + QStringLiteral("\r\r") + Commun::ErrorReason(e));
        return false;
    }
}

} // namespace Spec
