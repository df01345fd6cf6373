#include <array>

#include "GroupFormingFixture.h"
#include "PrintedPdf.h"
#include "platform/workbook/Address.h"
#include "platform/workbook/FailureInjector.h"

using namespace wb;

namespace {

// A group specification formed through the entry, its register row linked
// to the sheet; page 1 is sheet number 1.
class GroupFormedTest : public GroupFormingTest {
protected:
    void SetUp() override
    {
        GroupFormingTest::SetUp();
        settings = Settings();
        settings.bForPrint = true;
        sheet->Cells(2, SpisColumnOf(sheet, "НомЗаглЛиста")).SetValue(1);
    }

    bool FormGroup(int nVars, int nRows)
    {
        EditingSheet(nVars, nRows);
        RegisterRowOfSheet();
        app->SetScreenUpdating(false);
        qint32 nPagesCount = 0;
        return quorel.Forming(oAD, doc, settings, nPagesCount, bEventsOff, nullptr, sError);
    }

    // A fresh sheet and record for the next case.
    void NextSheet(const char* name)
    {
        doc->Delete();
        doc = AddSheet(QString::fromUtf8(name));
        oAD = clsAttDoc();
    }

    QList<int> Breaks() const
    {
        QList<int> rows;
        for (int r : doc->ManualRowBreaks())
            rows << r;
        return rows;
    }

