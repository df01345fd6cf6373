#include "WorkbookFixture.h"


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
    EXPECT_THROW(app->SetCalculation(7), Error);
    EXPECT_THROW(app->SetSheetsInNewWorkbook(0), Error);
    EXPECT_EQ(app->Version(), "16.0");
}

TEST_F(WorkbookTest, OneApplicationPerProcessUntilQuit)
{
    EXPECT_EQ(&Application::Start(), app);
    EXPECT_EQ(Application::Running(), app);
    app->Quit();
    EXPECT_EQ(Application::Running(), nullptr);
    EXPECT_TRUE(book->IsClosed());
    EXPECT_TRUE(sheet->IsDeleted());
    EXPECT_THROW(sheet->Cells(1, 1).SetValue(1), Error);
}

TEST_F(WorkbookTest, NewWorkbooksTakeTheSheetCountAndBecomeActive)
{
    app->SetSheetsInNewWorkbook(3);
    const auto second = app->AddWorkbook();
    EXPECT_EQ(second->Count(), 3);
    EXPECT_EQ(second->Worksheets(1)->Name(), "Лист1");
    EXPECT_EQ(second->Worksheets(3)->Name(), "Лист3");
    EXPECT_EQ(app->ActiveWorkbook(), second);
    EXPECT_EQ(app->ActiveSheet(), second->Worksheets(1));
    EXPECT_NE(second->Name(), book->Name());
    EXPECT_TRUE(second->Saved());
    EXPECT_EQ(app->WorkbooksCount(), 2);
    EXPECT_EQ(app->Workbooks(1), book);
}

TEST_F(WorkbookTest, TemplatesAreLoadedIntoANewUnsavedWorkbook)
{
    const QString path = dir.filePath("quorel.xltx");
    WriteFile(path, "Спецификация\tшаблон\n");
    const auto fromTemplate = app->AddWorkbook(path);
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
    EXPECT_EQ(app->OpenWorkbook(path.toUpper()), opened);
    EXPECT_EQ(app->FindWorkbook(path.toLower()), opened);
    EXPECT_EQ(app->FindWorkbook("проект.XLSX"), opened);
    EXPECT_EQ(format.loads, 1);
    EXPECT_THROW(opened->Save(), Error) << "a read-only workbook is saved only with Save As";
    EXPECT_THROW(app->OpenWorkbook(dir.filePath("missing.xlsx")), Error);
}

TEST_F(WorkbookTest, ClosingMovesTheActiveWorkbookAndCanSave)
{
    const auto second = app->AddWorkbook();
    second->SaveAs(dir.filePath("b.xlsx"));
    second->Worksheets(1)->Cells(1, 1).SetValue("x");
    EXPECT_FALSE(second->Saved());
    second->Close(true);
    EXPECT_EQ(format.saves, 2);
    EXPECT_EQ(app->ActiveWorkbook(), book);
    EXPECT_EQ(app->FindWorkbook(dir.filePath("b.xlsx")), nullptr);
    book->Close(false);
    EXPECT_EQ(app->ActiveWorkbook(), nullptr);
    EXPECT_THROW(app->ActiveWindow(), Error);
}

TEST_F(WorkbookTest, ReadingACellsTextLeavesTheWorkbookSaved)
{
    sheet->Cells(1, 1).SetValue(0);
    book->SaveAs(dir.filePath("a.xlsx"));
    EXPECT_EQ(sheet->Cells(1, 1).Text().value_or(""), "0");
    EXPECT_TRUE(book->Saved());
}

TEST_F(WorkbookTest, InjectedFailuresReachTheCaller)
{
    FailureInjector::Arm("Workbooks.Add", 1);
    EXPECT_THROW(app->AddWorkbook(), Error);
    EXPECT_NO_THROW(app->AddWorkbook()) << "armed for one call only";

    FailureInjector::Arm("Range.Value", -1, 1);
    sheet->Cells(1, 1).SetValue(1);
    EXPECT_THROW(sheet->Cells(1, 1).SetValue(2), Error);
    EXPECT_THROW(sheet->Cells(1, 1).Value(), Error);
    EXPECT_EQ(FailureInjector::Calls("Range.Value"), 3);
    FailureInjector::Disarm("Range.Value");
    EXPECT_EQ(sheet->Cells(1, 1).Value(), Value(1));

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
        EXPECT_TRUE(e.Description().contains("PageSetup.PrintArea"));
    }
    EXPECT_EQ(sheet->GetPageSetup().PrintArea(), "");
}

TEST(WorkbookErrorTest, DescriptionOfAnyTrappedFailure)
{
    EXPECT_EQ(Description(Error(ErrSubscript, QStringLiteral("Индекс вне диапазона"))), QStringLiteral("Индекс вне диапазона"));
    EXPECT_EQ(Description(std::runtime_error("Ошибка чтения")), QStringLiteral("Ошибка чтения"));
}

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
