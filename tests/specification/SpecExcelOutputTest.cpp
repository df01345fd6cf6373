#include "TestSupport.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sys/stat.h>

#include "BoundedChild.h"
#include "DbFixture.h"
#include "RecordingFileChooser.h"
#include "RecordingKeyedStatus.h"
#include "RunningAppFixture.h"
#include "SpecWorkbookHelpers.h"
#include "WorkbookOnDisk.h"
#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
#include "excel/PrintedPdf.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/SpecExcelOutput.h"

using namespace wb;

namespace {

// Table A: its caption row and two records.
SpecTable SmallTableA()
{
    SpecTable t = TableAWithHead();
    t.Set(2, SpecCol::Naim, QStringLiteral("Детали"));
    t.Set(4, SpecCol::Pozi, QStringLiteral("1"));
    t.Set(4, SpecCol::Oboz, QStringLiteral("АБВ.001"));
    t.Set(4, SpecCol::Naim, QStringLiteral("Ось"));
    t.Set(4, SpecCol::KoliA, QStringLiteral("2"));
    t.Set(40, 0, QString());
    return t;
}

// Table B (form Б): its head rows and one record of one execution.
SpecTable SmallTableB()
{
    SpecTable t(16, 6);
    const std::pair<qsizetype, const char*> captions[] = {
        {SpecCol::Format, "Формат"},    {SpecCol::Zone, "Зона"},         {SpecCol::Pozi, "Поз."},
        {SpecCol::Oboz, "Обозначение"}, {SpecCol::Naim, "Наименование"}, {SpecCol::KoliB(0), "Кол. на исполн."},
        {SpecCol::PrimB, "Примечание"},
    };
    for (const auto& [c, sCaption] : captions)
        t.Set(0, c, QString::fromUtf8(sCaption));
    t.Set(1, SpecCol::KoliB(0), QStringLiteral("-"));
    t.Set(6, SpecCol::Pozi, QStringLiteral("1"));
    t.Set(6, SpecCol::Oboz, QStringLiteral("АБВ.001"));
    t.Set(6, SpecCol::Naim, QStringLiteral("Ось"));
    t.Set(40, 0, QString());
    return t;
}

// The sheets a formula names before "!", quoted or not; string literals
// name none.
QStringList SheetsNamedIn(QString formula)
{
    static const QRegularExpression literal(QStringLiteral("\"(?:[^\"]|\"\")*\""));
    static const QRegularExpression sheet(QStringLiteral("(?:'((?:[^']|'')+)'|([\\w.]+))!"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    formula.remove(literal);
    QStringList names;
    for (auto it = sheet.globalMatch(formula); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        names << (m.hasCaptured(1) ? m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")) : m.captured(2));
    }
    return names;
}

// A status bar that runs during once, as the output begins to fill the
// sheet: another program acts while an output runs.
class WhileFilling : public RecordingKeyedStatus {
public:
    void SetPanelText(const QString& sKey, const QString& sText) override
    {
        RecordingKeyedStatus::SetPanelText(sKey, sText);
        if (during && sText == QStringLiteral("Заполнение спецификации..."))
            std::exchange(during, {})();
    }
    std::function<void()> during;
};

} // namespace

class SpecExcelOutputTest : public SpecWorkbookFixture {
protected:
    void SetUp() override
    {
        SpecWorkbookFixture::SetUp();
        sComputerName = QStringLiteral("ПК");
        sUserName = QStringLiteral("иванов");
        host.dlgCommonDialog = &chooser;
    }
    bool Output(bool bForming = false)
    {
        return Spec::OutputSpecToExcel(SmallTableA(), 3, false, bForming, QStringLiteral("КР-12"), project, host);
    }
    // A saved workbook in the project folder whose sheet of the designation has this first cell.
    QString SaveBookWithSheet(const QString& name, const QString& sA1)
    {
        Application& app = Application::Start();
        WorkbookPtr book = app.AddWorkbook();
        bool bEvents = false;
        quorel.FindSPISOK(book, cfgExcelFontName, bEvents);
        WorksheetPtr ws = book->AddWorksheet();
        quorel.NewWorksheetName(ws, attDoc, attDoc.aOboz(), QString(), true, cfgExcelFontName, bEvents);
        quorel.AttribsToSPIS(ws, attDoc, cfgExcelFontName, bEvents);
        ws->Cells(1, 1).SetValue(sA1);
        book->SaveAs(InProject(name));
        book->Close(false);
        return InProject(name);
    }
    static WorkbookPtr Opened(const QString& path)
    {
        Application* app = Application::Running();
        return app ? app->FindWorkbook(path) : nullptr;
    }

    RecordingFileChooser chooser;
};

TEST_F(SpecExcelOutputTest, NewWorkbookIsNamedAfterTheDesignationSavedInTheTemporaryFolderAndShown)
{
    attDoc.set_aIzme(QStringLiteral("2"));
    ASSERT_TRUE(Output());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("АБВГ.301318.001(2).xlsx"));
    const WorkbookPtr book = Opened(opened[0]);
    ASSERT_TRUE(book);
    EXPECT_EQ(SheetNames(book), QStringList{QStringLiteral("АБВГ.301318.001(2)")});
    EXPECT_EQ(book->Worksheets(1)->Cells(5, 4).Value(), Value(QStringLiteral("АБВ.001")));
    EXPECT_EQ(Application::Running()->SheetsInNewWorkbook(), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.301318.001'")), QStringList{"0"});
    EXPECT_EQ(status.texts.value(QStringLiteral("state")).first(),
              QStringLiteral("Создание листа для спецификации..."));
    EXPECT_EQ(attDoc.aPage(), QStringLiteral("3"));
    EXPECT_FALSE(oExcelApp || oExcelBook || oExcelSheet);
}

TEST_F(SpecExcelOutputTest, WorkbookNoProgramOpensIsReportedWithItsPlace)
{
    Commun::SetDesktopOpener([this](const QString& p) {
        opened << p;
        return false;
    });
    ASSERT_TRUE(Output());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(opened[0]));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.contains(opened[0])) << sink.messages[0].prompt.toStdString();
    EXPECT_TRUE(sink.messages[0].prompt.contains(QStringLiteral("не открыта")));
}

TEST_F(SpecExcelOutputTest, NewWorkbookTakesTheTemplateWhenThereIsOne)
{
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/quorel.xltx")), AppPath() + "/quorel.xltx"));
    Application::Start().SetSheetsInNewWorkbook(3);
    ASSERT_TRUE(Output());
    EXPECT_EQ(Application::Running()->SheetsInNewWorkbook(), 3);
    const WorkbookPtr book = Opened(opened.value(0));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Count(), 1);
    EXPECT_EQ(book->Worksheets(1)->GetPageSetup().PaperSize(), xlPaperA4);
}

