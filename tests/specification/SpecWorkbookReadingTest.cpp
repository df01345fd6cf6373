#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "SpecDocTypes.h"
#include "SpecWorkbookHelpers.h"
#include "app/Globals.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/FailureInjector.h"
#include "platform/workbook/Range.h"
#include "specification/SpecLists.h"
#include "specification/SpecWorkbookReading.h"

using namespace wb;
using namespace SpecLists;

namespace {

const QString kOboz = QStringLiteral("АБВГ.301318.001");

// Table A with documents and kits, then a variable-data block for the
// executions 00 and 01, then notes: (row, column, text).
SpecTable TableWithVariableData()
{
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
        QStringList r(VarFieldCount);
        r[VarBase] = kOboz;
        r[VarIsp] = sIsp;
        v.AppendRow(r);
    }
    return v;
}

} // namespace

class SpecWorkbookReadingTest : public SpecWorkbookFixture {
protected:
    void SetUp() override
    {
        SpecWorkbookFixture::SetUp();
        cad.path = project + QStringLiteral("/Сборка.SLDDRW");
        arrVar = Executions({QStringLiteral("00"), QStringLiteral("01")});
    }
    // The specification written by the output into the placement the settings choose.
    void OutputSpec()
    {
        ASSERT_TRUE(Spec::OutputSpecToExcel(TableWithVariableData(), 1, false, false, QStringLiteral("КР-12"), project,
                                            host));
        sink.messages.clear();
        status.texts.clear();
    }
    void Read()
    {
        attDoc.Clear();
        attDoc.set_aOboz(kOboz);
        Spec::WorkWithSpec(attDoc, project, QStringLiteral("КР-12"), arrVar, types, doku, komt, notes, host,
                           cfgExcelFontName);
    }
    // A saved workbook in the project folder with a register and no sheet of the designation.
    void SaveBookWithoutTheSheet(const QString& name)
    {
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
        Application::Running()->Quit();
        doku = EmptyDoku();
        komt = EmptyKomt();
        notes = EmptyNote();

        Read();
        EXPECT_TRUE(sink.messages.isEmpty()) << Prompts().join(u'|').toStdString();
        EXPECT_EQ(attDoc.aNaimForDB(), QStringLiteral("Кронштейн"));
        ASSERT_EQ(doku.RowCount(), 3);
        EXPECT_EQ(doku.Row(0).mid(0, 8), (QStringList{"1", "", kOboz, "", "СБ", "Сборочный чертеж",
                                                      "Сборочный чертеж", "A3"}));
        EXPECT_EQ(doku.Row(1).mid(0, 5), (QStringList{"2", "00", kOboz, "", "ПЗ"}));
        EXPECT_EQ(doku.Row(2).mid(0, 5), (QStringList{"1", "01", kOboz, "01", "СБ"}));
        ASSERT_EQ(komt.RowCount(), 2);
        EXPECT_EQ(komt.Row(0), (QStringList{"0", "", "", "", "АБВГ.301318.010", "Комплект ЗИП", "1", "", "7"}));
        EXPECT_EQ(komt.Row(1),
                  (QStringList{"0", "01", "", "", "АБВГ.301318.011", "Комплект монтажных частей", "2", "", "7"}));
        EXPECT_EQ(notes, EmptyNote());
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
    book->Activate();
    book->FindWorksheet(kOboz)->Cells(9, 5).SetValue(QStringLiteral("Комплект ЗИП изменен"));
    ASSERT_FALSE(book->Saved());
    const int nBooks = app->WorkbooksCount();

    Read();
    ASSERT_EQ(Application::Running(), app);
    EXPECT_EQ(app->WorkbooksCount(), nBooks);
    EXPECT_FALSE(book->Saved());
    EXPECT_EQ(komt(KomtNaim, 0), QStringLiteral("Комплект ЗИП изменен"));
    EXPECT_FALSE(status.texts.value(QStringLiteral("state")).contains(QStringLiteral("Подключение к MS Excel")));
}

TEST_F(SpecWorkbookReadingTest, ACandidateWithoutTheDesignationIsClosedAndTheNextOneRead)
{
    cfgReadSpecOstrelDoc = true;
    OutputSpec();
    Application::Running()->Quit();
    ASSERT_TRUE(QFile::rename(InProject(QStringLiteral("КР-12.xlsx")), InProject(QStringLiteral("КР-12__b.xlsx"))));
    SaveBookWithoutTheSheet(QStringLiteral("КР-12.xlsx"));
    SaveBookWithoutTheSheet(QStringLiteral("КР-12__a.xlsx"));
    // The user works in a running application on a workbook of their own.
    Application* app = Application::Running();
    const WorkbookPtr own = app->AddWorkbook();

    Read();
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(komt.RowCount(), 2);
    ASSERT_EQ(Application::Running(), app);
    EXPECT_EQ(app->Workbooks(), QList<WorkbookPtr>{own});
}

TEST_F(SpecWorkbookReadingTest, WhatIsNotFoundIsReportedOnceAndTheListsStayEmpty)
{
    struct Case {
        const char* name;
        bool bProject, bDrawing;
        QString drawing;
        QStringList prompts;
    } cases[] = {
        {"both placements off", false, false, cad.path, {}},
        {"no workbook beside the drawing", false, true, cad.path,
         {QStringLiteral("Спецификация в папке с чертежом не обнаружена")}},
        {"no drawing or assembly", false, true, QString(),
         {QStringLiteral("Должны быть активными чертеж или модель сборки"),
          QStringLiteral("Не определен путь активного чертежа или модели сборки")}},
        {"no sheet in the project", true, false, cad.path,
         {QStringLiteral("Спецификация, размещенная по системе ОстрелДок\r\nне обнаружена")}},
    };
    SaveBookWithoutTheSheet(QStringLiteral("КР-12.xlsx"));
    Application::Running()->Quit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        cfgReadSpecOstrelDoc = c.bProject;
        cfgSpecByDrawing = c.bDrawing;
        cad.path = c.drawing;
        cad.isDrawOrAsse = !c.drawing.isEmpty();
        Read();
        EXPECT_EQ(Prompts(), c.prompts);
        EXPECT_EQ(doku, EmptyDoku());
        EXPECT_EQ(komt, EmptyKomt());
        EXPECT_EQ(notes, EmptyNote());
        EXPECT_FALSE(Application::Running());
    }

