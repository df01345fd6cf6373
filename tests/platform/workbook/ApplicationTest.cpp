/*
 * Drives the application and its workbooks through the app, book and sheet of the fixture, and
 * reads each result back through other calls. The file tests write small texts into the fixture's
 * directory, where a line is one sheet: its name, a tab, then its cells. They open such a file,
 * alter it behind the workbook's back and check what the workbook notices, reads again or refuses.
 * The loads and saves counters of the fixture's format show whether a file was really read or
 * written. The counters run on through a test, so the expected numbers depend on the order of the
 * calls before them.
 */
#include <QFileInfo>

#include <cstdio>
#include <functional>

#include "WorkbookFixture.h"
#include "app/ErrorReason.h"

using namespace wb;

TEST_F(WorkbookTest, SwitchesReadBackAsSet)
{
    app->SetCalculation(xlCalculationManual);
    app->SetDisplayAlerts(false);
    app->SetDisplayStatusBar(false);
    app->SetScreenUpdating(false);
    app->SetEnableEvents(false);
    app->SetCursor(xlWait);
    EXPECT_EQ(app->Calculation(), xlCalculationManual);
    EXPECT_FALSE(app->DisplayAlerts());
    EXPECT_FALSE(app->DisplayStatusBar());
    EXPECT_FALSE(app->ScreenUpdating());
    EXPECT_FALSE(app->EnableEvents());
    EXPECT_EQ(app->Cursor(), xlWait);
    // Values out of range are refused with Error: 7 is no calculation mode, and 0 would give a new
    // workbook without a sheet.
    EXPECT_THROW(app->SetCalculation(7), Error);
    EXPECT_THROW(app->SetSheetsInNewWorkbook(0), Error);
    EXPECT_EQ(app->Version(), "16.0");
}

TEST_F(WorkbookTest, OneApplicationPerProcessUntilQuit)
{
    // Addresses are compared, so a second application object would fail here even if it were in
    // the same state.
    EXPECT_EQ(&Application::Start(), app);
    EXPECT_EQ(Application::Running(), app);
    app->Quit();
    EXPECT_EQ(Application::Running(), nullptr);
    // Pointers held across Quit can still be asked for their state: the workbook says it is closed
    // and the sheet that it is deleted, while a write through the sheet throws.
    EXPECT_TRUE(book->IsClosed());
    EXPECT_TRUE(sheet->IsDeleted());
    EXPECT_THROW(sheet->Cells(1, 1).SetValue(1), Error);
}

TEST_F(WorkbookTest, NewWorkbooksTakeTheSheetCountAndBecomeActive)
{
    // The count applies to workbooks added from here on. The second one gets Лист1 to Лист3 with
    // the first of them active, and the fixture's workbook stays number 1, as the new one comes
    // after it.
    app->SetSheetsInNewWorkbook(3);
    const auto second = app->AddWorkbook();
    EXPECT_EQ(second->Count(), 3);
    EXPECT_EQ(second->Worksheets(1)->Name(), "Лист1");
    EXPECT_EQ(second->Worksheets(3)->Name(), "Лист3");
    EXPECT_EQ(app->ActiveWorkbook(), second);
    EXPECT_EQ(app->ActiveSheet(), second->Worksheets(1));
    EXPECT_NE(second->Name(), book->Name());
    // A new workbook counts as saved although it was never written to a file, since nothing in it
    // has been edited.
    EXPECT_TRUE(second->Saved());
    EXPECT_EQ(app->WorkbooksCount(), 2);
    EXPECT_EQ(app->Workbooks(1), book);
}

TEST_F(WorkbookTest, TemplatesAreLoadedIntoANewUnsavedWorkbook)
{
    const QString path = dir.filePath("quorel.xltx");
    WriteFile(path, "Спецификация\tшаблон\n");
    const auto fromTemplate = app->AddWorkbook(path);
    // The name is the template's base name with a number and no extension, and the full name has
    // no folder: the new workbook is not tied to the template's file.
    EXPECT_EQ(fromTemplate->Name(), "quorel1");
    EXPECT_EQ(fromTemplate->FullName(), "quorel1");
    EXPECT_EQ(fromTemplate->Worksheets(1)->Name(), "Спецификация");
    EXPECT_EQ(fromTemplate->Worksheets(1)->Cells(1, 1).Value(), Value("шаблон"));
    EXPECT_THROW(app->AddWorkbook(dir.filePath("none.xltx")), Error);
}