TEST_F(SpecExcelOutputTest, ProjectPlacementMakesTheProjectWorkbookWithItsRows)
{
    cfgReadSpecOstrelDoc = true;
    cfgSpecByDrawing = true;
    QFile old(InProject(QStringLiteral("КР-12.xls")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old binary workbook");
    old.close();

    ASSERT_TRUE(Output());
    const QString path = InProject(QStringLiteral("КР-12.xlsx"));
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(cad.asked, 0);
    Application::Running()->Quit();
    Application& app = Application::Start();
    const WorkbookPtr book = app.OpenWorkbook(path);
    ASSERT_TRUE(book->FindWorksheet(QStringLiteral("список")));
    const WorksheetPtr ws = book->FindWorksheet(QStringLiteral("АБВГ.301318.001"));
    ASSERT_TRUE(ws);
    EXPECT_EQ(ws->Cells(5, 4).Value(), Value(QStringLiteral("АБВ.001")));
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0, n1 = 0;
    WorksheetPtr s = ws;
    EXPECT_EQ(quorel.StateOfDocument(s, rowHead, colFrmt, colPrim, n1), quorel.SPA_EDIT());
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.301318.001'")), QStringList{"1"});
}

TEST_F(SpecExcelOutputTest, BesideTheDrawingTheWorkbookIsNamedByDesignationAndName)
{
    cfgSpecByDrawing = true;
    struct Case {
        QString oboz, drawing, book, obozAfter;
    } cases[] = {
        {QStringLiteral("АБВГ.301318.001"), QStringLiteral("Сборка.SLDDRW"),
         QStringLiteral("АБВГ.301318.001 Кронштейн.xlsx"), QStringLiteral("АБВГ.301318.001")},
        {QString(), QStringLiteral("АБВ.001 Деталь.SLDDRW"), QStringLiteral("АБВ.001.xlsx"), QStringLiteral("АБВ.001")},
        {QStringLiteral("А/Б*.002"), QStringLiteral("Сборка.SLDDRW"), QStringLiteral("А_Б_.002 Кронштейн.xlsx"),
         QStringLiteral("А/Б*.002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.toStdString());
        attDoc.set_aOboz(c.oboz);
        cad.path = InProject(c.drawing);
        opened.clear();
        ASSERT_TRUE(Output());
        EXPECT_EQ(opened, QStringList{InProject(c.book)});
        EXPECT_TRUE(QFile::exists(InProject(c.book)));
        EXPECT_EQ(attDoc.aOboz(), c.obozAfter);
    }
}

TEST_F(SpecExcelOutputTest, WithoutADrawingOrAssemblyNothingIsWritten)
{
    cfgSpecByDrawing = true;
    cad.isDrawOrAsse = false;
    EXPECT_FALSE(Output());
    EXPECT_EQ(Prompts(), (QStringList{QStringLiteral("Должны быть активными чертеж или модель сборки"),
                                      QStringLiteral("Не определен путь активного чертежа или модели сборки")}));
    EXPECT_FALSE(Application::Running());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SpecExcelOutputTest, AnExistingSheetIsReplacedOnlyWhenItIsASpecificationAndTheUserAgrees)
{
    cfgReadSpecOstrelDoc = true;
    // A specification sheet first: written by an output.
    ASSERT_TRUE(Output());
    Application::Running()->Quit();
    const QString path = InProject(QStringLiteral("КР-12.xlsx"));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    sink.messages.clear();
    sink.answers = {vbCancel};
    EXPECT_FALSE(Output());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("Срецификация АБВГ.301318.001 содержит данные.")));
    EXPECT_EQ(sink.messages[0].style, vbOKCancel + vbQuestion);
    EXPECT_FALSE(Application::Running());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);

    sink.messages.clear();
    sink.answers = {vbOK};
    EXPECT_TRUE(Output());
    EXPECT_EQ(sink.messages.size(), 1);
}

TEST_F(SpecExcelOutputTest, ASheetOfAnotherKindIsNoSpecification)
{
    cfgReadSpecOstrelDoc = true;
    SaveBookWithSheet(QStringLiteral("КР-12.xlsx"), QStringLiteral("что-то"));
    Application::Running()->Quit();
    EXPECT_FALSE(Output());
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Это не спецификация!"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SpecExcelOutputTest, SeveralCandidatesAndAChoiceOutsideThemWriteNothing)
{
    cfgReadSpecOstrelDoc = true;
    attDoc.set_aOboz(QStringLiteral("АБВГ.301318.777"));
    SaveBookWithSheet(QStringLiteral("КР-12.xlsx"), QString());
    SaveBookWithSheet(QStringLiteral("кр-12__2.xlsx"), QString());
    Application::Running()->Quit();
    attDoc.set_aOboz(QStringLiteral("АБВГ.301318.001"));
    chooser.answer = dir.filePath(QStringLiteral("чужой.xlsx"));

    EXPECT_FALSE(Output());
    ASSERT_EQ(chooser.asked.size(), 1);
    EXPECT_EQ(chooser.asked[0].title, QStringLiteral("Выбор файла для вывода спецификации"));
    EXPECT_EQ(chooser.asked[0].folder, project);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Файл не выбран. Cпецификация выведена не будет"));

    chooser.answer = InProject(QStringLiteral("кр-12__2.xlsx"));
    EXPECT_TRUE(Output());
    EXPECT_EQ(opened, QStringList{InProject(QStringLiteral("кр-12__2.xlsx"))});
}

TEST_F(SpecExcelOutputTest, AnOpenCandidateIsNeitherReopenedNorClosed)
{
    cfgReadSpecOstrelDoc = true;
    attDoc.set_aOboz(QStringLiteral("АБВГ.301318.777"));
    SaveBookWithSheet(QStringLiteral("КР-12__1.xlsx"), QString());
    attDoc.set_aOboz(QStringLiteral("АБВГ.301318.001"));
    const QString main = SaveBookWithSheet(QStringLiteral("КР-12.xlsx"), QStringLiteral("что-то"));
    Application& app = Application::Start();
    const WorkbookPtr other = app.OpenWorkbook(InProject(QStringLiteral("КР-12__1.xlsx")));

    EXPECT_FALSE(Output());
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Это не спецификация!"));
    ASSERT_TRUE(Application::Running());
    EXPECT_FALSE(other->IsClosed());
    EXPECT_EQ(app.WorkbooksCount(), 2);
    EXPECT_TRUE(Opened(main));
}

TEST_F(SpecExcelOutputTest, FailuresOfTheApplicationAndOfSavingAreReportedOnce)
{
    {
        FailureScope scope;
        FailureInjector::Arm(QStringLiteral("Application.Start"));
        EXPECT_FALSE(Output());
        EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Нет доступа к MS Excel")});
    }
    sink.messages.clear();
    cfgReadSpecOstrelDoc = true;
    FailureScope scope;
    FailureInjector::Arm(QStringLiteral("Workbook.Save"));
    EXPECT_FALSE(Output());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("OutputSpecToExcel: ")));
    EXPECT_TRUE(opened.isEmpty());
}

