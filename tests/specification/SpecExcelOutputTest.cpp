#include "TestSupport.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "DbFixture.h"
#include "RecordingFileChooser.h"
#include "RecordingKeyedStatus.h"
#include "RunningAppFixture.h"
#include "SpecWorkbookHelpers.h"
#include "app/DesktopOpener.h"
#include "app/Globals.h"
#include "attributes/clsAttDoc.h"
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

// The disk's refusal reaches the user in Russian, naming the workbook.
TEST_F(SpecExcelOutputTest, ASaveTheDiskRefusesIsToldInRussian)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    std::optional<TempFolderOverride> tempFolder(std::in_place, temp.path());
    const QString path = temp.path() + QStringLiteral("/АБВГ.301318.001.xlsx");
    ASSERT_TRUE(QDir().mkpath(path));

    const bool bOutput = Output();
    tempFolder.reset();
    EXPECT_FALSE(bOutput);
    EXPECT_EQ(Prompts(),
              QStringList{QStringLiteral("OutputSpecToExcel: Книга «%1» не сохранена: это папка").arg(path)});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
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
                                                    "(всего 1) ссылаются на листы, которых в книге нет.")});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("АБВГ.301318.001.xlsx"))));
}