TEST_F(WorkbookTest, OpeningAnOpenWorkbookReturnsIt)
{
    const QString path = dir.filePath("Проект.xlsx");
    WriteFile(path, "список\n");
    const auto opened = app->OpenWorkbook(path, true);
    EXPECT_TRUE(opened->ReadOnly());
    EXPECT_EQ(opened->Name(), "Проект.xlsx");
    // Paths and names are matched without regard to letter case, Cyrillic letters included. Where
    // the file system tells case apart, the upper-case path names no file, so the open workbooks
    // have to be searched before the disk.
    EXPECT_EQ(app->OpenWorkbook(path.toUpper()), opened);
    EXPECT_EQ(app->FindWorkbook(path.toLower()), opened);
    EXPECT_EQ(app->FindWorkbook("проект.XLSX"), opened);
    // The one load is that of the first opening; none of the three look-ups after it read the
    // file.
    EXPECT_EQ(format.loads, 1);
    EXPECT_THROW(opened->Save(), Error) << "a read-only workbook is saved only with Save As";
    EXPECT_THROW(app->OpenWorkbook(dir.filePath("missing.xlsx")), Error);
}

TEST_F(WorkbookTest, ClosingMovesTheActiveWorkbookAndCanSave)
{
    const auto second = app->AddWorkbook();
    second->SaveAs(dir.filePath("b.xlsx"));
    // The edit comes after SaveAs, so that Close(true) has something to write: SaveAs is the first
    // save counted below and the closing is the second.
    second->Worksheets(1)->Cells(1, 1).SetValue("x");
    EXPECT_FALSE(second->Saved());
    second->Close(true);
    EXPECT_EQ(format.saves, 2);
    EXPECT_EQ(app->ActiveWorkbook(), book);
    EXPECT_EQ(app->FindWorkbook(dir.filePath("b.xlsx")), nullptr);
    book->Close(false);
    // With the last workbook closed the two questions differ: the active workbook is null, while
    // asking for the active window throws.
    EXPECT_EQ(app->ActiveWorkbook(), nullptr);
    EXPECT_THROW(app->ActiveWindow(), Error);
}