// The disk's refusal reaches the user in Russian, naming the workbook: a
// link at the new book's name into a folder that is not there.
TEST_F(SpecExcelOutputTest, ASaveTheDiskRefusesIsToldInRussian)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    std::optional<TempFolderOverride> tempFolder(std::in_place, temp.path());
    const QString path = temp.path() + QStringLiteral("/АБВГ.301318.001.xlsx");
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("нет/книга.xlsx")), path));

    const bool bOutput = Output();
    tempFolder.reset();
    EXPECT_FALSE(bOutput);
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("OutputSpecToExcel: Книга «%1» не сохранена: нет папки %2")
                                         .arg(path, temp.filePath(QStringLiteral("нет")))});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// Form Б into a book whose register was its active sheet: the panes are set
// on the sheet the output writes, which it makes the active one, and a
// sound output tells nothing but its question.
TEST_F(SpecExcelOutputTest, FormBIntoABookShowingItsRegisterTellsNoFalseError)
{
    cfgSpecByDrawing = true;
    cad.path = InProject(QStringLiteral("Сборка.SLDDRW"));
    ASSERT_TRUE(Spec::OutputSpecToExcel(SmallTableB(), 1, false, false, QStringLiteral("КР-12"), project, host));
    ASSERT_EQ(opened.size(), 1);
    const WorkbookPtr written = Opened(opened[0]);
    ASSERT_TRUE(written);
    written->FindWorksheet(QStringLiteral("список"))->Activate();
    written->Save();
    Application::Running()->Quit();

    sink.messages.clear();
    sink.answers = {vbOK};
    ASSERT_TRUE(Spec::OutputSpecToExcel(SmallTableB(), 1, false, false, QStringLiteral("КР-12"), project, host))
        << Prompts().join(u'|').toStdString();
    ASSERT_EQ(sink.messages.size(), 1) << Prompts().join(u'|').toStdString();
    EXPECT_EQ(sink.messages[0].style, vbOKCancel + vbQuestion);
    const WorkbookPtr book = Opened(opened.last());
    ASSERT_TRUE(book);
    const WorksheetPtr ws = book->FindWorksheet(QStringLiteral("АБВГ.301318.001"));
    ASSERT_TRUE(ws);
    EXPECT_EQ(book->ActiveSheet(), ws);
    EXPECT_EQ(ws->View().FrozenRows(), 6);
}

