/*
 * Checks the workbook side of the comparison on a running application. CompareReadSpec reads the
 * active sheet into records and gives the document name; CompareKoliToSpec writes one quantity
 * back to the row of an item. Both report trouble as messages, which the tests read from a
 * recording sink. The tests go from headings and records to a missing application or workbook, and
 * then to the workbook as a file, with failed saves and changes made by another program. The
 * global oExcelApp and LastSpecBook are part of the state under test.
 */
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "RunningAppFixture.h"
#include "TestSupport.h"
#include "WorkbookOnDisk.h"
#include "app/Globals.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/CompareExcelSide.h"
#include "specification/LastSpecBook.h"
#include "specification/SpecExcelOutput.h"

// A running application with one workbook; the sheet is filled row by row
// from a top-left cell, "" leaving a cell empty and "#n" writing the number n.
class CompareExcelSideTest : public RunningAppTest<wb::XlsxFileFormat> {
protected:
    // Both are globals that outlive the fixture. Left set, they would hand this test's application
    // and book to the next test. They are cleared before the base class takes its own things down.
    void TearDown() override
    {
        oExcelApp = nullptr;
        Spec::LastSpecBook() = {};
        RunningAppTest::TearDown();
    }
    // Rows and columns count from 1, and rows may differ in length. Empty strings are skipped and
    // not written, so what a cell held before stays there.
    void Fill(const QList<QStringList>& rows, int top = 1, int left = 1)
    {
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString& s = rows[r][c];
                // "#0.5" becomes the number 0.5, while "1" without the mark is handed over as
                // text. The tests use both kinds for quantities.
                if (s.startsWith(u'#'))
                    sheet->Cells(top + r, left + c).SetValue(wb::Value(s.mid(1).toDouble()));
                else if (!s.isEmpty())
                    sheet->Cells(top + r, left + c).SetValue(wb::Value(s));
            }
    }
    static QStringList Heads()
    {
        return {QStringLiteral("Формат"), QStringLiteral("Поз."), QStringLiteral("Обозначение"),
                QStringLiteral("Наименование"), QStringLiteral("Кол.")};
    }
    // The records read, one "item|text|quantity" each.
    QStringList Read()
    {
        QString sName;
        const std::optional<Table2D> read = Spec::CompareReadSpec(sName);
        // Kept apart from the row count, so that a sheet that is no specification can be told from
        // one without records.
        bRead = read.has_value();
        const Table2D t = read.value_or(Table2D());
        sDocName = sName;
        QStringList records;
        // The table is addressed by column first and row second. Rows without an item number are
        // left out of the strings but still count in nRows, so a stray row shows as a difference
        // between the two.
        for (qsizetype r = 0; r < t.RowCount(); ++r)
            if (!t(Spec::ComparePozi, r).isEmpty())
                records << t(Spec::ComparePozi, r) + u'|' + t(Spec::CompareObna, r) + u'|' + t(Spec::CompareKoli, r);
        nRows = t.RowCount();
        return records;
    }
    QString Text(const char* address) const { return sheet->RangeAt(QString::fromLatin1(address)).Text().value_or(""); }

    RecordingMessageSink sink;
    QString sDocName;
    // -1 means that Read has not run yet, which 0 could not tell.
    qsizetype nRows = -1;
    bool bRead = false; // a sheet was read as a specification
};