// Another program's change of the file shows by its size or by its time;
// the workbook's own reads and writes are no change.
TEST_F(WorkbookTest, KnowsWhenAnotherProgramChangedItsFileAndReadsItAgain)
{
    EXPECT_FALSE(book->FileChanged()) << "a workbook never saved has no file";
    EXPECT_THROW(book->Reload(), Error);

    const QString path = dir.filePath("Проект.xlsx");
    WriteFile(path, "список\tx\nСпец\t1\n");
    const auto opened = app->OpenWorkbook(path);
    // Made active here, so that the reload further down can show that the active sheet is found
    // again by its name.
    opened->Worksheets("Спец")->Activate();
    EXPECT_FALSE(opened->FileChanged());
    // The time the workbook knows the file by; the cases below put it back or move it on by five
    // seconds.
    const QDateTime readAt = QFileInfo(path).lastModified();
    // Each case leaves one sign to go by. Replacing 1 with 7 keeps the size, so the time must
    // tell; replacing it with 17 adds a byte while the time is put back, so the size must tell.
    // Nothing is reloaded between the cases, so both are compared with the first reading, and the
    // 17 of the last case is what the reload finds.
    const struct {
        const char* name;
        const char* text;
        bool bLater;
    } cases[] = {
        {"the same size, a later time", "список\tx\nСпец\t7\n", true},
        {"another size, the same time", "список\tx\nСпец\t17\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.text);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Set after the writing, which gives the file a time of its own. Opening with ReadWrite
        // keeps the text just written, where WriteOnly alone would empty the file.
        ASSERT_TRUE(file.setFileTime(c.bLater ? readAt.addSecs(5) : readAt, QFileDevice::FileModificationTime));
        file.close();
        EXPECT_TRUE(opened->FileChanged());
    }

    // Read again: the same workbook, the sheet of the active name active,
    // its old sheets gone, nothing unsaved.
    const WorksheetPtr old = opened->Worksheets("Спец");
    // An edit that the reload must drop, not merge: the file has no second cell on this sheet, so
    // the cell reads as empty afterwards.
    old->Cells(1, 2).SetValue("не сохранено");
    opened->Reload();
    EXPECT_EQ(app->FindWorkbook(path), opened);
    EXPECT_TRUE(old->IsDeleted());
    EXPECT_EQ(opened->ActiveSheet()->Name(), "Спец");
    EXPECT_EQ(opened->ActiveSheet()->Cells(1, 1).Value(), Value(17));
    EXPECT_TRUE(opened->ActiveSheet()->Cells(1, 2).Value().IsEmpty());
    EXPECT_TRUE(opened->Saved());
    EXPECT_FALSE(opened->FileChanged());
    opened->ActiveSheet()->Cells(1, 1).SetValue("8");
    opened->Save();
    EXPECT_FALSE(opened->FileChanged()) << "its own write";

    // The active sheet gone from the file: the file's active sheet (this
    // format leaves the last sheet it adds active).
    WriteFile(path, "Другой\t2\nсписок\tx\n");
    ASSERT_TRUE(opened->FileChanged());
    opened->Reload();
    EXPECT_EQ(SheetNames(opened), (QStringList{"Другой", "список"}));
    EXPECT_EQ(opened->ActiveSheet()->Name(), "список");

    // A file that cannot be read leaves the workbook as it was.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(opened->FileChanged()) << "a file gone is no change to read";
    EXPECT_THROW(opened->Reload(), Error);
    EXPECT_EQ(SheetNames(opened), (QStringList{"Другой", "список"}));
    EXPECT_EQ(opened->ActiveSheet()->Name(), "список");
}

// Here the user changes a workbook's file in another program while the
// program holds the workbook: opened again, it is read again; where the
// program's copy changed too, neither replaces the other: the opening and
// the save are refused, the file and the copy kept.
TEST_F(WorkbookTest, AWorkbookOpenedAgainIsInStepWithItsFileAndNeverSavedOverAChangeOfIt)
{
    const QString path = dir.filePath("Проект.xlsx");
    WriteFile(path, "список\tx\n");
    const auto opened = app->OpenWorkbook(path);
    WriteFile(path, "список\tx\nРасчет\t1\n");
    EXPECT_EQ(app->OpenWorkbook(path), opened);
    EXPECT_EQ(SheetNames(opened), (QStringList{"список", "Расчет"}));
    // One load for the first opening and one for the second, which read the changed file into the
    // same workbook object.
    EXPECT_EQ(format.loads, 2);

    opened->Worksheets("список")->Cells(1, 1).SetValue("в программе");
    WriteFile(path, "список\ty\n");
    EXPECT_THROW(app->OpenWorkbook(path), Error);
    try {
        opened->Save();
        // FAIL returns from the test here, so the catch below deals with what Save threw.
        FAIL() << "saved over the other program's change";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Description().contains("изменен другой программой")) << e.Description().toStdString();
    }
    EXPECT_EQ(format.saves, 0);
    EXPECT_EQ(opened->Worksheets("список")->Cells(1, 1).Value(), Value("в программе"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "список\ty\n");
    // Still two loads: the refused opening did not read the file again.
    EXPECT_EQ(format.loads, 2);
}

// Another program may change a file and keep its size and time (a copy
// that keeps times, a file put in its place with the old one's time): the
// file's stamp tells it, and neither Save nor SaveAs onto the workbook's own
// file writes over it.
TEST_F(WorkbookTest, AChangeKeepingSizeAndTimeIsToldAndNeverSavedOver)
{
    const QString path = dir.filePath("Проект.xlsx");
    const QString aside = dir.filePath("Проект (копия).xlsx");
    // Whole seconds, which every file system keeps exactly.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 60);
    // Gives a file the one fixed time used throughout this test, leaving its text as it is.
    const auto setTime = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(at, QFileDevice::FileModificationTime));
    };
    const struct {
        const char* what;
        std::function<void()> change; // leaves "список\ty\n" at the path, of the same size and time
    } cases[] = {
        {"rewritten in place, its time put back",
         [&] {
             WriteFile(path, "список\ty\n");
             setTime(path);
         }},
        {"another file put in its place",
         [&] {
             WriteFile(aside, "список\ty\n");
             setTime(aside);
             // The C rename puts the file over an existing one, which QFile::rename refuses to do.
             // Both names lie in one directory, hence on one file system, as rename needs.
             // encodeName turns the Cyrillic paths into the bytes the file system uses.
             ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, "список\tx\n");
        setTime(path);
        const auto opened = app->OpenWorkbook(path);
        c.change();
        // An ASSERT that fails inside a lambda leaves the lambda and not the test, so the time is
        // checked again here. With another time the change would show without the stamp.
        ASSERT_EQ(QFileInfo(path).lastModified(), at);
        EXPECT_TRUE(opened->FileChanged());
        EXPECT_FALSE(opened->FileGone());
        opened->Worksheets("список")->Cells(1, 1).SetValue("в программе");
        for (const bool bSaveAs : {false, true}) {
            try {
                bSaveAs ? opened->SaveAs(path) : opened->Save();
                // ADD_FAILURE lets the test go on, so SaveAs is still tried when Save has wrongly
                // gone through.
                ADD_FAILURE() << "saved over the other program's change";
            } catch (const Error& e) {
                EXPECT_TRUE(e.Description().contains("изменен другой программой")) << e.Description().toStdString();
            }
        }
        EXPECT_EQ(format.saves, 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "список\ty\n");
        // Closed without saving, so that the next case opens and reads the file anew instead of
        // meeting this workbook with its unsaved edit.
        opened->Close(false);
    }
}