// A folder gone before the output is named as the cause, once, with the
// file the book was to be saved as and what to do: the temporary folder of
// a new book, the drawing's folder of a book beside it (also while the book
// an earlier output wrote there is still open).
TEST_F(SpecExcelOutputTest, AMissingFolderIsNamedAsTheCause)
{
    const QString gone = dir.filePath(QStringLiteral("Удалена"));
    // The output fails with one message, naming the file and the folder.
    const auto toldOnce = [&](const QString& sFile) {
        sink.messages.clear();
        opened.clear();
        EXPECT_FALSE(Output());
        EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Книга спецификации не сохранена в файле «%1/%2»: нет папки "
                                                        "«%1».\r\nСоздайте эту папку или верните ее на место и "
                                                        "выполните спецификацию снова.")
                                             .arg(gone, sFile)});
        EXPECT_TRUE(opened.isEmpty());
    };
    {
        TempFolderOverride tempFolder(gone);
        toldOnce(QStringLiteral("АБВГ.301318.001.xlsx"));
    }
    // What the failed output formed is not held: the next output forms it
    // again, and an application it started goes with it.
    EXPECT_EQ(Application::Running() ? Application::Running()->Workbooks().size() : 0, 0);
    if (Application::Running())
        Application::Running()->Quit();

    cfgSpecByDrawing = true;
    cad.path = gone + QStringLiteral("/Сборка.SLDDRW");
    for (const bool bEarlierOpen : {false, true}) {
        SCOPED_TRACE(bEarlierOpen ? "an earlier book open" : "no book open");
        if (bEarlierOpen) {
            ASSERT_TRUE(QDir().mkpath(gone));
            ASSERT_TRUE(Output());
            ASSERT_TRUE(QDir(gone).removeRecursively());
        }
        toldOnce(QStringLiteral("АБВГ.301318.001 Кронштейн.xlsx"));
        // The new book that could not be saved there is gone, and so is an
        // earlier one, whose file went with the folder.
        EXPECT_EQ(Application::Running() ? Application::Running()->Workbooks().size() : 0, 0);
    }
}

// A folder at the name of the book an output writes into is told as such,
// whether or not the program held a book of that name before, and nothing
// is written: beside the drawing, in the project, a new book.
TEST_F(SpecExcelOutputTest, AFolderAtTheBooksNameIsToldAsSuch)
{
    cad.path = InProject(QStringLiteral("Сборка.SLDDRW"));
    const struct {
        const char* what;
        bool bProject, bDrawing;
        QString path;
    } placements[] = {
        {"beside the drawing", false, true, InProject(QStringLiteral("АБВГ.301318.001 Кронштейн.xlsx"))},
        {"the project", true, false, InProject(QStringLiteral("КР-12.xlsx"))},
        {"a new book", false, false, TempFolder() + QStringLiteral("/АБВГ.301318.001.xlsx")},
    };
    for (const auto& p : placements)
        for (const bool bHeld : {true, false}) {
            SCOPED_TRACE(std::string(p.what) + (bHeld ? ", its book held" : ", at a fresh start"));
            cfgReadSpecOstrelDoc = p.bProject;
            cfgSpecByDrawing = p.bDrawing;
            if (bHeld) {
                ASSERT_TRUE(Output()) << Prompts().join(u'|').toStdString();
                ASSERT_TRUE(Application::Running()->FindWorkbook(p.path));
                ASSERT_TRUE(QFile::remove(p.path));
            } else if (Application::Running()) {
                Application::Running()->Quit();
            }
            ASSERT_TRUE(QDir().mkpath(p.path));
            sink.messages.clear();
            opened.clear();

            EXPECT_FALSE(Output());
            EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Не доступен файл\r\n%1\r\n\r\nэто папка").arg(p.path)});
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(QFileInfo(p.path).isDir());
            ASSERT_TRUE(QDir(p.path).removeRecursively());
        }
}

