#include "A4PageFixture.h"
#include "PrintedPdf.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

// A specification of numbered content rows formed through the entry, with
// the document's row in the register linked to its sheet.
class FormingA4Test : public A4PageTest {
protected:
    void SetUp() override
    {
        A4PageTest::SetUp();
        sheet->Cells(2, SpisColumnOf(sheet, "НомЗаглЛиста")).SetValue(1);
        LinkSheet();
        settings.sFontName = kFont;
        settings.bCustFields = true;
        settings.bAccoFields = true;
        settings.bForPrint = true;
        settings.sLinesIntWeight = "1";
        settings.sLinesExtWeight = "2";
        settings.iLRSheets = 2;
    }

    // The register row is the document sheet's.
    void LinkSheet() { sheet->Cells(2, SpisColumnOf(sheet, "Лист")).SetValue(doc->Name()); }
    // A new document sheet in place of the formed one.
    void NextSheet()
    {
        doc->Delete();
        doc = AddSheet("АБВГ.301318.001");
        LinkSheet();
    }

    // nRows content rows: item k in editing row k + 1, a name beside it.
    bool FormRows(int nRows)
    {
        quorel.DocumentBlank(doc, quorel.SPA_EDIT(), kFont, false, 0);
        for (int k = 1; k <= nRows; ++k) {
            doc->Cells(k + 1, 3).SetValue(k);
            doc->Cells(k + 1, 5).SetValue(QStringLiteral("Деталь %1").arg(k));
        }
        app->SetScreenUpdating(false);
        return quorel.Forming(oAD, doc, settings, nPagesCount, bEventsOff, nullptr, sError);
    }

    // Rows that make nPages content pages: page 1 holds 22, the others 29.
    static int RowsForPages(int nPages) { return 22 + 29 * (nPages - 1); }

    void SetTitlePageInRegister(const QString& text)
    {
        sheet->Cells(2, SpisColumnOf(sheet, "ТитЛистДа")).SetValue(text);
    }

    // The rows where some cell reads the text, in column C:Z.
    bool RowHasCaption(int row, const QString& text) const
    {
        for (int c = 3; c <= 26; ++c)
            if (doc->Cells(row, c).Value().ToString() == text)
                return true;
        return false;
    }

    static double Mm(double points) { return points * 25.4 / 72; }
    double ColumnsMm(Worksheet& ws, int first, int last) const
    {
        double pt = 0;
        for (int c = first; c <= last; ++c)
            pt += ws.ColumnWidthPoints(c);
        return Mm(pt);
    }
    // The columns as the spreadsheet program prints them.
    static double PrintedMm(Worksheet& ws, int first, int last)
    {
        double pt = 0;
        for (int c = first; c <= last; ++c)
            pt += Geometry::PrintedColumnPoints(ws.ColumnWidth(c));
        return Mm(pt);
    }
    static double RowsPt(Worksheet& ws, int first, int last)
    {
        double pt = 0;
        for (int r = first; r <= last; ++r)
            pt += ws.RowHeight(r);
        return pt;
    }
    // The automatic breaks the print set-up would add.
    static int AutomaticBreaks(Worksheet& ws)
    {
        int n = 0;
        for (const PageBreak& b : ws.HPageBreaks())
            n += b.manual ? 0 : 1;
        return n;
    }

    clsQuorel::FormingSettings settings;
    qint32 nPagesCount = -1;
    bool bEventsOff = false;
    QString sError;
};

namespace {

QList<int> ManualBreaks(const Worksheet& ws)
{
    QList<int> rows;
    for (int r : ws.ManualRowBreaks())
        rows << r;
    return rows;
}

} // namespace

