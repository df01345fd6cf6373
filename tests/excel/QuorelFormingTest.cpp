/*
 * Runs the whole forming of a specification sheet and checks what it does to the cells, the error
 * text and the application switches. Page marks are first made by PageSpliterUpdate, then Form
 * must remove them and spread the rows over page frames. Sheets in other states must come back
 * unchanged, and a failed row insertion must end in a message, not in a failed forming. The
 * helpers at the top read the whole used area, so a stray mark or changed value anywhere is
 * noticed.
 */
#include <functional>
#include <utility>

#include "FormingFixture.h"
#include "app/VbText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The page marks of the program on the sheet: "Лист ..." in green.
int MarksCount(Worksheet& ws)
{
    // The colour is tested along with the text, so a cell that merely begins with the same word is
    // not counted as a mark.
    int n = 0;
    const CellRange used = ws.UsedArea();
    for (int r = 1; r <= used.bottom; ++r)
        for (int c = 1; c <= used.right; ++c)
            if (Text::Like(ws.Cells(r, c).Value().ToString(), QStringLiteral("Лист *"))
                && ws.Cells(r, c).Font().Color() == 0x8000)
                ++n;
    return n;
}

ValueArray AllValues(Worksheet& ws)
{
    // Anchored at A1 and not at the used area's own corner, so an array taken before the forming
    // and one taken after it compare cell for cell.
    const CellRange used = ws.UsedArea();
    return ws.Cells(1, 1).Resize(used.bottom, used.right).Values();
}

} // namespace

TEST_F(FormingTest, ASpecificationLosesItsMarksAndIsFormedIntoPages)
{
    const WorksheetPtr ws = SheetA("A");
    Records(*ws, 2, 60);
    ws->RangeAt("D53").SetValue(QStringLiteral("Устанавливают по АБВГ.300005.001"));
    qint32 nPages = 0, nSod = 0;
    // The marks have to exist before the forming, otherwise the count of 0 after it would prove
    // nothing.
    ASSERT_TRUE(quorel.PageSpliterUpdate(ws, bEventsOff, false, nPages, nSod));
    ASSERT_EQ(MarksCount(*ws), 2);

    EXPECT_TRUE(Form(ws, false, QStringLiteral("Arial"), true));
    EXPECT_EQ(sError, QString());
    EXPECT_EQ(MarksCount(*ws), 0);
    // Editing rows 2, 23, 24 and 52 are the first and last content rows of
    // pages 1 and 2; the caption at 53 opens page 3 and the document of
    // row 5 refers to it.
    for (const auto& [row, text] :
         {std::pair{2, "АБВГ.300002.001"}, std::pair{23, "АБВГ.300023.001"}, std::pair{38, "АБВГ.300024.001"},
          std::pair{66, "АБВГ.300052.001"}, std::pair{73, "Устанавливают по АБВГ.300005.001"}})
        EXPECT_EQ(ws->Cells(row, 7).Value().ToString(), QString::fromUtf8(text)) << row;
    // Editing row 24 lands in row 38, so row 52 lands in 38 + 28 = 66. Row 53 would follow in 67,
    // but its caption opens a page and goes to 73, which is 35 rows below the start of page 2.
    EXPECT_EQ(ws->RangeAt("X5").Value().ToString(), QStringLiteral("См. лист 3"));
    EXPECT_EQ(ws->RangeAt("Y32").Formula(), QStringLiteral("=SUM(V32,2)"));
    EXPECT_EQ(quorel.CurFontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(quorel.CurFontItalic());
    EXPECT_FALSE(bEventsOff);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(FormingTest, SheetsOfOtherStatesAreLeftAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<WorksheetPtr()> make;
        qint32 nSod;
    };
    const Case cases[] = {
        {"no document", [&] { return AddSheet("plain"); }, 0},
        {"list of elements",
         [&] {
             WorksheetPtr ws = AddSheet("PE");
             quorel.Blank_PE(ws, true, QStringLiteral("Calibri"), false);
             return ws;
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorksheetPtr ws = c.make();
        Records(*ws, 2, 29);
        Fill(*ws, {{"D5", u"АБВГ.1"}, {"D30", u"Переменные данные"}, {"D31", u"Устанавливают по АБВГ.1"}});
        qint32 rowHead = 0, colFrmt = 0, colPrim = 0, nContentRows1 = 0;
        // Fixes the precondition: the sheet must be recognised as state 0 or 5, or the comparison
        // below would test another path.
        ASSERT_EQ(quorel.StateOfDocument(ws, rowHead, colFrmt, colPrim, nContentRows1), c.nSod);
        const ValueArray before = AllValues(*ws);
        EXPECT_TRUE(Form(ws, true));
        EXPECT_EQ(AllValues(*ws), before);
        // D31 holds a caption that forming would otherwise treat as a section. An undetermined
        // merge state counts as merged and fails the check.
        EXPECT_FALSE(ws->Cells(31, 4).MergeCells().value_or(true));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(FormingTest, AFailedMoveIsShownAndTheFormingGoesOn)
{
    const WorksheetPtr ws = SheetA("A");
    Records(*ws, 2, 29);
    ws->RangeAt("D30").SetValue(QStringLiteral("Устанавливают по АБВГ.1"));
    // One insertion fails. The error is shown as a message, while Form still returns true and
    // sError stays empty.
    FailureInjector::Arm("Range.Insert", 1);
    EXPECT_TRUE(Form(ws, false));
    EXPECT_EQ(sError, QString());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].prompt, QStringLiteral("MovingSectionsOnNewPage: Injected failure: Range.Insert"));
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral(" Quorel"));
    // The caption was formatted before the move failed and stays on page 2
    // (editing row 30); the switches are back.
    EXPECT_EQ(ws->Cells(44, 7).Value().ToString(), QStringLiteral("Устанавливают по АБВГ.1"));
    // The underline proves that the caption's formatting ran before the move failed. Its row is 30
    // + 14 = 44, the ordinary shift of page 2.
    EXPECT_EQ(ws->Cells(44, 7).Font().Underline(), xlUnderlineStyleSingle);
    EXPECT_TRUE(app->DisplayAlerts());
    EXPECT_FALSE(bEventsOff);
}