TEST_F(SpecExcelOutputTest, ArraySpecsFilesTakesTheProjectWorkbookThenItsParts)
{
    for (const char* name :
         {"КР-12.xlsx", "кр-12.xlsm", "КР-12__1.xlsx", "КР-12__2.xlsb", "КР-123.xlsx", "КР-12__3.txt", "К*-12.xlsx"}) {
        QFile f(InProject(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Spec::ArraySpecsFiles(project, QStringLiteral("КР-12")),
              (QStringList{InProject("кр-12.xlsm"), InProject("КР-12__1.xlsx"), InProject("КР-12__2.xlsb")}));
    EXPECT_EQ(Spec::ArraySpecsFiles(project, QStringLiteral("К*-12")), QStringList{InProject("К*-12.xlsx")});
    EXPECT_TRUE(Spec::ArraySpecsFiles(project, QString()).isEmpty());
}

// Books formed for print in one run, new or beside the drawing, in each
// order: read back from their files, every formula names sheets of its own
// book and no cell holds an error value; printed as the manual says, each
// gives the pages formed and no other, and the title page shows a name
// opening with a line break without an escape code.
TEST_F(SpecExcelOutputTest, AFormedBookRefersToItsOwnSheetsAndPrintsItsDocumentAlone)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    TempFolderOverride tempFolder(temp.path());
    cad.path = InProject(QStringLiteral("Сборка.SLDDRW"));
    const struct {
        const char* what;
        std::vector<bool> besides; // the placement of each output in turn
    } orders[] = {{"new", {false}}, {"beside the drawing", {true}}, {"new after beside", {true, false}}};

    struct Formed {
        std::string what;
        QString copy;
        int nPages = 0;
    };
    std::vector<Formed> formed;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        attDoc = clsAttDoc();
        attDoc.set_aOboz(QStringLiteral("АБВГ.301318.001"));
        attDoc.set_aNaim(QStringLiteral("\r\nКронштейн поворотный"));
        attDoc.set_TitYes(QStringLiteral("Да"));
        QStringList written;
        for (const bool bBeside : order.besides) {
            cfgSpecByDrawing = bBeside;
            opened.clear();
            ASSERT_TRUE(Spec::OutputSpecToExcel(SmallTableA(), 1, true, true, QStringLiteral("КР-12"), project, host))
                << sink.LastPrompt().toStdString();
            ASSERT_EQ(opened.size(), 1);
            const WorksheetPtr ws = Opened(opened[0])->FindWorksheet(QStringLiteral("АБВГ.301318.001"));
            ASSERT_TRUE(ws);
            const QString copy = dir.filePath(QStringLiteral("%1.xlsx").arg(formed.size() + 1));
            ASSERT_TRUE(QFile::copy(opened[0], copy));
            formed.push_back({std::string(order.what) + (bBeside ? ", beside" : ", new"), copy,
                              int(ws->ManualRowBreaks().size()) + 1});
            written << opened[0];
        }
        Application::Running()->Quit();
        for (const QString& path : written)
            QFile::remove(path);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    Application& app = Application::Start();
    std::vector<std::pair<Workbook*, QString>> books;
    for (const Formed& f : formed) {
        SCOPED_TRACE(f.what);
        const WorkbookPtr book = app.OpenWorkbook(f.copy);
        QStringList sheets = SheetNames(book);
        int nFormulas = 0;
        for (const WorksheetPtr& ws : book->AllWorksheets())
            ws->ForEachCell([&](const CellSnapshot& c) {
                EXPECT_FALSE(c.value.IsError()) << ws->Name().toStdString() << " " << c.at.row << ":" << c.at.column;
                if (c.formula.isEmpty())
                    return;
                ++nFormulas;
                for (const QString& name : SheetsNamedIn(c.formula))
                    EXPECT_TRUE(sheets.contains(name, Qt::CaseInsensitive))
                        << ws->Name().toStdString() << " " << c.at.row << ":" << c.at.column << " "
                        << c.formula.toStdString();
            });
        EXPECT_GT(nFormulas, 0);
        EXPECT_GE(f.nPages, 2) << "the title page and the first";
        books.emplace_back(book.get(), dir.filePath(QStringLiteral("printed/%1").arg(QFileInfo(f.copy).fileName())));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("printed"))));
    QStringList pdfs;
    PrintAllToPdf(books, &pdfs);
    if (pdfs.isEmpty())
        return;
    for (size_t k = 0; k < formed.size(); ++k) {
        SCOPED_TRACE(formed[k].what);
        const QString text =
            PdfDetail::Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfs[int(k)], QStringLiteral("-")});
        EXPECT_EQ(text.count(u'\f'), formed[k].nPages) << "pages printed";
        for (const char* error : {"#NAME?", "#REF!", "#VALUE!", "Err:", "_X000D_", "_x000D_"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(error))) << error;
        EXPECT_TRUE(text.contains(QStringLiteral("КРОНШТЕЙН ПОВОРОТНЫЙ"))) << "the title page's name";
    }
}

// A book whose formula names a sheet it lacks prints error values: it is
// told, not saved and not shown.
TEST_F(SpecExcelOutputTest, ABookWithAFormulaOnASheetItLacksIsNotSaved)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    TempFolderOverride tempFolder(temp.path());
    {
        Application& app = Application::Start();
        const WorkbookPtr model = app.AddWorkbook();
        const WorksheetPtr data = model->AddWorksheet(nullptr, model->Worksheets(1).get());
        data->SetName(QStringLiteral("Данные"));
        data->Cells(1, 1).SetValue(QStringLiteral("=список!$C$2"));
        model->Worksheets(1)->Activate();
        model->SaveAs(AppPath() + QStringLiteral("/quorel.xltx"));
        app.Quit();
    }
    EXPECT_FALSE(Output());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Книга спецификации не сохранена: формулы ячеек Данные!A1 "
                                                    "(всего 1) ссылаются на листы, которых в книге нет.\r\n"
                                                    "Исправьте или удалите эти формулы в шаблоне «%1/quorel.xltx» "
                                                    "и выполните спецификацию снова.")
                                         .arg(AppPath())});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("АБВГ.301318.001.xlsx"))));
}