    clsQuorel::FormingSettings settings;
    QString sError;
};

TEST(GroupExecutionsList, RunsOfThreeOrMoreAreWrittenAsRanges)
{
    const struct {
        QStringList numbers;
        const char* text;
    } cases[] = {
        {{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}, "10...19"},
        {{"10", "11"}, "10, 11"},
        {{"10", "11", "13"}, "10, 11, 13"},
        {{"10", "11", "12", "14"}, "10...12, 14"},
        {{"10", "12", "13", "14", "17"}, "10, 12...14, 17"},
        {{"15"}, "15"},
        {{"—", "10", "", "123", "11", "12", ""}, "10...12"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clsQuorel::ExecutionsListText(c.numbers), QString::fromUtf8(c.text));
    }
}

TEST_F(GroupFormedTest, FurtherGroupsGetPagesHeadsAndTheReferenceOnPageOne)
{
    ASSERT_TRUE(FormGroup(22, 40)) << sError.toStdString();

    EXPECT_EQ(Text("A13"), "Исполнения 10...19 - см. лист 4...6\n" + QString(14, u' ') + "20, 21 - см. лист 7...9");
    EXPECT_EQ(D("A13").VerticalAlignment(), xlCenter);
    // The head's execution numbers of page p in row 26p - 21: page 1's on
    // pages 2 and 3, each group's from the page it begins on.
    auto head = [&](int p, const char* column) { return Text(QStringLiteral("%1%2").arg(column).arg(26 * p - 21)); };
    for (int p : {2, 3})
        for (const char* column : {"O", "P", "AA"})
            EXPECT_EQ(head(p, column), Text(QStringLiteral("%1%2").arg(column).arg(4)));
    for (int p : {4, 5, 6}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(head(p, "O"), "10");
        EXPECT_EQ(head(p, "S"), "13");
        EXPECT_EQ(head(p, "AA"), "19");
    }
    for (int p : {7, 8, 9}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(head(p, "O"), "20");
        EXPECT_EQ(head(p, "P"), "21");
        EXPECT_EQ(head(p, "Q"), "");
    }
    // The marker rows are emptied rows of their own; every record follows
    // under them with the group's quantities, the first one too.
    for (const char* cell : {"F84", "O84", "P84", "F162", "O162"})
        EXPECT_EQ(Text(cell), "") << cell;
    EXPECT_EQ(Text("F85"), "АБВГ.300007.001");
    EXPECT_EQ(D("O85").Value(), Value(7 * 100 + 17));
    EXPECT_EQ(D("P163").Value(), Value(7 * 100 + 28));
    EXPECT_EQ(D("O86").Value(), Value(8 * 100 + 17));

    // Every next page: margin fields, small title block, its number.
    for (int p = 2; p <= 9; ++p) {
        SCOPED_TRACE(p);
        const int top = 26 * p - 24;
        EXPECT_EQ(Text(QStringLiteral("A%1").arg(top)), "Инв. № подл.");
        EXPECT_EQ(D(QStringLiteral("P%1").arg(top + 21)).FormulaR1C1(), "=список!R2C3");
        EXPECT_EQ(D(QStringLiteral("P%1").arg(top + 21)).MergeArea().Address(false),
                  QStringLiteral("P%1:AD%2").arg(top + 21).arg(top + 24));
        EXPECT_EQ(Text(QStringLiteral("AE%1").arg(top + 21)), "Лист");
        EXPECT_EQ(D(QStringLiteral("AE%1").arg(top + 23)).Formula(), QStringLiteral("=SUM(AB23,%1)").arg(p - 1));
        EXPECT_EQ(D(QStringLiteral("AE%1").arg(top + 23)).Value(), Value(p));
        EXPECT_EQ(Text(QStringLiteral("J%1").arg(top + 24)), "Изм.");
        EXPECT_EQ(Text(QStringLiteral("P%1").arg(top + 25)), "Копировал");
        EXPECT_EQ(D(QStringLiteral("I%1").arg(top + 6)).MergeArea().Address(false),
                  QStringLiteral("I%1:N%1").arg(top + 6));
    }
    // The change cells of a next page show the register's change.
    EXPECT_EQ(D("J50").Value(), Value(2));
    EXPECT_EQ(D("K50").Value(), Value(3));
    EXPECT_EQ(D("AD23").Formula(), "=SUM(AB23,8)");

    QList<int> breaks;
    for (int i = 1; i <= 8; ++i)
        breaks << 26 * i + 2;
    EXPECT_EQ(Breaks(), breaks);
    const PageSetup& setup = doc->GetPageSetup();
    EXPECT_EQ(setup.PrintArea(), "$A:$AE");
    EXPECT_EQ(setup.Orientation(), xlLandscape);
    EXPECT_EQ(setup.PaperSize(), xlPaperA4);
    EXPECT_EQ(setup.PrintQuality(), 600);
    // The frame 5 mm from the left edge and 20 mm from the top, the margin
    // fields above it.
    EXPECT_EQ(setup.Zoom(), 95);
    EXPECT_NEAR(setup.LeftMargin(), 5 * 72 / 25.4, 0.01);
    EXPECT_NEAR(setup.TopMargin() + (doc->RowHeight(1) + doc->RowHeight(2)) * 0.95, 20 * 72 / 25.4, 0.01);
    EXPECT_FALSE(setup.CenterHorizontally());
    EXPECT_FALSE(setup.CenterVertically());
    EXPECT_EQ(doc->View().View(), xlPageBreakPreview);
    EXPECT_FALSE(doc->View().DisplayGridlines());
    EXPECT_EQ(doc->View().FrozenRows(), 4);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_FALSE(bEventsOff);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();

    // Printed, each page on a landscape A4 sheet of its own.
    Range used = doc->UsedRange();
    used.SetValues(used.Values());
    sheet->Delete();
    QString pdf;
    PrintToPdf(*book, dir.filePath("группа.xlsx"), &pdf);
    if (pdf.isEmpty())
        return;
    ExpectA4Pages(pdf, 9, true);
}

TEST_F(GroupFormedTest, EveryPageAndTheChangeSheetHaveAFrameOfOneHeight)
{
    settings.bAddLR = true;
    settings.iLRSheets = 0;
    ASSERT_TRUE(FormGroup(10, 30)) << sError.toStdString();
    // Page 1's frame is rows 3 to 26, the next pages' and the change
    // sheet's begin two rows after the page's first, every page 26 rows.
    const auto rowsPt = [&](int first, int last) {
        double pt = 0;
        for (int r = first; r <= last; ++r)
            pt += doc->RowHeight(r);
        return pt;
    };
    const double dFrame = rowsPt(3, 26);
    EXPECT_EQ(doc->RowHeight(27), 15);
    // Three pages (8 + 17 + 17 rows), the change sheet the fourth.
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const int row = 26 * (page - 1) + 2;
        const int rowLine = page < 4 ? row + 25 : row + 38;
        EXPECT_EQ(rowsPt(row + 2, rowLine - 1), dFrame);
        EXPECT_EQ(doc->RowHeight(rowLine), 15);
    }
    EXPECT_EQ(Text("AF82"), "Лист регистрации изменений");
}

