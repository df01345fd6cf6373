/*
 * Checks the pages after the first, and the formula that hides a change in their title block. The
 * fixture forms page 1 and takes rows 36 to 71 as the next block; a test hands this block to
 * PageA4NextAdd or PageA4Next, which add rows to it. A following page gets a repeated head and a
 * small title block, a title page just frame rows and margin fields. The last test works without a
 * page and tries IzmlFormula directly, first as text and then in a live cell.
 */
#include "A4PageFixture.h"

#include "excel/FrameText.h"

using namespace wb;

namespace {

// Page 1 formed over 60 content rows; the next block is rows 36 to 71.
class NextPageTest : public A4PageTest {
protected:
    // The order matters: the references are set before page 1 is built from them, and the block is
    // taken last, when page 1 already has its frame rows and the content below has moved down.
    void SetUp() override
    {
        A4PageTest::SetUp();
        ReferToRegister();
        EditingSheetInA4Grid(60);
        quorel.PageA4First(oAD, true, kFont, "", false);
        block = doc->RangeAt("36:71");
    }
    // The five frame rows are the same for both kinds of page. Column E has to be empty there,
    // which shows that no content row was left between them, and the block has to start where it
    // did.
    void ExpectFrameRows() const
    {
        const double heights[] = {15, 6, 9, 15, 15};
        for (int row = 67; row <= 71; ++row)
            EXPECT_EQ(doc->RowHeight(row), Geometry::RowHeightOnScreen(heights[row - 67])) << row;
        for (int row = 67; row <= 71; ++row)
            EXPECT_EQ(doc->Cells(row, 5).Value(), Value()) << row;
        EXPECT_EQ(block.Row(), 36);
    }
    Range block;
};

// The block grows from 36 to 42 rows: one head row and five frame rows. Items 23 to 51 fill the 29
// rows 38 to 66, and item 52 goes on below the frame at row 72.
TEST_F(NextPageTest, AFollowingPageTakesTheHeadTwentyNineRowsAndTheSmallTitleBlock)
{
    quorel.PageA4NextAdd(block, 1, oAD, kFont, "V32");

    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(block.RowsCount(), 42);
    ExpectFrameRows();
    EXPECT_EQ(doc->RowHeight(37), Geometry::RowHeightOnScreen(43));
    for (int column = 3; column <= 26; ++column)
        EXPECT_EQ(doc->Cells(37, column).Value(), doc->Cells(1, column).Value()) << column;
    EXPECT_EQ(ItemAt(38), 23);
    EXPECT_EQ(ItemAt(66), 51);
    EXPECT_EQ(ItemAt(72), 52);

    // Block row r is sheet row 35 + r.
    const CellCheck cells[] = {
        {"C68", "C68:C69", "=IF(OR(список!R2C19=\"Все\",список!R2C19=\"—\"),,список!R2C18)", 2},
        {"D68", "D68:E69", "=IF(OR(список!R2C19=\"Все\",список!R2C19=\"—\"),,список!R2C19)", 3},
        {"F68", "F68:H69", "=IF(OR(список!R2C19=\"Все\",список!R2C19=\"—\"),,список!R2C20)", "АБВГ.45-24"},
        {"K68", "K68:L69", "=IF(OR(список!R2C19=\"Все\",список!R2C19=\"—\"),,список!R2C21)",
         sheet->RangeAt("U2").Value()},
        {"C70", "", "", "Изм."},
        {"D70", "D70:E70", "", "Лист"},
        {"F70", "F70:H70", "", "№ докум."},
        {"I70", "I70:J70", "", "Подп."},
        {"K70", "K70:L70", "", "Дата"},
        {"M67", "M67:Y70", "=список!R2C3", "АБВГ.301318.001"},
        {"Z67", "Z67:Z68", "", "Лист"},
        {"A66", "A66:A70", "", "Инв. № подл."},
        {"B66", "B66:B70", "=список!R2C28", 1234},
        {"A62", "A62:A65", "", "Подп. и дата"},
        {"A59", "A59:A61", "", "Взам. инв. №"},
        {"B59", "B59:B61", "=список!R2C30", 1200},
        {"A52", "A52:A55", "", "Подп. и дата"},
        {"A56", "A56:A58", "", "Инв. № дубл."},
        {"B56", "B56:B58", "=список!R2C31", 1300},
    };
    ExpectCells(cells);
    EXPECT_EQ(D("Z69").MergeArea().Address(false), "Z69:Z70");
    // The number is that of page 1 plus the count of pages before it that was passed in.
    EXPECT_EQ(D("Z69").Formula(), "=SUM(V32,1)");
    EXPECT_EQ(D("M67").Font().Size(), 18);
    EXPECT_EQ(D("M67").VerticalAlignment(), xlCenter);
    EXPECT_EQ(D("K68").NumberFormat(), "dd.mm.yy");
    EXPECT_EQ(D("A66").VerticalAlignment(), xlBottom);
    EXPECT_EQ(D("B62").VerticalAlignment(), xlTop);
}

TEST_F(NextPageTest, ATitlePageGetsTheRowsAndMarginFieldsOnly)
{
    quorel.PageA4Next(block, 1, oAD, kFont, true, "");

    EXPECT_TRUE(messages.messages.isEmpty());
    // One row fewer than for a following page, because no head row is repeated.
    EXPECT_EQ(block.RowsCount(), 41);
    ExpectFrameRows();
    EXPECT_EQ(D("A66").Value(), Value("Инв. № подл."));
    EXPECT_EQ(D("B66").Value(), Value(1234));
    for (const char* cell : {"C68", "D68", "F68", "K68", "C70", "M67", "Z67", "Z69"}) {
        EXPECT_EQ(D(cell).Value(), Value()) << cell;
        // A merged area equal to the cell itself means that the cell was not merged.
        EXPECT_EQ(D(cell).MergeArea().Address(false), cell);
    }
}

TEST_F(QuorelTest, AChangeCellOfAFollowingPageHidesAChangeOfAllSheets)
{
    const FrameText izml{"=список!R12C21", true};
    const QString sIf = "=IF(OR(список!R12C21=\"Все\",список!R12C21=\"—\"),,%1)";
    // The change formula is built just when izml is marked as a reference and there is something
    // to show; otherwise the second text comes back as it was. One leading equals sign or two are
    // dropped from the reference. A plain =2 is put in quotes, so that it stays text inside the
    // formula.
    const struct {
        FrameText izml;
        FrameText ref;
        FrameText cell;
    } cases[] = {
        {izml, {"", false}, {"", false}},
        {{"", false}, {"Иванов", false}, {"Иванов", false}},
        {{"", false}, {"=список!R12C19", true}, {"=список!R12C19", true}},
        {{"3", false}, {"=R", false}, {"=R", false}},
        {{"=3", false}, {"=список!R12C19", true}, {"=список!R12C19", true}},
        {izml, {"=список!R12C19", true}, {sIf.arg("список!R12C19"), true}},
        {{"==список!R12C21", true}, {"=список!R12C19", true}, {sIf.arg("список!R12C19"), true}},
        {izml, {"=2", false}, {sIf.arg("\"=2\""), true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.izml.sText + " " + c.ref.sText).toStdString());
        const FrameText t = clsQuorel::IzmlFormula(c.izml, c.ref);
        EXPECT_EQ(t.sText, c.cell.sText);
        EXPECT_EQ(t.bRef, c.cell.bRef);
    }

    sheet->SetName("список");
    R("S12").SetValue("АБВГ.45-24");
    const WorksheetPtr doc = AddSheet("АБВГ.301318.001");
    // The empty second argument of IF gives 0, so the cell looks empty only while zeros are not
    // displayed.
    doc->View().SetDisplayZeros(false);
    const Range cell = doc->RangeAt("C33");
    clsQuorel::IzmlFormula(izml, {"=список!R12C19", true}).ToCell(cell);
    for (const auto& [changed, shown] : {std::pair{"Все", ""}, std::pair{"—", ""}, std::pair{"3", "АБВГ.45-24"}}) {
        // Column U is number 21, which the condition reads; the shown value comes from S, number
        // 19.
        R("U12").SetValue(changed);
        EXPECT_EQ(cell.Text(), shown) << changed;
    }
}

} // namespace