// The book beside the drawing, which the program holds after an output, is
// changed by another program: a sheet added between two outputs stays; a
// first output refused for a formula on a missing sheet keeps nothing of
// itself, so that the book mended outside is taken; a change made while an
// output runs refuses that output's save and stays, and the next output
// keeps it too.
TEST_F(SpecExcelOutputTest, WhatAnotherProgramChangesInTheBookIsKept)
{
    cfgSpecByDrawing = true;
    cad.path = InProject(QStringLiteral("Сборка.SLDDRW"));
    const QString path = InProject(QStringLiteral("АБВГ.301318.001 Кронштейн.xlsx"));
    const QString sSpec = QStringLiteral("АБВГ.301318.001");
    const auto addSheet = [&] {
        ChangeOnDisk(path, [](Workbook& book) {
            book.AddWorksheet(nullptr, book.Worksheets(book.Count()).get())->SetName(QStringLiteral("Расчет"));
        });
    };
    const auto mend = [&] { ChangeOnDisk(path, QStringLiteral("Данные"), 1, 1, Value(5)); };
    const QString sRefused = QStringLiteral("Книга спецификации не сохранена: формулы ячеек Данные!A1 (всего 1) "
                                            "ссылаются на листы, которых в книге нет.\r\nИсправьте или удалите эти "
                                            "формулы в книге «%1» и выполните спецификацию снова.")
                                 .arg(path);
    const QString sReplace = QStringLiteral("Срецификация АБВГ.301318.001 содержит данные.");
    const QString sChanged = QStringLiteral("изменен другой программой");
    const QString sAgain = QStringLiteral("\r\nСпецификация не выведена. Выполните ее снова: книга будет прочитана из "
                                          "файла, и изменения другой программы сохранятся.");
    const struct {
        const char* what;
        bool bBrokenBook;              // the book holds Данные!A1 =Лист9!A1 before the first output
        std::function<void()> between; // after the first output
        std::function<void()> during;  // while the second output runs
        std::vector<bool> done;        // each output's result
        QStringList prompts;           // the messages begin so
        QStringList sheets;            // the file's sheets at the end
    } cases[] = {
        {"a sheet added between", false, addSheet, {}, {true, true}, {sReplace}, {sSpec, "список", "дерево", "Расчет"}},
        {"refused, then mended", true, mend, {}, {false, true}, {sRefused}, {"список", "дерево", "Данные", sSpec}},
        {"a sheet added during",
         false,
         {},
         addSheet,
         {true, false, true},
         {sReplace, "OutputSpecToExcel: ", sReplace},
         {sSpec, "список", "дерево", "Расчет"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.bBrokenBook) {
            Application& app = Application::Start();
            const WorkbookPtr book = app.AddWorkbook();
            book->Worksheets(1)->SetName(QStringLiteral("Данные"));
            book->Worksheets(1)->Cells(1, 1).SetValue(QStringLiteral("=Лист9!A1"));
            book->SaveAs(path);
            book->Close(false);
        }
        sink.messages.clear();
        WhileFilling hooked;
        host.sbOccu = &hooked;
        for (size_t k = 0; k < c.done.size(); ++k) {
            SCOPED_TRACE(k);
            if (k == 1)
                hooked.during = c.during;
            EXPECT_EQ(Output(), c.done[k]);
            if (k == 0 && c.between)
                c.between();
        }
        QStringList prompts = Prompts();
        ASSERT_EQ(prompts.size(), c.prompts.size()) << prompts.join(u'|').toStdString();
        for (qsizetype i = 0; i < prompts.size(); ++i)
            EXPECT_TRUE(prompts[i].startsWith(c.prompts[i])) << prompts[i].toStdString();
        if (c.during) {
            EXPECT_TRUE(prompts.value(1).contains(sChanged)) << prompts.value(1).toStdString();
            EXPECT_TRUE(prompts.value(1).endsWith(sAgain)) << prompts.value(1).toStdString();
        }
        const WorkbookPtr onDisk = WorkbookOnDisk(path);
        EXPECT_EQ(SheetNames(onDisk), c.sheets);
        EXPECT_EQ(onDisk->Worksheets(sSpec)->Cells(5, 4).Value(), Value(QStringLiteral("АБВ.001")));
        if (c.bBrokenBook) {
            EXPECT_EQ(onDisk->Worksheets(QStringLiteral("Данные"))->Cells(1, 1).Value(), Value(5));
        }
        host.sbOccu = &status;
        Application::Running()->Quit();
    }
}

// A new book another program changed is the user's: the next output writes
// into it and keeps what he added, asking before it replaces the sheet of
// the designation, and so into a book that was there before any output. A
// book changed while an output runs refuses that output's save, and one
// whose sheet the user would not have replaced is left: byte for byte as he
// left it. A book of the program's own that nobody changed is made anew
// without a word.
TEST_F(SpecExcelOutputTest, ANewBookAnotherProgramChangedKeepsWhatWasAdded)
{
    const QString sSpec = QStringLiteral("АБВГ.301318.001");
    const QString path = TempFolder() + u'/' + sSpec + QStringLiteral(".xlsx");
    const auto addSheet = [&] {
        ChangeOnDisk(path, [](Workbook& book) {
            const WorksheetPtr ws = book.AddWorksheet(nullptr, book.Worksheets(book.Count()).get());
            ws->SetName(QStringLiteral("Расчет"));
            ws->Cells(1, 1).SetValue(42);
        });
    };
    const auto bookBefore = [&] {
        Application& app = Application::Start();
        const WorkbookPtr book = app.AddWorkbook();
        book->Worksheets(1)->SetName(QStringLiteral("Расчет"));
        book->Worksheets(1)->Cells(1, 1).SetValue(42);
        book->SaveAs(path);
        app.Quit();
    };
    const QString sReplace = QStringLiteral("Срецификация АБВГ.301318.001 содержит данные.");
    const QString sChanged =
        QStringLiteral("OutputSpecToExcel: Книга «%1» не сохранена: ее файл изменен другой программой").arg(path);
    const struct {
        const char* what;
        std::function<void()> before;  // before the first output
        std::function<void()> between; // after the first output
        std::function<void()> during;  // while the second output runs
        QList<int> answers;
        std::vector<bool> done; // each output's result
        QStringList prompts;    // the messages begin so
        QStringList sheets;     // the file's sheets at the end
    } cases[] = {
        {"the program's own, unchanged", {}, {}, {}, {}, {true, true}, {}, {sSpec}},
        {"a sheet added between", {}, addSheet, {}, {vbOK}, {true, true}, {sReplace}, {sSpec, "Расчет"}},
        {"a book there before", bookBefore, {}, {}, {}, {true}, {}, {"Расчет", sSpec}},
        {"a sheet added during",
         {},
         {},
         addSheet,
         {vbOK},
         {true, false, true},
         {sChanged, sReplace},
         {sSpec, "Расчет"}},
        {"the replacement refused", {}, addSheet, {}, {vbCancel}, {true, false}, {sReplace}, {sSpec, "Расчет"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.before)
            c.before();
        sink.messages.clear();
        sink.answers = c.answers;
        QByteArray userBytes; // the file as the other program left it
        WhileFilling hooked;
        host.sbOccu = &hooked;
        for (size_t k = 0; k < c.done.size(); ++k) {
            SCOPED_TRACE(k);
            if (k == 1 && c.during)
                hooked.during = [&] {
                    c.during();
                    userBytes = ReadFileBytes(path);
                };
            EXPECT_EQ(Output(), c.done[k]);
            if (!c.done[k]) {
                EXPECT_EQ(ReadFileBytes(path), userBytes);
            }
            if (k == 0 && c.between) {
                c.between();
                userBytes = ReadFileBytes(path);
            }
        }
        const QStringList prompts = Prompts();
        ASSERT_EQ(prompts.size(), c.prompts.size()) << prompts.join(u'|').toStdString();
        for (qsizetype i = 0; i < prompts.size(); ++i) {
            EXPECT_TRUE(prompts[i].startsWith(c.prompts[i])) << prompts[i].toStdString();
            if (c.prompts[i] == sChanged) {
                EXPECT_TRUE(prompts[i].endsWith(QStringLiteral("и изменения другой программы сохранятся.")))
                    << prompts[i].toStdString();
            }
        }
        const WorkbookPtr onDisk = WorkbookOnDisk(path);
        EXPECT_EQ(SheetNames(onDisk), c.sheets);
        EXPECT_EQ(onDisk->Worksheets(sSpec)->Cells(5, 4).Value(), Value(QStringLiteral("АБВ.001")));
        if (c.sheets.contains(QStringLiteral("Расчет"))) {
            EXPECT_EQ(onDisk->Worksheets(QStringLiteral("Расчет"))->Cells(1, 1).Value(), Value(42));
        }
        host.sbOccu = &status;
        Application::Running()->Quit();
    }
}

// Nothing at the template's name makes a blank book; whatever is there and
// cannot be read stops the output with the reading's cause (a link to
// nothing naming its target) and what to do, and nothing is saved or held.
TEST_F(SpecExcelOutputTest, WhatLiesAtTheTemplatesNameMakesABlankBookOrStopsTheOutput)
{
    if (!InBoundedChild(60000))
        return;
    const QString sTemplate = AppPath() + QStringLiteral("/quorel.xltx");
    const QString sGone = dir.filePath(QStringLiteral("общая/quorel.xltx"));
    const QString sNotRead = QStringLiteral("OutputSpecToExcel: Книга «%1» ").arg(sTemplate);
    const QString sNotRegular = QStringLiteral("не обычный файл (папка, канал или устройство)");
    const struct {
        const char* what;
        std::function<bool()> make;
        QString begins; // the message begins so; empty: the output is done
        QString why;    // and holds it
    } cases[] = {
        {"missing", [] { return true; }, QString(), QString()},
        {"a folder", [&] { return QDir().mkpath(sTemplate); }, sNotRead, sNotRegular},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(sTemplate).constData(), 0600) == 0; }, sNotRead,
         sNotRegular},
        {"damaged",
         [&] {
             QFile f(sTemplate);
             return f.open(QIODevice::WriteOnly) && f.write("PK\3\4 no workbook") > 0;
         },
         sNotRead, QStringLiteral("не прочитана")},
        {"a link to nothing", [&] { return QFile::link(sGone, sTemplate); },
         QStringLiteral("Шаблон новой книги «%1» — символическая ссылка на «%2»: файл или папка не найдены.")
             .arg(sTemplate, sGone),
         QStringLiteral("\r\nКнига спецификации не создана. Верните на место то, на что указывает ссылка")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        sink.messages.clear();
        opened.clear();

        EXPECT_EQ(Output(), c.begins.isEmpty());
        if (c.begins.isEmpty()) {
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(SheetNames(WorkbookOnDisk(opened[0])), QStringList{QStringLiteral("АБВГ.301318.001")});
        } else {
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(sink.LastPrompt().startsWith(c.begins)) << sink.LastPrompt().toStdString();
            EXPECT_TRUE(sink.LastPrompt().contains(c.why)) << sink.LastPrompt().toStdString();
            EXPECT_TRUE(sink.LastPrompt().endsWith(QStringLiteral("и выполните спецификацию снова.")))
                << sink.LastPrompt().toStdString();
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(QDir(TempFolder()).isEmpty());
            EXPECT_EQ(Application::Running() ? Application::Running()->WorkbooksCount() : 0, 0);
        }
        if (Application::Running())
            Application::Running()->Quit();
        QDir(TempFolder()).removeRecursively();
        QDir().mkpath(TempFolder());
        if (QFileInfo(sTemplate).isDir())
            QDir(sTemplate).removeRecursively();
        else
            QFile::remove(sTemplate);
    }
}