// Rows without an item number continue the name above: «Кронштейн-» takes «поворотный» without a
// blank and «левый» with one. The heading «Детали» gives nothing. Two apostrophes become a
// quotation mark, ё becomes е, 0.5 is read as 0,5, and the БЧ plate loses its standard. Items 6, 7
// and 8 give no record: one has no quantity, one has a word for it, one has no name.
TEST_F(CompareExcelSideTest, ReadsTheActiveSheetAsRecords)
{
    sheet->SetName(QStringLiteral("АБВГ.301318.001"));
    // clang-format off
    Fill({Heads(),
          {"", "", "", "Детали", ""},
          {"А4", "#1", "АБВГ.001", "Кронштейн-", "#2"},
          {"", "", "", "поворотный", ""},
          {"", "", "", "левый", ""},
          {"", "#2", "АБВГ.002", "Ось ''М6''", "#0.5"},
          {"БЧ", "#3", "АБВГ.003", "Пластина Ст3 ГОСТ 19903-74", "1"},
          {"БЧ", "#4", "", "Шайба", "1"},
          {"", "#5", "", "Ёрш ёмкий", "1"},
          {"", "#6", "АБВГ.006", "Винт", ""},
          {"", "#7", "АБВГ.007", "Гайка", "шт"},
          {"", "8", "АБВГ.008", "", "1"}});
    // clang-format on
    EXPECT_EQ(Read(), (QStringList{"1|АБВГ.001 Кронштейн-поворотный левый|2", "2|АБВГ.002 Ось \"М6\"|0,5",
                                   "3|АБВГ.003 Пластина Ст3|1", "4|Шайба|1", "5|Ерш емкий|1"}));
    EXPECT_EQ(nRows, 5) << "a row for each record";
    // The document name is the name of the sheet that was read.
    EXPECT_EQ(sDocName, QStringLiteral("АБВГ.301318.001"));
    // Reading also sets the global to the running application.
    EXPECT_EQ(oExcelApp, app);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// «Кол.» with its full stop is what makes a quantity heading, so more words may follow it, but
// «Количество» is not accepted. None of these sheets has a «Формат» column, and the good ones are
// read without it.
TEST_F(CompareExcelSideTest, HeadingsAndWhatIsMissing)
{
    const struct {
        const char* name;
        QStringList heads;
        bool bRead;
    } cases[] = {
        {"a quantity heading with more words", {"Поз.", "Обозначение", "Наименование", "Кол. на исполн."}, true},
        {"letter case ignored", {"поз.", "ОБОЗНАЧЕНИЕ", "наименование", "кол."}, true},
        {"no quantity", {"Поз.", "Обозначение", "Наименование", "Количество"}, false},
        {"no name", {"Поз.", "Обозначение", "", "Кол."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.messages.clear();
        // Fill skips empty strings, so without clearing, the case without a name heading would
        // still find the heading of the case before it.
        sheet->AllCells().ClearContents();
        Fill({c.heads, {"#1", "АБВГ.001", "Кронштейн", "#2"}, {"#2", "АБВГ.002", "Ось", "#1"}});
        const QStringList records = Read();
        EXPECT_EQ(records.size(), c.bRead ? 2 : 0);
        EXPECT_EQ(nRows, c.bRead ? 2 : 0);
        EXPECT_EQ(bRead, c.bRead);
        EXPECT_EQ(sink.LastPrompt(), c.bRead ? QString() : QStringLiteral("Спецификация MS Excel не обнаружена"));
    }
    // One cell used: one row and one column, then no specification.
    sheet->AllCells().ClearContents();
    Fill({{"Поз."}});
    EXPECT_TRUE(Read().isEmpty());
    EXPECT_EQ(nRows, 0);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Спецификация MS Excel не обнаружена"));
}

// With no workbook in the application and none read or written to open,
// there is nothing to compare with: said, and nothing given or started.
TEST_F(CompareExcelSideTest, NoApplicationOrNoWorkbookGivesNoRows)
{
    const QString sNoBook = QStringLiteral("Не обнаружена книга спецификации:\r\n"
                                           "спецификация не загружена из книги («Загрузить»)\r\n"
                                           "и не записана в книгу («Выполнить»)");
    // The application keeps running without a book, and LastSpecBook names none either.
    book->Close(false);
    EXPECT_TRUE(Read().isEmpty());
    EXPECT_FALSE(bRead);
    EXPECT_EQ(nRows, 0);
    EXPECT_TRUE(sDocName.isEmpty());
    EXPECT_EQ(sink.LastPrompt(), sNoBook);
    EXPECT_FALSE(Spec::CompareKoliToSpec(QStringLiteral("Лист1"), QStringLiteral("1"), QStringLiteral("2")));
    // Writing has its own messages: this one while the application runs without a book, and
    // another below once no application runs.
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не обнаружены загруженные файлы"));

    app->Quit();
    EXPECT_TRUE(Read().isEmpty());
    EXPECT_FALSE(bRead);
    EXPECT_EQ(sink.LastPrompt(), sNoBook);
    // Read must leave the global empty after Quit and not pointing at the application that is
    // gone, and it must not start a new one.
    EXPECT_EQ(oExcelApp, nullptr);
    EXPECT_EQ(wb::Application::Running(), nullptr);
    EXPECT_FALSE(Spec::CompareKoliToSpec(QStringLiteral("Лист1"), QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Нет доступа к MS Excel"));
}

// With no workbook in the application, the one last read or written is
// opened with its specification sheet active and read; the application is
// started for it when none runs. One that cannot be opened is told, and an
// application started for it goes again.
TEST_F(CompareExcelSideTest, WithoutAWorkbookTheOneLastReadOrWrittenIsOpened)
{
    sheet->SetName(QStringLiteral("АБВГ.301318.001"));
    Fill({{"Поз.", "Обозначение", "Наименование", "Кол."}, {"#1", "АБВГ.001", "Кронштейн", "#2"}});
    // With a second sheet in the book the sheet name kept in LastSpecBook matters: the
    // specification has to be found by it.
    book->AddWorksheet()->SetName(QStringLiteral("список"));
    const QString path = dir.filePath(QStringLiteral("КР-12.xlsx"));
    book->SaveAs(path);
    Spec::LastSpecBook() = {path, QStringLiteral("АБВГ.301318.001")};
    for (const bool bRunning : {true, false}) {
        SCOPED_TRACE(bRunning ? "running without a workbook" : "not running");
        // Each pass first ends the application in use: the fixture's in the first pass, the one
        // left by the first pass in the second. The fixture's book and sheet are therefore not
        // touched again in this test.
        wb::Application::Running()->Quit();
        if (bRunning)
            wb::Application::Start();
        sink.messages.clear();
        EXPECT_EQ(Read(), QStringList{"1|АБВГ.001 Кронштейн|2"});
        EXPECT_EQ(sDocName, QStringLiteral("АБВГ.301318.001"));
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        // ASSERT, because the pointer is used two lines further down.
        ASSERT_NE(oExcelApp, nullptr);
        EXPECT_EQ(oExcelApp, wb::Application::Running());
        EXPECT_EQ(oExcelApp->ActiveWorkbook()->FullName(), path);
    }

    // Not a workbook at all.
    oExcelApp->Quit();
    const QString broken = dir.filePath(QStringLiteral("испорчена.xlsx"));
    ASSERT_TRUE(WriteFileBytes(broken, "не книга"));
    Spec::LastSpecBook() = {broken, QStringLiteral("АБВГ.301318.001")};
    EXPECT_TRUE(Read().isEmpty());
    EXPECT_FALSE(bRead);
    // The message names the file; the reason that follows the path is left open.
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Не удалось открыть книгу спецификации ") + broken))
        << sink.LastPrompt().toStdString();
    EXPECT_EQ(wb::Application::Running(), nullptr);
}

// The row and column of an item must be counted from the start of the used range, not from A1.
// With the heading in B3 to E3, the quantity of the first item 7 is in E4, and the second row with
// the same number keeps its 1.
TEST_F(CompareExcelSideTest, QuantityWrittenIntoTheFirstRowOfTheItem)
{
    sheet->SetName(QStringLiteral("Спец"));
    // The used range starts at B3.
    Fill({{"Поз.", "Обозначение", "Наименование", "Кол."},
          {"#7", "АБВГ.007", "Гайка", "#1"},
          {"#7", "АБВГ.077", "Гайка", "#1"},
          {"#8", "АБВГ.008", "Шайба", "#1"}},
         3, 2);
    EXPECT_TRUE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("7"), QStringLiteral("4")));
    EXPECT_EQ(Text("E4"), QStringLiteral("4"));
    EXPECT_EQ(Text("E5"), QStringLiteral("1"));
    // Shown as «0,5», which is what the comparison reads for «0.5».
    EXPECT_TRUE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("8"), QStringLiteral("0.5")));
    EXPECT_EQ(Text("E6"), QStringLiteral("0,5"));
    EXPECT_TRUE(sink.messages.isEmpty());

    // An unknown item is reported by its number.
    EXPECT_FALSE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("99"), QStringLiteral("4")));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Номер позиции 99 не обнаружен"));

    const wb::WorksheetPtr other = book->AddWorksheet();
    // The sheet named in the call exists but is not active. The call must refuse and write neither
    // to that sheet nor to the active one, as the last two checks show.
    other->Activate();
    EXPECT_FALSE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("8"), QStringLiteral("9")));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Должен быть активным документ Спец"));
    EXPECT_EQ(Text("E6"), QStringLiteral("0,5"));
    // The used range of an untouched sheet still has one cell, which is empty.
    EXPECT_TRUE(other->UsedRange().Values().at(1, 1).IsEmpty());
}