// A file removed or renamed by another program is gone, which is no change
// to read.
TEST_F(WorkbookTest, AFileRemovedOrRenamedIsGoneAndNoChange)
{
    const QString path = dir.filePath("Проект.xlsx");
    const QString aside = dir.filePath("Проект (копия).xlsx");
    for (const bool bRenamed : {false, true}) {
        SCOPED_TRACE(bRenamed ? "renamed" : "removed");
        WriteFile(path, "список\tx\n");
        const auto opened = app->OpenWorkbook(path);
        ASSERT_TRUE(bRenamed ? QFile::rename(path, aside) : QFile::remove(path));
        EXPECT_TRUE(opened->FileGone());
        EXPECT_FALSE(opened->FileChanged());
        opened->Close(false);
        // Clears the renamed file away; after the removed case there is none, and the result is
        // not looked at.
        QFile::remove(aside);
    }
    EXPECT_FALSE(book->FileGone()) << "a workbook never saved has no file";
}

TEST_F(WorkbookTest, ReadingACellsTextLeavesTheWorkbookSaved)
{
    sheet->Cells(1, 1).SetValue(0);
    // SaveAs clears the unsaved mark left by the edit above, so a mark found after reading the
    // text could come only from the reading.
    book->SaveAs(dir.filePath("a.xlsx"));
    EXPECT_EQ(sheet->Cells(1, 1).Text().value_or(""), "0");
    EXPECT_TRUE(book->Saved());
}