// A book beside the drawing that the user removed or renamed after an
// output is let go, and the next output makes it anew; where the program's
// copy held unsaved changes, the user is told they are lost. A renamed
// file is left as it was.
TEST_F(SpecExcelOutputTest, ABookRemovedOrRenamedOutsideIsLetGoAndMadeAnew)
{
    cfgSpecByDrawing = true;
    cad.path = InProject(QStringLiteral("Сборка.SLDDRW"));
    const QString path = InProject(QStringLiteral("АБВГ.301318.001 Кронштейн.xlsx"));
    const QString renamed = InProject(QStringLiteral("Кронштейн, прежняя.xlsx"));
    const QString sSpec = QStringLiteral("АБВГ.301318.001");
    const struct {
        const char* what;
        bool bRenamed;
        bool bUnsaved; // the program's copy changed after the first output
    } cases[] = {
        {"removed", false, false},
        {"renamed", true, false},
        {"removed, with unsaved changes", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(renamed);
        ASSERT_TRUE(Output());
        const WorkbookPtr held = Opened(path);
        ASSERT_TRUE(held);
        if (c.bUnsaved)
            held->Worksheets(sSpec)->Cells(60, 30).SetValue(QStringLiteral("в программе"));
        const QByteArray bytes = ReadFileBytes(path);
        ASSERT_TRUE(c.bRenamed ? QFile::rename(path, renamed) : QFile::remove(path));
        sink.messages.clear();

        EXPECT_TRUE(Output()) << Prompts().join(u'|').toStdString();
        const QStringList prompts = Prompts();
        ASSERT_EQ(prompts.size(), c.bUnsaved ? 1 : 0) << prompts.join(u'|').toStdString();
        if (c.bUnsaved) {
            EXPECT_TRUE(prompts[0].startsWith(
                QStringLiteral("Файл книги %1 удален или переименован другой программой").arg(path)));
            EXPECT_TRUE(prompts[0].contains(QStringLiteral("не сохраненные в файле, потеряны")));
        }
        EXPECT_TRUE(held->IsClosed());
        const WorkbookPtr made = Opened(path);
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->Saved());
        EXPECT_EQ(CellOnDisk(path, sSpec, 5, 4), QStringLiteral("АБВ.001"));
        EXPECT_EQ(CellOnDisk(path, sSpec, 60, 30), QString());
        if (c.bRenamed) {
            EXPECT_EQ(ReadFileBytes(renamed), bytes);
        }
        Application::Running()->Quit();
    }
}