TEST_F(GroupFormedTest, AChangeSheetFollowsTheCountAndShowsTheRegistersChange)
{
    struct Case {
        const char* name;
        bool bAddLR;
        int iLRSheets;
        const char* sIzme; // in the register; nullptr: no register row and no change
        // The change sheet's first line: Y3 (the change), Y6, Y9, Y13, Y19;
        // nullptr: no change sheet.
        std::array<const char*, 5> shown;
        bool bChangeSheet;
    };
    const Case cases[] = {
        {"dash", true, 0, "—", {"—", "—", "—", "Все", "—"}, true},
        {"change 3", true, 0, "3", {"3", "—", "Все", "", "2"}, true},
        {"empty register cell", true, 0, "", {"", "", "", "", ""}, true},
        {"no register row", true, 0, nullptr, {"", "", "", "", ""}, true},
        {"as many pages as the setting", true, 1, "3", {}, false},
        {"not wanted", false, 0, "3", {}, false},
    };
    settings.bForPrint = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.bAddLR = c.bAddLR;
        settings.iLRSheets = qint16(c.iLRSheets);
        sheet->Cells(2, 18).SetValue(c.sIzme ? QString::fromUtf8(c.sIzme) : QString());
        EditingSheet(10, 6);
        if (c.sIzme)
            RegisterRowOfSheet();
        else
            sheet->Cells(2, 2).SetValue(QString());
        app->SetScreenUpdating(false);
        qint32 nPagesCount = 0;
        ASSERT_TRUE(quorel.Forming(oAD, doc, settings, nPagesCount, bEventsOff, nullptr, sError))
            << sError.toStdString();

        // A page that fits page 1 leaves the reference area empty.
        EXPECT_EQ(Text(c.bChangeSheet ? "B13" : "A13"), "");
        if (c.bChangeSheet) {
            // Turned a quarter after page 1, one column further right.
            EXPECT_EQ(Text("AF30"), "Лист регистрации изменений");
            EXPECT_EQ(D("AF30").MergeArea().Address(false), "AF30:AF65");
            EXPECT_EQ(D("AF30").Orientation(), -90);
            // The line under the frame as on the other pages; the column
            // in front holds nothing.
            EXPECT_EQ(Text("Q66"), "Копировал");
            EXPECT_EQ(D("Q66").Orientation(), 0);
            EXPECT_EQ(Text("Z66"), "Формат А4");
            EXPECT_EQ(Text("A44"), "");
            EXPECT_EQ(D("Z30").MergeArea().Address(false), "Z30:AA32");
            const char* cells[] = {"Z30", "Z33", "Z36", "Z40", "Z46"};
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(Text(cells[k]), QString::fromUtf8(c.shown[k])) << cells[k];
            EXPECT_EQ(D("AE23").Formula(), "=SUM(AC23,1)");
            EXPECT_EQ(D("B64").Formula(), "=SUM(AC23,1)");
            EXPECT_EQ(doc->GetPageSetup().PrintArea(), "$B:$AF");
            EXPECT_EQ(Breaks(), QList<int>{28});
            // Page 1's number prints now that the count is 2.
            EXPECT_EQ(D("AC23").Font().Color(), 0);
        } else {
            EXPECT_EQ(Text("A44"), "");
            EXPECT_EQ(D("AD23").Formula(), "=SUM(AB23,0)");
            EXPECT_EQ(D("AB23").Font().Color(), 0xFFFFFF);
            EXPECT_EQ(doc->GetPageSetup().PrintArea(), "$A:$AE");
            EXPECT_EQ(Breaks(), QList<int>{});
        }
        NextSheet(c.name);
    }
}

TEST_F(GroupFormedTest, NotForPrintTheNumbersAndTheFrozenHeadAreMadeButNoPageSetUp)
{
    settings.bForPrint = false;
    ASSERT_TRUE(FormGroup(11, 12)) << sError.toStdString();
    // Pages 1 and 2 of the first group, page 3 of the second.
    EXPECT_EQ(D("AD23").Formula(), "=SUM(AB23,2)");
    EXPECT_EQ(D("AE51").Formula(), "=SUM(AB23,1)");
    EXPECT_EQ(D("AE77").Formula(), "=SUM(AB23,2)");
    EXPECT_EQ(doc->GetPageSetup().PrintArea(), "");
    EXPECT_EQ(doc->GetPageSetup().Orientation(), xlPortrait);
    EXPECT_TRUE(doc->ManualRowBreaks().empty());
    EXPECT_EQ(doc->View().View(), xlNormalView);
    EXPECT_EQ(doc->View().FrozenRows(), 4);
    EXPECT_EQ(AddressText(app->ActiveWindow().Selection(), false), "A1");
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_FALSE(bEventsOff);
}

TEST_F(GroupFormedTest, AFailureInThePageLoopEndsTheFormingAndGivesEverythingBack)
{
    FailureScope failures;
    // The copies made before the page loop, counted on a one-page forming.
    FailureInjector::Arm("Range.Copy", 0);
    ASSERT_TRUE(FormGroup(10, 6)) << sError.toStdString();
    const int nBeforeLoop = FailureInjector::Calls("Range.Copy");
    NextSheet("второй");

    FailureInjector::Arm("Range.Copy", 1, nBeforeLoop);
    EXPECT_FALSE(FormGroup(10, 30));
    EXPECT_EQ(sError, "Injected failure: Range.Copy");
    EXPECT_FALSE(bEventsOff);
    EXPECT_TRUE(app->ScreenUpdating());
    // Page 1 stays formed, page 2 is begun.
    EXPECT_EQ(Text("AD22"), "Листов");
    EXPECT_EQ(D("A28").RowHeight(), 15);
}

} // namespace
