/*
 * Checks that a specification written to an .xlsx workbook is read back as documents, kits and
 * notes, and that a workbook that cannot be used is reported with the right prompt. The first
 * fixture writes a fixed table A with Spec::OutputSpecToExcel, changes or spoils the book, then
 * calls Spec::WorkWithSpec and compares the lists, the prompts and the state of the application.
 * The second builds its tables from model records, writes them in either form and expects the same
 * content back. Both work on shared globals, and the placement settings among them must be set
 * before the output or the reading runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

#include "BoundedChild.h"
#include "SpecDocTypes.h"
#include "SpecWorkbookHelpers.h"
#include "TestSupport.h"
#include "WorkbookOnDisk.h"
#include "app/Globals.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/clsFunc.h"
#include "excel/PrintedPdf.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Range.h"
#include "platform/workbook/XlsxZip.h"
#include "specification/CompareExcelSide.h"
#include "specification/LastSpecBook.h"
#include "specification/OccuArray.h"
#include "specification/SpecLists.h"
#include "specification/SpecTableA.h"
#include "specification/SpecTableB.h"
#include "specification/SpecWorkbookReading.h"

using namespace wb;
using namespace SpecLists;

namespace {

const QString kOboz = QStringLiteral("АБВГ.301318.001");

// Table A with documents and kits, then a variable-data block for the
// executions 00 and 01, then notes: (row, column, text).
SpecTable TableWithVariableData()
{
    // Rows and columns count from 0 here and from 1 on the sheet, so the kit name in row 8, column
    // 4 is what the tests below reach as Cells(9, 5). The designation in row 12 has no suffix and
    // opens the block of execution 00; row 18 opens that of 01. The note in row 28 is read back
    // without its leading "Примечание — ".
    SpecTable t = TableAWithHead();
    const struct {
        qsizetype row, col;
        const char* text;
    } cells[] = {
        {2, SpecCol::Naim, "Документация"},
        {4, SpecCol::Format, "A3"},
        {4, SpecCol::Oboz, "АБВГ.301318.001 СБ"},
        {4, SpecCol::Naim, "Сборочный чертеж"},
        {6, SpecCol::Naim, "Комплекты"},
        {8, SpecCol::Oboz, "АБВГ.301318.010"},
        {8, SpecCol::Naim, "Комплект ЗИП"},
        {8, SpecCol::KoliA, "1"},
        {10, SpecCol::Naim, "для исполнений"},
        {12, SpecCol::Naim, "АБВГ.301318.001"},
        {14, SpecCol::Naim, "Документация"},
        {16, SpecCol::Format, "A4"},
        {16, SpecCol::Oboz, "АБВГ.301318.001 ПЗ"},
        {16, SpecCol::Naim, "Пояснительная записка"},
        {18, SpecCol::Naim, "АБВГ.301318.001-01"},
        {20, SpecCol::Naim, "Документация"},
        {22, SpecCol::Oboz, "АБВГ.301318.001-01 СБ"},
        {22, SpecCol::Naim, "Сборочный чертеж"},
        {24, SpecCol::Naim, "Комплекты"},
        {26, SpecCol::Oboz, "АБВГ.301318.011"},
        {26, SpecCol::Naim, "Комплект монтажных частей"},
        {26, SpecCol::KoliA, "2"},
        {28, SpecCol::Oboz, "Примечание — после блока"},
        {29, SpecCol::Oboz, "вторая строка"},
    };
    for (const auto& c : cells)
        t.Set(c.row, c.col, QString::fromUtf8(c.text));
    return t;
}

Table2D Executions(const QStringList& isps)
{
    Table2D v(VarFieldCount, 0);
    for (const QString& sIsp : isps) {
        // The list is made at full length with empty texts, so the two fields can be set by index
        // and the rest stay empty.
        QStringList r(VarFieldCount);
        r[VarBase] = kOboz;
        r[VarIsp] = sIsp;
        v.AppendRow(r);
    }
    return v;
}

} // namespace

// Fixture for reading the fixed table A back. A test chooses the placement with cfgSpecByDrawing
// or cfgReadSpecOstrelDoc, writes the book with OutputSpec() and reads it with Read(), which fills
// doku, komt and notes. Read() does not empty these lists, so a test that counts their rows after
// a second reading resets them itself.
class SpecWorkbookReadingTest : public SpecWorkbookFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the project path that cad.path is built
        // from.
        SpecWorkbookFixture::SetUp();
        cad.path = project + QStringLiteral("/Сборка.SLDDRW");
        arrVar = Executions({QStringLiteral("00"), QStringLiteral("01")});
    }
    // The specification written by the output into the placement the settings choose.
    void OutputSpec()
    {
        ASSERT_TRUE(
            Spec::OutputSpecToExcel(TableWithVariableData(), 1, false, false, QStringLiteral("КР-12"), project, host));
        // Prompts and status texts of the writing are dropped, so that what a test finds
        // afterwards comes from the reading alone.
        sink.messages.clear();
        status.texts.clear();
    }
    void Read()
    {
        // Only the designation is given. A name found in attDoc after the reading must therefore
        // have come from the sheet.
        attDoc.Clear();
        attDoc.set_aOboz(kOboz);
        Spec::WorkWithSpec(attDoc, project, QStringLiteral("КР-12"), arrVar, types, doku, komt, notes, host,
                           cfgExcelFontName);
    }
    // A saved workbook in the project folder with a register and no sheet of the designation.
    void SaveBookWithoutTheSheet(const QString& name)
    {
        // The book is closed at the end but the application keeps running; a test that needs it
        // stopped quits it afterwards.
        Application& app = Application::Start();
        WorkbookPtr book = app.AddWorkbook();
        bool bEvents = false;
        quorel.FindSPISOK(book, cfgExcelFontName, bEvents);
        book->SaveAs(InProject(name));
        book->Close(false);
    }

    Table2D types = SpecDocTypes();
    Table2D doku = EmptyDoku();
    Table2D komt = EmptyKomt();
    QStringList notes = EmptyNote();
};

TEST_F(SpecWorkbookReadingTest, AWrittenSpecificationReadsBackFromEitherPlacement)
{
    for (const bool bProject : {true, false}) {
        SCOPED_TRACE(bProject ? "project" : "beside the drawing");
        cfgReadSpecOstrelDoc = bProject;
        cfgSpecByDrawing = !bProject;
        OutputSpec();
        // Without a running application the reading has to start one and open the file, so it
        // cannot take the book still held from the output.
        Application::Running()->Quit();
        doku = EmptyDoku();
        komt = EmptyKomt();
        notes = EmptyNote();

        Read();
        EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(attDoc.aNaimForDB(), QStringLiteral("Кронштейн"));
        // The common part and the two execution blocks give one document each. The second field is
        // the execution: empty for the common part, then "00" and "01". The fourth is the suffix,
        // so "АБВГ.301318.001-01 СБ" gives "01" there, while the note of execution 00 gives none.
        ASSERT_EQ(doku.RowCount(), 3);
        EXPECT_EQ(doku.Row(0).mid(0, 8),
                  (QStringList{"1", "", kOboz, "", "СБ", "Сборочный чертеж", "Сборочный чертеж", "A3"}));
        EXPECT_EQ(doku.Row(1).mid(0, 5), (QStringList{"2", "00", kOboz, "", "ПЗ"}));
        EXPECT_EQ(doku.Row(2).mid(0, 5), (QStringList{"1", "01", kOboz, "01", "СБ"}));
        ASSERT_EQ(komt.RowCount(), 2);
        // As with the documents, an empty second field means the kit stands in the common part,
        // and "01" that it stands in the block of that execution.
        EXPECT_EQ(komt.Row(0), (QStringList{"0", "", "", "", "АБВГ.301318.010", "Комплект ЗИП", "1", "", "7"}));
        EXPECT_EQ(komt.Row(1),
                  (QStringList{"0", "01", "", "", "АБВГ.301318.011", "Комплект монтажных частей", "2", "", "7"}));
        // Notes below the variable-data block are the sheet's notes too.
        EXPECT_EQ(notes, (QStringList{"после блока", "вторая строка"}));
        EXPECT_EQ(status.texts.value(QStringLiteral("state")),
                  (QStringList{"Подключение к MS Excel", "Поиск данных для основной надписи...",
                               "Поиск содержания спецификации..."}));
        // The application was started for the reading and is gone again.
        EXPECT_FALSE(Application::Running());
        EXPECT_FALSE(oExcelApp);
    }
}

TEST_F(SpecWorkbookReadingTest, TheActiveWorkbookIsReadInPlaceWithItsUnsavedChanges)
{
    cfgReadSpecOstrelDoc = true;
    OutputSpec();
    Application* app = Application::Running();
    const WorkbookPtr book = app->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
    ASSERT_TRUE(book);
    // The book is made the active one, which is the case this test is about: such a book is read
    // where it is, not opened again from its file.
    book->Activate();
    // The new text exists in memory only. Finding it in komt shows that the open book was read and
    // not the saved file.
    book->FindWorksheet(kOboz)->Cells(9, 5).SetValue(QStringLiteral("Комплект ЗИП изменен"));
    ASSERT_FALSE(book->Saved());
    const int nBooks = app->WorkbooksCount();

    Read();
    ASSERT_EQ(Application::Running(), app);
    // The same number of books and the unsaved state together show that the reading neither opened
    // a second copy nor saved or closed the user's book.
    EXPECT_EQ(app->WorkbooksCount(), nBooks);
    EXPECT_FALSE(book->Saved());
    EXPECT_EQ(komt(KomtNaim, 0), QStringLiteral("Комплект ЗИП изменен"));
    // The application was already running, so the status text about connecting must be absent,
    // unlike in the test that starts from a stopped application.
    EXPECT_FALSE(status.texts.value(QStringLiteral("state")).contains(QStringLiteral("Подключение к MS Excel")));
}

// What a load or a comparison writes into the book the program holds is no
// change of the user's: a book saved before either stays saved, so that
// what another program then changes in the file is read, compared and kept
// by the next output, never refused as a change on both sides. A book with
// unsaved changes keeps them as unsaved.
TEST_F(SpecWorkbookReadingTest, ALoadOrAComparisonLeavesTheHeldBookAsSavedAsItWas)
{
    cfgSpecByDrawing = true;
    OutputSpec();
    ASSERT_EQ(Application::Running()->WorkbooksCount(), 1);
    // The single open book is the one the output has just written. The pointer is kept to watch
    // its saved state through the loads and comparisons that follow.
    const WorkbookPtr held = Application::Running()->Workbooks(1);
    const QString path = held->FullName();
    const auto compare = [&] {
        QString sDocName;
        EXPECT_TRUE(Spec::CompareReadSpec(sDocName));
        EXPECT_EQ(sDocName, kOboz);
    };
    Read();
    compare();
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
    EXPECT_TRUE(held->Saved());

    // The file is changed from outside while the program still holds the book. The cell shows
    // whether the file's text is read, and the extra sheet shows later whether the output keeps
    // what it did not write itself.
    ChangeOnDisk(path, [](Workbook& book) {
        book.FindWorksheet(kOboz)->Cells(9, 5).SetValue(QStringLiteral("Комплект ЗИП изменен"));
        book.AddWorksheet(nullptr, book.Worksheets(book.Count()).get())->SetName(QStringLiteral("Расчет"));
    });
    // The kits are emptied first, so that row 0 holds what this reading found and not the text of
    // the previous one.
    komt = EmptyKomt();
    Read();
    compare();
    EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
    EXPECT_EQ(komt(KomtNaim, 0), QStringLiteral("Комплект ЗИП изменен"));
    EXPECT_TRUE(held->Saved());
    ASSERT_TRUE(
        Spec::OutputSpecToExcel(TableWithVariableData(), 1, false, false, QStringLiteral("КР-12"), project, host))
        << Prompts().join(u'|').toStdString();
    // The sheet is looked for in the file and not in the held book, because only the file shows
    // what the output really saved.
    EXPECT_TRUE(WorkbookOnDisk(path)->FindWorksheet(QStringLiteral("Расчет")));

    // The opposite case: this change was made in the program and not saved, so the load must leave
    // the book marked as unsaved.
    held->FindWorksheet(kOboz)->Cells(9, 5).SetValue(QStringLiteral("Комплект ЗИП в программе"));
    Read();
    EXPECT_FALSE(held->Saved());
}

// The load and the comparison let go of a held book whose file is gone,
// rather than read or compare what the program kept of it.
TEST_F(SpecWorkbookReadingTest, ALoadOrAComparisonLetsGoOfABookWhoseFileIsGone)
{
    cfgSpecByDrawing = true;
    for (const bool bCompare : {false, true}) {
        SCOPED_TRACE(bCompare ? "comparison" : "load");
        // Each round writes the book anew. This also empties the recorded prompts, so the check
        // below sees those of one operation only.
        OutputSpec();
        const QString path = Application::Running()->Workbooks(1)->FullName();
        ASSERT_TRUE(QFile::remove(path));
        QString sDocName;
        if (bCompare)
            EXPECT_FALSE(Spec::CompareReadSpec(sDocName));
        else
            Read();
        // The comparison names the path of the missing book, while the load reports only that
        // nothing was found beside the drawing.
        EXPECT_EQ(Prompts(), QStringList{bCompare ? QStringLiteral("Книга спецификации не найдена:\r\n") + path
                                                  : QStringLiteral("Спецификация в папке с чертежом не обнаружена")});
        // The application may have stopped or may still run without books. Both count as zero,
        // since what matters is that the book without a file is no longer held.
        EXPECT_EQ(Application::Running() ? Application::Running()->WorkbooksCount() : 0, 0);
        if (Application::Running())
            Application::Running()->Quit();
    }
}

// An output cancelled at the question leaves the book the program holds as
// its file holds it: what another program saves in the file afterwards is
// read by the load rather than the program's copy, and the next output asks
// again and keeps every sheet added outside, never refusing the file as
// changed on both sides.
TEST_F(SpecWorkbookReadingTest, ACancelledOutputLeavesTheHeldBookAsItsFileHoldsIt)
{
    const QString sReplace = QStringLiteral("Срецификация АБВГ.301318.001 содержит данные.");
    const auto output = [&] {
        return Spec::OutputSpecToExcel(TableWithVariableData(), 1, false, false, QStringLiteral("КР-12"), project,
                                       host);
    };
    // Adds a sheet at the end of the file on disk. The 42 in its first cell lets the test check
    // later that the content has survived and not just the name.
    const auto addSheet = [](const QString& path, const QString& name) {
        ChangeOnDisk(path, [&](Workbook& book) {
            const WorksheetPtr ws = book.AddWorksheet(nullptr, book.Worksheets(book.Count()).get());
            ws->SetName(name);
            ws->Cells(1, 1).SetValue(42);
        });
    };
    const struct {
        const char* what;
        bool bBeside, bProject; // neither: a new book in the temporary folder, which no load reads
    } cases[] = {
        {"beside the drawing", true, false},
        {"the project workbook", false, true},
        {"a new book", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cfgSpecByDrawing = c.bBeside;
        cfgReadSpecOstrelDoc = c.bProject;
        OutputSpec();
        // The path is asked from the program, because in the third case the book lies in the
        // temporary folder under a name the test does not set.
        const QString path = Spec::LastSpecBook().sPath;
        const WorkbookPtr held = Application::Running()->FindWorkbook(path);
        ASSERT_TRUE(held);

        addSheet(path, QStringLiteral("Расчет"));
        // The bytes are taken after the outside change and before the cancelled output, so that
        // comparing them later proves that the cancel wrote nothing.
        const QByteArray userBytes = ReadFileBytes(path);
        // The recorded message box answers the output's question with Cancel, so the output must
        // return false after exactly one prompt.
        sink.answers = {vbCancel};
        EXPECT_FALSE(output());
        EXPECT_EQ(Prompts().size(), 1);
        EXPECT_TRUE(Prompts().value(0).startsWith(sReplace)) << Prompts().join(u'|').toStdString();
        // If the cancelled output left the held book marked as changed, the next change in the
        // file would look like a change on both sides and be refused.
        EXPECT_TRUE(held->Saved());
        EXPECT_EQ(ReadFileBytes(path), userBytes);

        sink.messages.clear();
        // Two more outside changes after the cancel: the cell text is for the load to find, and
        // the second sheet is for the next output to keep.
        ChangeOnDisk(path, kOboz, 9, 5, Value(QStringLiteral("Комплект ЗИП изменен")));
        addSheet(path, QStringLiteral("Смета"));
        // The third case has neither placement set, so no load would look for its book, and the
        // test goes straight on to the next output.
        if (c.bBeside || c.bProject) {
            komt = EmptyKomt();
            Read();
            EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
            EXPECT_EQ(komt(KomtNaim, 0), QStringLiteral("Комплект ЗИП изменен"));
        }
        sink.answers = {vbOK};
        EXPECT_TRUE(output());
        EXPECT_EQ(Prompts().size(), 1);
        EXPECT_TRUE(Prompts().value(0).startsWith(sReplace)) << Prompts().join(u'|').toStdString();
        const WorkbookPtr onDisk = WorkbookOnDisk(path);
        // Both sheets must be there: the one added before the cancelled output and the one added
        // after it.
        for (const QString& sAdded : {QStringLiteral("Расчет"), QStringLiteral("Смета")}) {
            const WorksheetPtr added = onDisk->FindWorksheet(sAdded);
            ASSERT_TRUE(added) << sAdded.toStdString();
            EXPECT_EQ(added->Cells(1, 1).Value(), Value(42));
        }
        // The confirmed output replaces the sheet of the designation, so the outside text in this
        // cell gives way to the one from the table.
        EXPECT_EQ(onDisk->Worksheets(kOboz)->Cells(9, 5).Value(), Value(QStringLiteral("Комплект ЗИП")));

        sink.messages.clear();
        // The application is stopped and the file removed, so that the next case begins without a
        // held book and without a sheet to ask about.
        Application::Running()->Quit();
        ASSERT_TRUE(QFile::remove(path));
    }
}

// A pipe at the book's name beside the drawing, or at the template's, is
// refused with the reading's reason: the output and the load stop there,
// nothing waits for the pipe and nothing is written (run bounded: a reading
// that waits for the pipe's writer would hold the run).
TEST_F(SpecWorkbookReadingTest, APipeAtTheBooksOrTheTemplatesNameIsRefusedWithTheReadingsReason)
{
    // The body runs only where this returns true; elsewhere the test ends here.
    if (!InBoundedChild(60000))
        return;
    // The same ending is expected in all three prompts below: from the output, from the load and
    // from the output that meets the piped template.
    const QString reason =
        QStringLiteral("не прочитана: файл не читается: не обычный файл (папка, канал или устройство).");
    const auto output = [&] {
        sink.messages.clear();
        EXPECT_FALSE(
            Spec::OutputSpecToExcel(TableWithVariableData(), 1, false, false, QStringLiteral("КР-12"), project, host));
    };
    cfgSpecByDrawing = true;
    // Beside the drawing the book is named by designation and name, here "АБВГ.301318.001" and
    // "Кронштейн". The pipe has to bear exactly this name to stand in its way.
    const QString pipe = InProject(QStringLiteral("АБВГ.301318.001 Кронштейн.xlsx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    output();
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Не доступен файл\r\n%1\r\n\r\nКнига «%1» ").arg(pipe) + reason});
    sink.messages.clear();
    Read();
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Спецификация в папке с чертежом найдена, но не прочитана:\r\n\r\n"
                                                    "Книга «%1» ")
                                         .arg(pipe)
                                     + reason});
    // QDir::System is needed because Qt lists pipes on Unix only with that flag. The pipe being
    // the sole entry shows that no other file was left in the folder.
    EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(pipe).fileName()});

    // Second half: the book is now to be made from a template. The program folder is replaced by
    // an empty one holding only a pipe under the template's name.
    cfgSpecByDrawing = false;
    QTemporaryDir programFolder, temporary;
    sAppPath = programFolder.path();
    const QString pipedTemplate = programFolder.filePath(QStringLiteral("quorel.xltx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipedTemplate).constData(), 0600), 0);
    // A temporary folder of its own, empty at the start, lets the test see below whether the
    // refused output left a file there.
    TempFolderOverride tmpdir(temporary.path());
    output();
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("OutputSpecToExcel: Книга «%1» ").arg(pipedTemplate) + reason
                                     + QStringLiteral("\r\nКнига спецификации не создана. Положите на место шаблона "
                                                      "его файл из установки программы (или уберите то, что там "
                                                      "лежит: тогда книга делается без шаблона) и выполните "
                                                      "спецификацию снова.")});
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
    // The output has to give up the started book as well, whether or not the application is still
    // running.
    EXPECT_EQ(Application::Running() ? Application::Running()->WorkbooksCount() : 0, 0);
}

TEST_F(SpecWorkbookReadingTest, ACandidateWithoutTheDesignationIsClosedAndTheNextOneRead)
{
    cfgReadSpecOstrelDoc = true;
    OutputSpec();
    Application::Running()->Quit();
    // The book that holds the sheet gets the name that sorts last of the three. Two project books
    // without the sheet take the names before it, so the reading has candidates to pass over.
    ASSERT_TRUE(QFile::rename(InProject(QStringLiteral("КР-12.xlsx")), InProject(QStringLiteral("КР-12__b.xlsx"))));
    SaveBookWithoutTheSheet(QStringLiteral("КР-12.xlsx"));
    SaveBookWithoutTheSheet(QStringLiteral("КР-12__a.xlsx"));
    // The user works in a running application on a workbook of their own.
    Application* app = Application::Running();
    // A book that is no candidate. At the end it must be the only one open, which shows that the
    // books the reading opened are closed again and that the user's application is not quit.
    const WorkbookPtr own = app->AddWorkbook();

    Read();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(komt.RowCount(), 2);
    ASSERT_EQ(Application::Running(), app);
    EXPECT_EQ(app->Workbooks(), QList<WorkbookPtr>{own});
}

TEST_F(SpecWorkbookReadingTest, WhatIsNotFoundIsReportedOnceAndTheListsStayEmpty)
{
    // Each case sets the two placements and the drawing's path and lists the exact prompts. With
    // both placements off no prompt is expected; without a drawing there are two, one on the
    // active document and one on its path.
    struct Case {
        const char* name;
        bool bProject, bDrawing;
        QString drawing;
        QStringList prompts;
    } cases[] = {
        {"both placements off", false, false, cad.path, {}},
        {"no workbook beside the drawing",
         false,
         true,
         cad.path,
         {QStringLiteral("Спецификация в папке с чертежом не обнаружена")}},
        {"no drawing or assembly",
         false,
         true,
         QString(),
         {QStringLiteral("Должны быть активными чертеж или модель сборки"),
          QStringLiteral("Не определен путь активного чертежа или модели сборки")}},
        {"no sheet in the project",
         true,
         false,
         cad.path,
         {QStringLiteral("Спецификация, размещенная по системе ОстрелДок\r\nне обнаружена")}},
    };
    // For the project case there is a book to look through, only without the sheet of the
    // designation. The application is then stopped, so each case can check that none is left
    // running.
    SaveBookWithoutTheSheet(QStringLiteral("КР-12.xlsx"));
    Application::Running()->Quit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        cfgReadSpecOstrelDoc = c.bProject;
        cfgSpecByDrawing = c.bDrawing;
        cad.path = c.drawing;
        // An empty path stands for an active document that is neither a drawing nor an assembly.
        cad.isDrawOrAsse = !c.drawing.isEmpty();
        Read();
        EXPECT_EQ(Prompts(), c.prompts);
        EXPECT_EQ(doku, EmptyDoku());
        EXPECT_EQ(komt, EmptyKomt());
        EXPECT_EQ(notes, EmptyNote());
        EXPECT_FALSE(Application::Running());
    }

    FailureScope scope;
    // Makes the start of the application fail. The reading has to turn this into a single prompt
    // headed with its own name rather than let the failure out.
    FailureInjector::Arm(QStringLiteral("Application.Start"));
    sink.messages.clear();
    cfgReadSpecOstrelDoc = true;
    Read();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("WorkWithSpec:\r\n\r\n")));
}

namespace {

// The package of the file with one part replaced (or added).
void ReplacePart(const QString& path, const QString& part, const QByteArray& bytes)
{
    xlsx::ZipReader in;
    QString error;
    ASSERT_TRUE(in.Open(path, &error)) << error.toStdString();
    xlsx::ZipWriter out;
    // Every entry but the named one is copied and the new bytes are added last, so the part is
    // replaced if it was there and added if it was not. The file is written only by Commit, after
    // all entries have been read.
    for (const QString& entry : in.Names()) {
        QByteArray data;
        ASSERT_TRUE(in.Read(entry, &data, &error)) << error.toStdString();
        if (entry != part)
            out.Add(entry, data);
    }
    out.Add(part, bytes);
    ASSERT_TRUE(out.Commit(path, &error)) << error.toStdString();
}

} // namespace

// The workbook beside the drawing that bears the designation but cannot be
// read (no archive at all, a part that would inflate to more than a workbook
// holds, shared strings cut off) is named with why, not reported as missing;
// the file stays as it was and nothing is read. Run bounded: a reader that
// inflated the part would take the memory.
TEST_F(SpecWorkbookReadingTest, AWorkbookBesideTheDrawingThatCannotBeReadIsNamedWithWhy)
{
    if (!InBoundedChild(60000))
        return;
    cfgSpecByDrawing = true;
    OutputSpec();
    Application::Running()->Quit();
    const QStringList written = QDir(project).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QString path = InProject(written[0]);
    // The intact bytes are kept, as each case below starts from them.
    const QByteArray good = ReadFileBytes(path);
    xlsx::ZipReader zip;
    QString error;
    ASSERT_TRUE(zip.Open(path, &error));
    // The third case is meant to damage an existing part; without this check it might only add one
    // that the book does not use.
    ASSERT_TRUE(zip.Contains(QStringLiteral("xl/sharedStrings.xml")));

    // Each case spoils the file in one way and gives the start of the reason expected. The large
    // part is 40 << 20 = 41943040 zero bytes, the number quoted in the message; zeros pack well,
    // so the archive itself stays small. In the last case the t element is not closed, which makes
    // the XML malformed.
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    } cases[] = {
        {"no archive", [&] { ASSERT_TRUE(WriteFileBytes(path, "Обозначение;Наименование\n")); },
         "это не книга .xlsx или она повреждена: файл не является полным zip-архивом."},
        {"a part inflating past the bound",
         [&] { ReplacePart(path, QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray(40 << 20, '\0')); },
         "часть «xl/worksheets/sheet1.xml» распаковывается в 41943040 байт"},
        {"shared strings cut off",
         [&] { ReplacePart(path, QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>Кронштейн</si></sst>"); },
         "часть «xl/sharedStrings.xml» повреждена: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The intact book is put back first, so that the damage of one case does not carry over
        // into the next.
        ASSERT_TRUE(WriteFileBytes(path, good));
        c.spoil();
        const QByteArray spoiled = ReadFileBytes(path);
        sink.messages.clear();
        doku = EmptyDoku();
        komt = EmptyKomt();
        notes = EmptyNote();
        Read();
        ASSERT_EQ(sink.messages.size(), 1) << Prompts().join(u'|').toStdString();
        // Only the start is compared, since details may follow the reason. Both places are filled
        // by one arg call, so a percent sign in the path is not taken for a place to fill.
        EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Спецификация в папке с чертежом найдена, но не "
                                                                "прочитана:\r\n\r\nКнига «%1» не прочитана: %2")
                                                     .arg(path, QString::fromUtf8(c.reason))))
            << sink.LastPrompt().toStdString();
        EXPECT_EQ(doku, EmptyDoku());
        EXPECT_EQ(komt, EmptyKomt());
        EXPECT_EQ(notes, EmptyNote());
        // The reading must not repair or rewrite a book that it could not open.
        EXPECT_EQ(ReadFileBytes(path), spoiled);
        EXPECT_FALSE(Application::Running());
    }

    // Among the project's workbooks, one that cannot be read is named too.
    ASSERT_TRUE(QFile::remove(path));
    // The same kind of damage in the other placement. Here the prompt still says that the
    // specification was not found, and then lists the books that could not be read.
    ASSERT_TRUE(WriteFileBytes(InProject(QStringLiteral("КР-12.xlsx")), "не книга"));
    cfgSpecByDrawing = false;
    cfgReadSpecOstrelDoc = true;
    sink.messages.clear();
    Read();
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Спецификация, размещенная по системе ОстрелДок\r\nне "
                                                    "обнаружена\r\n\r\nНе прочитаны книги:\r\nКнига «%1» не "
                                                    "прочитана: это не книга .xlsx или она повреждена: файл не "
                                                    "является полным zip-архивом.")
                                         .arg(InProject(QStringLiteral("КР-12.xlsx")))});
}

// One value far out on the sheet: only the cells it holds are read.
TEST_F(SpecWorkbookReadingTest, AFarValueOnTheSheetLeavesTheReadingAsItWas)
{
    cfgReadSpecOstrelDoc = true;
    // The first address is on the last row of an .xlsx sheet, the second also in its last column.
    // A walk over the whole rectangle would visit 1048576 × 16384 cells, about 17 thousand
    // million.
    for (const char* far : {"H1048576", "XFD1048576"}) {
        SCOPED_TRACE(far);
        OutputSpec();
        Application* app = Application::Running();
        const WorkbookPtr book = app->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
        ASSERT_TRUE(book);
        // The value is set in the open book without saving, and Close(false) below drops it, so
        // the second address starts from a book without the first.
        book->FindWorksheet(kOboz)->RangeAt(QString::fromLatin1(far)).SetValue(QStringLiteral("x"));
        doku = EmptyDoku();
        komt = EmptyKomt();
        notes = EmptyNote();
        Read();
        EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(doku.RowCount(), 3);
        EXPECT_EQ(komt.RowCount(), 2);
        EXPECT_EQ(attDoc.aNaimForDB(), QStringLiteral("Кронштейн"));
        book->Close(false);
    }
}

// A table merged over shows nothing: the reading says where it found no rows.
TEST_F(SpecWorkbookReadingTest, ATableMergedOverIsReportedAsHavingNoRows)
{
    cfgReadSpecOstrelDoc = true;
    // Merging each row and merging the whole block are different layouts on the sheet, yet both
    // must lead to the same prompt and leave the lists empty.
    for (const bool bEachRow : {false, true}) {
        SCOPED_TRACE(bEachRow ? "each row merged" : "one merge over the table");
        OutputSpec();
        Application* app = Application::Running();
        const WorkbookPtr book = app->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
        ASSERT_TRUE(book);
        const WorksheetPtr sheet = book->FindWorksheet(kOboz);
        if (bEachRow) {
            for (int row = 1; row <= 60; ++row)
                sheet->RangeAt(QStringLiteral("A%1:AD%1").arg(row)).Merge();
        } else {
            sheet->RangeAt(QStringLiteral("A1:AD60")).Merge();
        }
        doku = EmptyDoku();
        komt = EmptyKomt();
        notes = EmptyNote();
        Read();
        // The prompt names both the sheet and the book's full path, the path with the separators
        // of the platform.
        EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Строки спецификации не обнаружены: лист \"%1\" книги %2")
                                             .arg(kOboz, QDir::toNativeSeparators(book->FullName()))});
        EXPECT_EQ(doku, EmptyDoku());
        EXPECT_EQ(komt, EmptyKomt());
        EXPECT_EQ(notes, EmptyNote());
        book->Close(false);
    }
}

TEST_F(SpecWorkbookReadingTest, GroupDocumentsOfEveryExecutionMergeIntoOneRow)
{
    // Three executions are needed here: a document marked for all three becomes one common row,
    // and one marked for two of them does not.
    arrVar = Executions({QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")});
    // Columns 5, 6 and 7 stand for the executions 00, 01 and 02, and column 8 is for notes. The
    // drawing is marked in all three; the explanatory note is marked only in the first two and has
    // a remark. The kit has the quantities 1 and 2 and none for 02.
    QList<QStringList> rows = {
        {"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол. на исполн.", "", "", "Примечание"},
        {"", "", "", "", "", "-", "01", "02", ""},
        {},
        {},
        {},
        {},
        {"", "", "", "", "Документация"},
        {"A1", "", "", "АБВГ.301318.001 СБ", "Сборочный чертеж", "х", "х", "х"},
        {},
        {"A4", "", "", "АБВГ.301318.001 ПЗ", "Пояснительная записка", "х", "х", "", "прим"},
        {},
        {"", "", "", "", "Комплекты"},
        {"", "", "", "АБВГ.301318.010", "Комплект ЗИП", "1", "2"},
        {},
        {"", "", "", "Примечания."},
        {"", "", "", "Строка примечания"},
    };
    const SpecPageGeometry page{true, 4, 8, 17, 27, 27};
    // The cells go straight to the step that sorts them into lists, so this test needs no workbook
    // and no application.
    Spec::ReadDocKomtNoteFromSpec(SpecCells(rows), page, 1, arrVar, types, doku, komt, notes);
    // The drawing gives one row with an empty execution, the explanatory note one row each for 00
    // and 01: 1 + 2 = 3.
    ASSERT_EQ(doku.RowCount(), 3);
    EXPECT_EQ(doku.Row(0).mid(0, 5), (QStringList{"1", "", kOboz, "", "СБ"}));
    for (const qsizetype i : {1, 2}) {
        EXPECT_EQ(doku(DokuIsp, i), i == 1 ? QStringLiteral("00") : QStringLiteral("01"));
        EXPECT_EQ(doku.Row(i).mid(DokuNaim, 4),
                  (QStringList{"Пояснительная записка", "Пояснительная записка", "A4", "прим"}));
    }
    // A kit is split by execution when not all of them have it, so each row keeps its own
    // quantity.
    ASSERT_EQ(komt.RowCount(), 2);
    EXPECT_EQ(komt(KomtKoli, 0), QStringLiteral("1"));
    EXPECT_EQ(komt(KomtKoli, 1), QStringLiteral("2"));
    // The heading "Примечания." on a row of its own opens the notes and is not itself one of them.
    EXPECT_EQ(notes, QStringList{QStringLiteral("Строка примечания")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // Two rows only are walked; a table of the header alone gives nothing.
    notes = EmptyNote();
    // Here the heading and the text share one cell, and the heading is cut off. The other two
    // lists still hold the rows from above; only the notes were emptied, and only they are
    // checked.
    Spec::ReadDocKomtNoteFromSpec(SpecCells({rows[0], {"", "", "", "Примечание — одна строка"}}), SpecPageGeometry(), 1,
                                  arrVar, types, doku, komt, notes);
    EXPECT_EQ(notes, QStringList{QStringLiteral("одна строка")});
}

// The specification window's road with the default settings: notes and
// documents into tables B and A, «Выполнить» writes the chosen form beside
// the drawing, «Загрузить» reads it back from there.
class SpecNotesRoundTrip : public SpecWorkbookFixture {
protected:
    void SetUp() override
    {
        SpecWorkbookFixture::SetUp();
        func.SetHalvin(&halvin);
        oFunc = &func;
        // Settings are read from a file in the test's own folder and not from the user's store.
        // They are loaded before the font and the placement are set, as loading later could
        // overwrite both.
        Settings::SetStoreFile(dir.path() + QStringLiteral("/tovrin.ini"));
        Commun::GetSettingReg();
        cfgExcelFontName = QStringLiteral("Arial");
        cfgSpecByDrawing = true;
        cad.path = project + QStringLiteral("/АБВГ.301318.001 СБ Кронштейн.SLDDRW");
    }
    void TearDown() override
    {
        // The store is pointed away from the test's file before the base class takes down the
        // rest.
        Settings::SetStoreFile(QString());
        SpecWorkbookFixture::TearDown();
    }

    // Executions 00 and, with nIsp 2, 01; nDetails details in each (14 are
    // enough for a second page), two pieces of each in 01 when bDiffer.
    static void Model(int nIsp, int nDetails, bool bDiffer)
    {
        // The model is handed over in the globals arrVar and arrOccu, so it has to be made before
        // Tables() is called.
        arrVar = Table2D(VarFieldCount, nIsp);
        for (int e = 0; e < nIsp; ++e) {
            arrVar(VarBase, e) = kOboz;
            // One digit is put after the 0, which gives "00" and "01" and suits the one or two
            // executions used here.
            arrVar(VarIsp, e) = QStringLiteral("0%1").arg(e);
            arrVar(VarLite, e) = QStringLiteral("О1");
        }
        // Element 0 is no detail: it carries the designation of the drawing, and the details are
        // appended after it.
        arrOccu = {std::make_shared<clsOccu>()};
        arrOccu[0]->DrawOboz = kOboz + QStringLiteral(" СБ");
        for (int k = 0; k < nDetails; ++k)
            for (int e = 0; e < nIsp; ++e) {
                auto r = std::make_shared<clsOccu>();
                r->set_Sect(QStringLiteral("3"));
                // The number is padded to three digits, so k = 0 gives "АБВГ.715432.010 Ось" and k
                // = 13 gives "АБВГ.715432.023 Ось".
                r->LineNew = QStringLiteral("АБВГ.715432.%1 Ось").arg(10 + k, 3, 10, QChar(u'0'));
                r->CompName = r->LineNew;
                r->VarNumb = arrVar(VarIsp, e);
                // Two pieces in execution 01 against one in 00 make the executions differ, which
                // is what gives form A its variable data.
                r->Pieces = bDiffer && e == 1 ? QStringLiteral("2") : QStringLiteral("1");
                arrOccu.append(r);
            }
    }
    // The assembly drawing with its approval sheet and the explanatory note
    // with a remark, as the sections window adds them.
    static Table2D Documents()
    {
        Table2D doku(DokuFieldCount, 0);
        // Rows 0 and 1 of the document types serve as patterns, so only the fields that belong to
        // this specification are set here.
        QStringList sb = SpecDocTypes().Row(0);
        sb[DokuBase] = kOboz;
        sb[DokuFormat] = QStringLiteral("A3");
        doku.AppendRow(sb);
        // The approval sheet starts as a copy of the drawing's row, and its code becomes "СБ-ЛУ".
        // The name is extended before it is copied to DokuNaimLines, so that both fields agree.
        QStringList lu = sb;
        lu[DokuCode] += QStringLiteral("-ЛУ");
        lu[DokuNaim] += QStringLiteral(" Лист утверждения");
        lu[DokuNaimLines] = lu[DokuNaim];
        lu[DokuFormat] = QStringLiteral("A4");
        lu[DokuPrim] = cfgPageApprovalNote;
        doku.AppendRow(lu);
        QStringList pz = SpecDocTypes().Row(1);
        pz[DokuBase] = kOboz;
        pz[DokuFormat] = QStringLiteral("A4");
        pz[DokuPrim] = kRemark;
        doku.AppendRow(pz);
        return doku;
    }
    // The note rows of the document whose designation ends so, as the output wrote them.
    static QStringList NoteRows(const SpecTable& t, const QString& sCode)
    {
        const qsizetype c = t.NoteColumn();
        for (qsizetype r = 0; r <= t.LastRow(); ++r) {
            // The blank before the code keeps a short code from matching the end of a longer one,
            // as "Э3" would match "ПЭ3".
            if (!t(r, SpecCol::Oboz).endsWith(u' ' + sCode))
                continue;
            QStringList rows{t(r, c)};
            // A remark goes on below as long as the rows have no designation and the note column
            // holds text. The first row that breaks this, or the end of the table, ends it.
            for (++r; r <= t.LastRow() && t(r, SpecCol::Oboz).isEmpty() && !t(r, c).isEmpty(); ++r)
                rows << t(r, c);
            return rows;
        }
        return {};
    }
    // Table B, or table A as «Выполнить» takes it, with the notes given.
    static SpecTable Tables(bool bGroup, QStringList arrNote, Table2D komt = EmptyKomt())
    {
        // Table B is made first in either case, and table A is derived from it.
        Table2D doku = Documents();
        SpecTable b;
        Spec::ArraySpBFromOccu(b, doku, komt, arrNote);
        if (bGroup)
            return b;
        const SpecTable a = SpecTableA::ArraySpAFromSpB(b);
        // The result ends at the note column of table A. The width matters, because a SpecTable
        // tells by it which of the two tables it is and where its notes stand.
        SpecTable out(SpecCol::PrimA + 1, a.RowCount());
        for (qsizetype r = 0; r < a.RowCount(); ++r)
            for (qsizetype c = 0; c <= SpecCol::PrimA; ++c)
                out.Set(r, c, a(r, c));
        return out;
    }
    // The workbook beside the drawing, written anew and read back.
    void WriteAndRead(const SpecTable& t, bool bFormed)
    {
        // A book left from the round before would make the output ask whether to replace its
        // sheet, so it is removed first.
        QFile::remove(project + QStringLiteral("/АБВГ.301318.001 Кронштейн.xlsx"));
        ASSERT_TRUE(Spec::OutputSpecToExcel(t, 1, bFormed, bFormed, QStringLiteral("КР-12"), project, host))
            << Prompts().join(u'|').toStdString();
        // Stopping the application makes the reading go to the saved file and not to the book
        // still open.
        Application::Running()->Quit();
        sink.messages.clear();
        types = SpecDocTypes();
        doku = EmptyDoku();
        komt = EmptyKomt();
        notes = EmptyNote();
        // The name is cleared too and has to come back from the sheet, as the book's file name
        // contains it.
        attDoc.Clear();
        attDoc.set_aOboz(kOboz);
        Spec::WorkWithSpec(attDoc, project, QStringLiteral("КР-12"), arrVar, types, doku, komt, notes, host,
                           cfgExcelFontName);
    }

    // Long enough to take more than one row of the note column, which the test of the notes
    // requires.
    static inline const QString kRemark = QStringLiteral("Выпускается по особому указанию заказчика");
    clsFunc func;
    Table2D types, doku, komt;
    QStringList notes;
};

TEST_F(SpecNotesRoundTrip, TheNotesAndDocumentsWrittenReadBackTheSame)
{
    const QStringList numbered = {QStringLiteral("1 Размеры для справок."),
                                  QStringLiteral("2 Маркировать шрифтом 5-Пр3.")};
    const QStringList unnumbered = {QStringLiteral("Размеры для справок."),
                                    QStringLiteral("Маркировать шрифтом 5-Пр3.")};
    // The cases vary the number of executions, the details in each, whether the quantities differ,
    // the form and the formatting. Two executions that are alike need no variable-data block, and
    // with no details only the documents fill the table.
    const struct Case {
        const char* what;
        int nIsp, nDetails;
        bool bDiffer, bGroup, bFormed;
        QStringList notes;
    } cases[] = {
        {"form A", 1, 14, false, false, false, numbered},
        {"form A formed", 1, 14, false, false, true, numbered},
        {"form A, one note", 1, 14, false, false, true, unnumbered.mid(0, 1)},
        {"form A, documents only", 1, 0, false, false, false, numbered},
        {"form A, executions alike", 2, 14, false, false, false, numbered},
        {"form A, variable data", 2, 14, true, false, false, numbered},
        {"form A, variable data, formed", 2, 14, true, false, true, numbered},
        {"form Б", 1, 14, false, true, false, numbered},
        {"form Б formed", 1, 14, false, true, true, numbered},
        {"form Б formed, two executions", 2, 14, true, true, true, numbered},
        {"form Б formed, unnumbered notes", 1, 14, false, true, true, unnumbered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model(c.nIsp, c.nDetails, c.bDiffer);
        const SpecTable t = Tables(c.bGroup, c.notes);
        // Remarks wider than the printed note column go on over the rows below.
        for (const auto& [sCode, sRemark] :
             {std::pair{QStringLiteral("СБ-ЛУ"), cfgPageApprovalNote}, std::pair{QStringLiteral("ПЗ"), kRemark}}) {
            const QStringList rows = NoteRows(t, sCode);
            // The remark must really be spread over rows, or the reading would have nothing to put
            // together. Joined with blanks the rows give the remark again, so it was broken
            // between words and nothing was lost.
            EXPECT_GE(rows.size(), 2) << sCode.toStdString();
            EXPECT_EQ(rows.join(u' '), sRemark);
        }
        WriteAndRead(t, c.bFormed);
        EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(::Column(doku, DokuCode), (QStringList{"СБ", "СБ-ЛУ", "ПЗ"}));
        // Although it stands on several rows of the sheet, each remark has to come back as one
        // text in the row of its own document.
        EXPECT_EQ(doku.Value(DokuPrim, 1), cfgPageApprovalNote);
        EXPECT_EQ(doku.Value(DokuPrim, 2), kRemark);
    }
}

// Printed, the approval sheet's note of the default settings stands over
// rows of the note column at the size of the sheet's other texts, inside
// the frame: shrunk into one cell it printed at a fraction of that size,
// and the group form cut it at the frame.
TEST_F(SpecNotesRoundTrip, TheApprovalNotePrintsWholeAtTheSheetsSize)
{
    // Without the tools that measure a PDF nothing here can be checked, so the test is skipped
    // rather than failed.
    if (!CanMeasurePdf())
        GTEST_SKIP() << "no PDF measuring tools on this machine";
    Model(1, 14, false);
    const QString sBeside = project + QStringLiteral("/АБВГ.301318.001 Кронштейн.xlsx");
    std::vector<std::pair<wb::Workbook*, QString>> books;
    // The list for printing holds plain pointers; these shared ones keep the books alive until the
    // printing is done.
    std::vector<WorkbookPtr> kept;
    for (const bool bGroup : {false, true}) {
        QFile::remove(sBeside);
        ASSERT_TRUE(Spec::OutputSpecToExcel(Tables(bGroup, {QString()}), 1, true, true, QStringLiteral("КР-12"),
                                            project, host));
        const WorkbookPtr book = Application::Running()->FindWorkbook(sBeside);
        ASSERT_TRUE(book);
        const QString sPrinted = dir.filePath(bGroup ? QStringLiteral("Б.xlsx") : QStringLiteral("А.xlsx"));
        // Each form is saved under a name of its own, so that the next round can remove the book
        // beside the drawing without losing the first.
        book->SaveAs(sPrinted);
        kept.push_back(book);
        books.emplace_back(book.get(), sPrinted);
    }
    QStringList pdfs;
    PrintAllToPdf(books, &pdfs);
    ASSERT_EQ(pdfs.size(), 2);
    const QStringList noteWords = cfgPageApprovalNote.split(u' ');
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        const QList<PdfPage> pages = ReadPdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        const PdfPage& page = pages.first();
        const QRectF frame = page.Frame();
        // Gives the box of the first word on the page with exactly this text, or a null box if
        // there is none.
        const auto word = [&](const QString& text) {
            const auto it = std::ranges::find_if(page.words, [&](const PdfPage::Word& w) { return w.text == text; });
            return it == page.words.end() ? QRectF() : it->box;
        };
        // A word from the drawing's name serves as the measure for the sheet's ordinary text size.
        const double dNameHeight = word(QStringLiteral("Сборочный")).height();
        ASSERT_GT(dNameHeight, 0);
        QList<double> rows;
        for (const QString& text : noteWords) {
            const QRectF box = word(text);
            ASSERT_FALSE(box.isNull()) << text.toStdString();
            // A word may be a little lower than the measure, as letters differ in height, but not
            // by a fifth: against a height of 10 it must exceed 8.
            EXPECT_GT(box.height(), 0.8 * dNameHeight) << text.toStdString();
            EXPECT_LT(box.right(), frame.right()) << text.toStdString();
            // Words on one line have the same top, so the number of different tops is the number
            // of lines the note takes.
            if (!rows.contains(box.top()))
                rows << box.top();
        }
        EXPECT_GE(rows.size(), 2);
    }
}

// A kit of every execution, as the sections window ticks it, reads back as
// the kit it was, in either form, also before a variable-data block.
TEST_F(SpecNotesRoundTrip, AKitOfEveryExecutionReadsBack)
{
    const struct Case {
        const char* what;
        int nIsp, nDetails;
        bool bDiffer, bGroup, bFormed;
    } cases[] = {
        {"form A", 1, 3, false, false, false},
        {"form A formed", 1, 3, false, false, true},
        {"form A, variable data", 2, 3, true, false, false},
        {"form A, variable data, formed", 2, 3, true, false, true},
        {"form Б formed, two executions", 2, 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model(c.nIsp, c.nDetails, c.bDiffer);
        Table2D kit(KomtFieldCount, 0);
        // The empty second field means the kit belongs to every execution and not to a particular
        // one.
        kit.AppendRow({"0", "", "", "", "АБВГ.305311.006", "Комплект монтажных частей", "2", "", "7"});
        WriteAndRead(Tables(c.bGroup, {QString()}, kit), c.bFormed);
        EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
        ASSERT_GE(komt.RowCount(), 1);
        // The number of rows is left open, but each row read must be this kit with its full
        // quantity and section.
        for (qsizetype k = 0; k < komt.RowCount(); ++k) {
            EXPECT_EQ(komt(KomtOboz, k), "АБВГ.305311.006");
            EXPECT_EQ(komt(KomtNaim, k), "Комплект монтажных частей");
            EXPECT_EQ(komt(KomtKoli, k), "2");
            EXPECT_EQ(komt(KomtSect, k), "7");
        }
    }
}