    FailureScope scope;
    FailureInjector::Arm(QStringLiteral("Application.Start"));
    sink.messages.clear();
    cfgReadSpecOstrelDoc = true;
    Read();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("WorkWithSpec:\r\n\r\n")));
}

// One value far out on the sheet: only the cells it holds are read.
TEST_F(SpecWorkbookReadingTest, AFarValueOnTheSheetLeavesTheReadingAsItWas)
{
    cfgReadSpecOstrelDoc = true;
    for (const char* far : {"H1048576", "XFD1048576"}) {
        SCOPED_TRACE(far);
        OutputSpec();
        Application* app = Application::Running();
        const WorkbookPtr book = app->FindWorkbook(InProject(QStringLiteral("КР-12.xlsx")));
        ASSERT_TRUE(book);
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
    arrVar = Executions({QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")});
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
    Spec::ReadDocKomtNoteFromSpec(SpecCells(rows), page, 1, arrVar, types, doku, komt, notes);
    ASSERT_EQ(doku.RowCount(), 3);
    EXPECT_EQ(doku.Row(0).mid(0, 5), (QStringList{"1", "", kOboz, "", "СБ"}));
    for (const qsizetype i : {1, 2}) {
        EXPECT_EQ(doku(DokuIsp, i), i == 1 ? QStringLiteral("00") : QStringLiteral("01"));
        EXPECT_EQ(doku.Row(i).mid(DokuNaim, 4),
                  (QStringList{"Пояснительная записка", "Пояснительная записка", "A4", "прим"}));
    }
    ASSERT_EQ(komt.RowCount(), 2);
    EXPECT_EQ(komt(KomtKoli, 0), QStringLiteral("1"));
    EXPECT_EQ(komt(KomtKoli, 1), QStringLiteral("2"));
    EXPECT_EQ(notes, QStringList{QStringLiteral("Строка примечания")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // Two rows only are walked; a table of the header alone gives nothing.
    notes = EmptyNote();
    Spec::ReadDocKomtNoteFromSpec(SpecCells({rows[0], {"", "", "", "Примечание — одна строка"}}), SpecPageGeometry(), 1,
                                  arrVar, types, doku, komt, notes);
    EXPECT_EQ(notes, QStringList{QStringLiteral("одна строка")});
}