// A value in the sheet's last cell makes the used range the whole sheet;
// only the cells the sheet stores are read, and a row between them is empty.
TEST_F(CompareExcelSideTest, OnlyTheCellsTheSheetStoresAreRead)
{
    sheet->SetName(QStringLiteral("Спец"));
    Fill({{"Поз.", "Обозначение", "Наименование", "Кол."},
          {"#1", "А.001", "Корпус", "#1"},
          {"#2", "А.002", "Крышка", "#2"},
          {"", "", "", ""},
          {"", "", "после пустой строки", ""}});
    // This is the last cell a sheet can have: 16384 columns by 1048576 rows, about 17 billion
    // cells. Walking through them or copying them is out of the question.
    sheet->RangeAt(QStringLiteral("XFD1048576")).SetValue(wb::Value(QStringLiteral("x")));
    QElapsedTimer timer;
    timer.start();
    // The text in row 5 has no item number either, but an empty row parts it from «Крышка», so it
    // is not joined to that name.
    EXPECT_EQ(Read(), (QStringList{"1|А.001 Корпус|1", "2|А.002 Крышка|2"}));
    EXPECT_TRUE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("2"), QStringLiteral("5")));
    // One limit for the read and the write together, as both have to find their way through the
    // huge range.
    EXPECT_LT(timer.elapsed(), 2000);
    // The heading is in row 1, so item 2 is in row 3, and D is the quantity column.
    EXPECT_EQ(Text("D3"), QStringLiteral("5"));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The workbook as a file. A save that fails leaves the file and the