TEST_F(FormingA4Test, OnePageHasNoBreakAndShowsItsCountOnly)
{
    ASSERT_TRUE(FormRows(22)) << sError.toStdString();
    EXPECT_EQ(nPagesCount, 0);
    EXPECT_EQ(D("Y32").Formula(), "=SUM(V32,0)");
    EXPECT_EQ(D("Y32").Value(), Value(1.0));
    EXPECT_EQ(D("V32").Font().Color(), 0xFFFFFF);
    EXPECT_TRUE(ManualBreaks(*doc).isEmpty());
    EXPECT_EQ(AutomaticBreaks(*doc), 0);
    // The table: head and items merged in the form columns, the frame below.
    EXPECT_EQ(D("P1").MergeArea().Address(false), "P1:U1");
    EXPECT_EQ(D("E23").Value(), Value(22.0));
    EXPECT_EQ(D("G23").MergeArea().Address(false), "G23:O23");
    EXPECT_EQ(D("AA1").Value().ToString(), "список");
    EXPECT_FALSE(doc->View().DisplayZeros());
    EXPECT_EQ(doc->View().FrozenRows(), 1);
    EXPECT_EQ(doc->View().Zoom(), 100);
    EXPECT_FALSE(bEventsOff);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

// A merged area of the editing sheet that runs from the item number into
// the designation is centred as a whole; the designations of other rows
// keep their alignment.
TEST_F(FormingA4Test, AMergeAcrossTableColumnsIsCentredAloneOnEveryPage)
{
    quorel.DocumentBlank(doc, quorel.SPA_EDIT(), kFont, false, 0);
    const int nRows = RowsForPages(2);
    for (int k = 1; k <= nRows; ++k) {
        doc->Cells(k + 1, 3).SetValue(k);
        doc->Cells(k + 1, 4).SetValue(QStringLiteral("АБВГ.%1").arg(k));
    }
    // One on page 1, one on page 2.
    for (const int row : {5, 40})
        doc->RangeBetween(doc->Cells(row, 3), doc->Cells(row, 4)).Merge();
    app->SetScreenUpdating(false);
    ASSERT_TRUE(quorel.Forming(oAD, doc, settings, nPagesCount, bEventsOff, nullptr, sError)) << sError.toStdString();

    QList<int> rows;
    for (int row = 1; row <= doc->UsedArea().bottom; ++row)
        if (const CellRange m = doc->MergeAreaOf(row, 5); m.top == row && m.right > 6 && ItemAt(row) > 0)
            rows.append(row);
    ASSERT_EQ(rows.size(), 2);
    for (const int row : rows) {
        SCOPED_TRACE(row);
        EXPECT_EQ(doc->Cells(row, 5).HorizontalAlignment(), xlCenter);
        for (const int other : {row - 1, row + 1})
            EXPECT_NE(doc->Cells(other, 7).HorizontalAlignment(), xlCenter) << other;
    }
}

TEST_F(FormingA4Test, TwoPagesForPrintKeepTheirSizesInTheFile)
{
    ASSERT_TRUE(FormRows(30)) << sError.toStdString();
    EXPECT_EQ(nPagesCount, 1);
    EXPECT_EQ(D("Y32").Formula(), "=SUM(V32,1)");
    // Page 2: head copied at 37, items from 38, the small title block below.
    EXPECT_EQ(D("P37").Value().ToString(), "Наименование");
    EXPECT_EQ(D("E38").Value(), Value(23.0));
    EXPECT_EQ(D("E45").Value(), Value(30.0));
    EXPECT_EQ(D("Z69").Formula(), "=SUM(V32,1)");
    EXPECT_TRUE(RowHasCaption(71, "Копировал"));
    const QString path = dir.filePath("формы.xlsx");
    book->SaveAs(path);
    book->Close(false);

    const auto reread = app->OpenWorkbook(path);
    Worksheet& ws = *reread->Worksheets(doc->Name());
    struct Span {
        const char* name;
        int first, last;
        double mm;
    };
    const Span columns[] = {
        {"A:B", 1, 2, 11.6},    {"Формат", 3, 3, 6.6},        {"Зона", 4, 4, 6.6},
        {"Поз.", 5, 6, 8.2},    {"Обозначение", 7, 15, 62.4}, {"Наименование", 16, 21, 59.8},
        {"Кол.", 22, 23, 10.1}, {"Примечание", 24, 26, 23.5}, {"C:Z", 3, 26, 177.3},
    };
    for (const Span& c : columns)
        EXPECT_NEAR(ColumnsMm(ws, c.first, c.last), c.mm, 0.05) << c.name;
    EXPECT_EQ(RowsPt(ws, 28, 35), 8 * 15);
    EXPECT_NEAR(Mm(RowsPt(ws, 28, 35)), 42.3, 0.05);
    EXPECT_EQ(RowsPt(ws, 67, 70), 15 + 6 + 9 + 15);
    EXPECT_NEAR(Mm(RowsPt(ws, 67, 70)), 15.9, 0.05);

    const PageSetup& setup = ws.GetPageSetup();
    EXPECT_EQ(ManualBreaks(ws), (QList<int>{37}));
    EXPECT_EQ(AutomaticBreaks(ws), 0);
    // The frame 20 mm from the left edge as the columns print, the margin
    // fields left of it, and 5 mm from the top; both frames as tall, and
    // with the line under them (rows 37 to 71) they fit the 287 mm left.
    const double z = setup.Zoom() / 100.0;
    EXPECT_EQ(setup.Zoom(), 94);
    EXPECT_NEAR(Mm(setup.LeftMargin()) + PrintedMm(ws, 1, 2) * z, 20, 0.01);
    EXPECT_NEAR(Mm(setup.TopMargin()), 5, 0.01);
    EXPECT_EQ(RowsPt(ws, 1, 35), RowsPt(ws, 37, 70));
    EXPECT_LE(Mm(RowsPt(ws, 37, 71)) * z, 287);
    EXPECT_GT(Mm(RowsPt(ws, 37, 71)) * (z + 0.01), 287);
    EXPECT_LE(Mm(setup.LeftMargin()) + PrintedMm(ws, 1, 26) * z, 205);
    EXPECT_EQ(setup.RightMargin(), 0);
    EXPECT_EQ(setup.BottomMargin(), 0);
    EXPECT_FALSE(setup.CenterHorizontally());
    EXPECT_FALSE(setup.CenterVertically());
    EXPECT_EQ(setup.Orientation(), xlPortrait);
    EXPECT_EQ(setup.PaperSize(), xlPaperA4);
    EXPECT_EQ(setup.PrintArea(), "$A:$Z");
    EXPECT_FALSE(ws.View().DisplayGridlines());
    EXPECT_EQ(ws.View().View(), xlPageBreakPreview);
}

TEST_F(FormingA4Test, ASpreadsheetProgramPrintsEachSheetOnAnA4Page)
{
    ASSERT_TRUE(FormRows(30)) << sError.toStdString();
    // The formed sheet alone, its frames showing what the register gave.
    Range used = doc->UsedRange();
    used.SetValues(used.Values());
    sheet->Delete();
    QString pdf;
    PrintToPdf(*book, dir.filePath("печать.xlsx"), &pdf);
    if (pdf.isEmpty())
        return;
    ExpectA4Pages(pdf, 2, false);
}

TEST_F(FormingA4Test, ChangeSheetAndTitlePageFollowTheCountAndTheRegister)
{
    struct Case {
        const char* name;
        int nPages;
        bool bAddLR;
        const char* sTitYes; // in the register only
        bool bChangeSheet;
        int nCount; // the sheet count page 1 shows
    };
    const Case cases[] = {
        {"2 pages", 2, true, "", false, 2},
        {"3 pages", 3, true, "", true, 4},
        {"2 pages and a title page", 2, true, "Да", true, 3},
        {"3 pages, a change sheet and a title page", 3, true, "Да", true, 4},
        {"1 page and a title page", 1, true, "x", false, 2},
        {"3 pages, no change sheets", 3, false, "", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.bAddLR = c.bAddLR;
        SetTitlePageInRegister(QString::fromUtf8(c.sTitYes));
        oAD = clsAttDoc();
        ASSERT_TRUE(FormRows(RowsForPages(c.nPages))) << sError.toStdString();
        EXPECT_EQ(D("Y32").Formula(), QStringLiteral("=SUM(V32,%1)").arg(c.nCount - 1));
        EXPECT_EQ(nPagesCount, c.nCount - 1);
        // The sheets after the content pages, in their order: the change
        // sheet's head, then the title page's name in capitals.
        int row = 35 * c.nPages + 2;
        EXPECT_EQ(RowHasCaption(row, "Лист регистрации изменений"), c.bChangeSheet);
        if (c.bChangeSheet)
            row += 35;
        const bool bTitPage = *c.sTitYes != 0;
        EXPECT_EQ(D(QStringLiteral("D%1").arg(row + 11)).Formula().startsWith("=UPPER("), bTitPage);
        const int nSheets = c.nPages + (c.bChangeSheet ? 1 : 0) + (bTitPage ? 1 : 0);
        // A break at the first row of every sheet after page 1.
        QList<int> breaks;
        for (int k = 1; k < nSheets; ++k)
            breaks << 35 * k + 2;
        EXPECT_EQ(ManualBreaks(*doc), breaks);
        EXPECT_EQ(AutomaticBreaks(*doc), 0);
        NextSheet();
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(FormingA4Test, EverySheetOfADocumentHasAFrameOfOneHeight)
{
    // Three content pages, the change sheet and the title page.
    settings.bAddLR = true;
    SetTitlePageInRegister("Да");
    ASSERT_TRUE(FormRows(RowsForPages(3))) << sError.toStdString();
    ASSERT_TRUE(RowHasCaption(35 * 3 + 2, "Лист регистрации изменений"));
    const double dFrame = RowsPt(*doc, 1, 35);
    EXPECT_EQ(doc->RowHeight(36), 15);
    for (int k = 1; k <= 4; ++k) {
        const int first = 35 * k + 2;
        EXPECT_EQ(RowsPt(*doc, first, first + 33), dFrame) << "sheet " << k + 1;
        EXPECT_EQ(doc->RowHeight(first + 34), 15) << "sheet " << k + 1;
    }
}

TEST_F(FormingA4Test, SettingsDecideFieldsLinesAndPrint)
{
    struct Case {
        const char* name;
        bool bCustFields, bAccoFields, bForPrint;
        const char *sExt, *sInt;
        int nExt, nInt;
    };
    const Case cases[] = {
        {"all on", true, true, true, "2", "1", xlMedium, xlThin},
        {"no customer fields", false, true, true, "3", "1", xlThick, xlThin},
        {"no accounting fields", true, false, true, "0", "0", xlHairline, xlHairline},
        {"not for print, unknown codes", true, true, false, "7", "", xlMedium, xlThin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.bCustFields = c.bCustFields;
        settings.bAccoFields = c.bAccoFields;
        settings.bForPrint = c.bForPrint;
        settings.sLinesExtWeight = c.sExt;
        settings.sLinesIntWeight = c.sInt;
        ASSERT_TRUE(FormRows(30)) << sError.toStdString();
        // Frame and column lines outer, row lines inner, on both pages.
        EXPECT_EQ(Line("C1", xlEdgeTop), std::pair(1, c.nExt));
        EXPECT_EQ(Line("G10", xlEdgeLeft), std::pair(1, c.nExt));
        EXPECT_EQ(Line("G10", xlEdgeBottom), std::pair(1, c.nInt));
        EXPECT_EQ(Line("G40", xlEdgeBottom), std::pair(1, c.nInt));
        EXPECT_EQ(Line("G40", xlEdgeLeft), std::pair(1, c.nExt));
        // Customer fields above the title block.
        EXPECT_EQ(Line("M25", xlEdgeBottom).first, c.bCustFields ? 1 : xlLineStyleNone);
        EXPECT_EQ(D("M24").Font().Color(), c.bCustFields ? 0 : 0xFFFFFF);
        // Accounting fields in the margin.
        EXPECT_EQ(D("A31").Font().Color(), c.bAccoFields ? 0 : 0xFFFFFF);
        EXPECT_EQ(Line("A20", xlEdgeLeft).first, c.bAccoFields ? 1 : xlLineStyleNone);
        EXPECT_EQ(Line("A60", xlEdgeLeft).first, c.bAccoFields ? 1 : xlLineStyleNone);
        // Print set-up.
        EXPECT_EQ(doc->GetPageSetup().PrintArea(), c.bForPrint ? "$A:$Z" : "");
        EXPECT_EQ(doc->ManualRowBreaks().size(), c.bForPrint ? 1u : 0u);
        EXPECT_EQ(doc->View().DisplayGridlines(), !c.bForPrint);
        EXPECT_EQ(doc->View().View(), c.bForPrint ? xlPageBreakPreview : xlNormalView);
        NextSheet();
    }
}

TEST_F(FormingA4Test, TheDocumentTypeGoesUnderTheNameWhenSet)
{
    // The frame shows the type's lines joined; the forming writes it as set.
    for (const char* sTdoc : {"", "Спецификация\r\nизделия"}) {
        SCOPED_TRACE(sTdoc);
        oAD.set_aTdoc(QString::fromUtf8(sTdoc));
        ASSERT_TRUE(FormRows(5)) << sError.toStdString();
        EXPECT_EQ(D("M35").Value().ToString(), QString::fromUtf8(sTdoc));
        EXPECT_EQ(D("M35").MergeArea().Address(false), "M35:R35");
        NextSheet();
    }
}

TEST_F(FormingA4Test, APrintSettingThatFailsIsShownAfterTheForming)
{
    FailureScope failures;
    FailureInjector::Arm("PageSetup.PrintQuality");
    ASSERT_TRUE(FormRows(30)) << sError.toStdString();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].prompt.startsWith("FormingA4:\r\nInjected failure: PageSetup.PrintQuality"))
        << messages.LastPrompt().toStdString();
    // The settings after it and the breaks were still made.
    EXPECT_EQ(ManualBreaks(*doc), (QList<int>{37}));
    EXPECT_EQ(doc->GetPageSetup().Zoom(), 94);
    EXPECT_EQ(doc->View().FrozenRows(), 1);
    EXPECT_FALSE(bEventsOff);
}

TEST_F(FormingA4Test, AFailedPageFrameEndsTheFormingAndGivesEverythingBack)
{
    FailureScope failures;
    // Page 2's head row is the first copy the forming makes.
    FailureInjector::Arm("Range.Copy");
    app->SetCalculation(xlCalculationAutomatic);
    EXPECT_FALSE(FormRows(30));
    EXPECT_EQ(sError, "Injected failure: Range.Copy");
    EXPECT_FALSE(bEventsOff);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->Calculation(), xlCalculationAutomatic);
    // Page 1 stays formed.
    EXPECT_EQ(D("G23").MergeArea().Address(false), "G23:O23");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}