TEST_F(WorkbookTest, InjectedFailuresReachTheCaller)
{
    // The number after the name is how many calls are to fail.
    FailureInjector::Arm("Workbooks.Add", 1);
    EXPECT_THROW(app->AddWorkbook(), Error);
    EXPECT_NO_THROW(app->AddWorkbook()) << "armed for one call only";

    // Here -1 sets no limit on the failures and the last 1 lets one call through first: setting 1
    // works, then setting 2 and reading both throw until the name is disarmed.
    FailureInjector::Arm("Range.Value", -1, 1);
    sheet->Cells(1, 1).SetValue(1);
    EXPECT_THROW(sheet->Cells(1, 1).SetValue(2), Error);
    EXPECT_THROW(sheet->Cells(1, 1).Value(), Error);
    // Reading and writing a value count under the same name, and the call let through counts too:
    // 1 + 2 = 3. The count is asked for before Disarm, after which it reads 0.
    EXPECT_EQ(FailureInjector::Calls("Range.Value"), 3);
    FailureInjector::Disarm("Range.Value");
    // The refused write left no trace: the cell still holds the 1 set before it.
    EXPECT_EQ(sheet->Cells(1, 1).Value(), Value(1));

    // P is the 16th letter, hence column 16 once the single failure is used up.
    FailureInjector::Arm("Range.Column", 1);
    EXPECT_THROW(sheet->RangeAt("P3").Column(), Error);
    EXPECT_EQ(sheet->RangeAt("P3").Column(), 16);
    EXPECT_EQ(sheet->RangeAt("P3").Row(), 3);

    FailureInjector::Arm("PageSetup.PrintArea");
    try {
        sheet->GetPageSetup().SetPrintArea("$A:$Z");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), ErrApplication);
        // The error's description carries the injected name, so a message built from it tells
        // which call failed.
        EXPECT_TRUE(e.Description().contains("PageSetup.PrintArea"));
    }
    EXPECT_EQ(sheet->GetPageSetup().PrintArea(), "");
}

TEST_F(WorkbookTest, InjectedFailuresStayArmedUntilTheLastIsDisarmed)
{
    FailureInjector::Arm("Range.Row");
    FailureInjector::Arm("Worksheet.Cells");
    // Disarming one name must not switch off the other.
    FailureInjector::Disarm("Worksheet.Cells");
    EXPECT_NO_THROW(sheet->Cells(2, 3));
    EXPECT_THROW(sheet->RangeAt("C2").Row(), Error) << "another failure still armed";
    FailureInjector::Disarm("Range.Row");
    EXPECT_EQ(sheet->RangeAt("C2").Row(), 2);
    EXPECT_EQ(FailureInjector::Calls("Range.Row"), 0) << "calls while disarmed are not counted";

    FailureInjector::Arm("Font.Bold", 1, 1);
    sheet->RangeAt("C2").Font().SetBold(true);
    EXPECT_THROW(sheet->RangeAt("C2").Font().SetBold(false), Error);
    // The call let through and the one that failed are both counted.
    EXPECT_EQ(FailureInjector::Calls("Font.Bold"), 2);
    // Clear drops what is armed and the counts together, with no need to name them.
    FailureInjector::Clear();
    EXPECT_NO_THROW(sheet->RangeAt("C2").Font().SetBold(false));
    EXPECT_EQ(FailureInjector::Calls("Font.Bold"), 0);
}

TEST_F(WorkbookTest, ATrappedWorkbookErrorReadsAsItsRussianDescription)
{
    try {
        app->Workbooks(99);
        FAIL();
    } catch (const std::exception& e) {
        // The cast to a reference throws std::bad_cast for an exception of another type, so the
        // test fails then too.
        EXPECT_EQ(dynamic_cast<const Error&>(e).Number(), ErrSubscript);
        EXPECT_EQ(Commun::ErrorReason(e), QStringLiteral("Индекс вне допустимого диапазона: открытой книги 99 нет"));
    }
}

// A window handle takes the lock and 0 gives it up. A request for another window while the lock is
// held returns false and leaves the holder as it was.
TEST_F(WorkbookTest, TheWindowUpdateLockHoldsOneWindowUntilReleased)
{
    EXPECT_EQ(app->LockedWindow(), 0);
    EXPECT_TRUE(app->LockWindowUpdate(app->Hwnd()));
    EXPECT_EQ(app->LockedWindow(), app->Hwnd());
    EXPECT_FALSE(app->LockWindowUpdate(app->Hwnd() + 1)) << "another window while one is locked";
    EXPECT_EQ(app->LockedWindow(), app->Hwnd());
    EXPECT_TRUE(app->LockWindowUpdate(0));
    EXPECT_EQ(app->LockedWindow(), 0);
    EXPECT_TRUE(app->LockWindowUpdate(0)) << "releasing with nothing locked";
}