// program's copy as they were; when another program changed the file and
// the program's copy holds unsaved changes too, the program's copy is read,
// said so, and nothing is written.
TEST_F(CompareExcelSideTest, AFailedSaveOrBothCopiesChangedWriteNothing)
{
    sheet->SetName(QStringLiteral("Спец"));
    Fill({{"Поз.", "Обозначение", "Наименование", "Кол."},
          {"#1", "А.001", "Корпус", "#1"},
          {"#2", "А.002", "Крышка", "#2"}});
    const QString path = dir.filePath(QStringLiteral("Спец.xlsx"));
    book->SaveAs(path);
    // Shows the quantity column in the program's copy; row 3 is item 2. CellOnDisk below gives the
    // same cell in the file.
    const auto shown = [&](int row) { return app->ActiveSheet()->Cells(row, 4).Text().value_or(QString()); };
    {
        // The block ends the failure scope right after the one call that is to fail.
        const wb::FailureScope failures;
        wb::FailureInjector::Arm(QStringLiteral("Workbook.Save"));
        EXPECT_FALSE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("2"), QStringLiteral("5")));
    }
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("CompareKoliToSpec:\r\r")))
        << sink.LastPrompt().toStdString();
    // The quantity is back at 2 after the failed save, and the book counts as saved, so no trace
    // of the attempt is left in the program.
    EXPECT_EQ(shown(3), QStringLiteral("2"));
    EXPECT_TRUE(book->Saved());
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("Спец"), 3, 4), QStringLiteral("2"));

    // Item 1 is now changed in the program only and item 2 in the file only. Each copy can be told
    // by its values: 3 and 2 in the program, 1 and 7 in the file.
    app->ActiveSheet()->Cells(2, 4).SetValue(wb::Value(3));
    ChangeOnDisk(path, QStringLiteral("Спец"), 3, 4, wb::Value(7));
    sink.messages.clear();
    // The opening shared by both messages; only the middle sentence differs, saying what was
    // compared or that nothing was written.
    const QString sBoth =
        QStringLiteral("Файл книги ") + book->FullName()
        + QStringLiteral(" изменен другой программой,\r\nа в программе книга изменена и не сохранена.\r\n");
    // 3 and 2 are the values of the program's copy; neither the 1 nor the 7 of the file shows up.
    EXPECT_EQ(Read(), (QStringList{"1|А.001 Корпус|3", "2|А.002 Крышка|2"}));
    const QString sAdvice = QStringLiteral("\r\nЧтобы программа взяла книгу из файла, перезапустите ее (не сохраненное "
                                           "в ней будет потеряно) и повторите команду.");
    EXPECT_EQ(sink.LastPrompt(), sBoth + QStringLiteral("Сравнивается книга, открытая в программе.") + sAdvice);
    EXPECT_FALSE(Spec::CompareKoliToSpec(QStringLiteral("Спец"), QStringLiteral("2"), QStringLiteral("5")));
    EXPECT_EQ(sink.LastPrompt(), sBoth + QStringLiteral("Количество не записано.") + sAdvice);
    EXPECT_EQ(shown(3), QStringLiteral("2"));
    // The file keeps the other program's 7, and the 1 of item 1 shows that the unsaved 3 was not
    // written along either.
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("Спец"), 3, 4), QStringLiteral("7"));
    EXPECT_EQ(CellOnDisk(path, QStringLiteral("Спец"), 2, 4), QStringLiteral("1"));
    // One message for the read and one for the refused write, counted since the sink was cleared
    // above.
    EXPECT_EQ(sink.messages.size(), 2);
}