// Two users forming the same designation into a new book each get a book
// of their own, in a temporary folder no other user may enter; neither is
// refused for the other's file.
TEST_F(SpecExcelOutputTest, TwoUsersFormingOneDesignationEachGetTheirOwnBook)
{
    TempFolderOverride tmpdir{QString()};
    const auto bookOf = [](uid_t user) {
        return QDir::tempPath() + QStringLiteral("/tovrin-%1/АБВГ.301318.001.xlsx").arg(user);
    };
    const uid_t users[] = {kAnotherUser, kAnotherUser - 1};
    for (const uid_t user : users)
        QFile::remove(bookOf(user));
    for (const uid_t user : users) {
        SCOPED_TRACE(user);
        const bool ran = AsAnotherUser(
            [&] {
                EXPECT_TRUE(Output()) << Prompts().join(u'|').toStdString();
                EXPECT_EQ(opened, QStringList{bookOf(user)});
                for (const uid_t other : users) {
                    QFile book(bookOf(other));
                    EXPECT_EQ(book.open(QIODevice::ReadOnly), other == user);
                }
            },
            user, user);
        if (!ran)
            GTEST_SKIP() << "only the administrator may act as other users";
    }
    for (const uid_t user : users) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(bookOf(user)).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, user);
        ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(bookOf(user)).path()).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        QFile::remove(bookOf(user));
    }
}
