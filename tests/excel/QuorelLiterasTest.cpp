/*
 * Checks how LitesInsert spreads a comma-separated litera text over three cells, either as plain
 * values or as formulas on a register cell. The flag in FrameText selects the way. Every call also
 * lowers the font size of the cells by a point, so the size set beforehand decides the size found
 * after it.
 */
#include "QuorelFixture.h"

#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The three litera cells of an A4 first page, 12 points.
class LiterasTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        // The formulas of the reference test name this sheet, so it must bear exactly this name.
        sheet->SetName("список");
        doc = AddSheet("АБВГ.301318.001");
        doc->RangeAt("S32:U32").Font().SetSize(12);
    }
    void Insert(const FrameText& lite)
    {
        clsQuorel::LitesInsert(lite, doc->RangeAt("S32"), doc->RangeAt("T32"), doc->RangeAt("U32"));
    }
    // k runs from 1 to 3, giving columns 19 to 21, which are S, T and U.
    Range Cell(int k) const { return doc->Cells(32, 18 + k); }
    WorksheetPtr doc;
};

TEST_F(LiterasTest, APlainLiteraIsSpreadOverTheCellsWithItsDigitLow)
{
    struct Shown {
        Value value;
        bool subscript = false;
    };
    // The digit goes low only in a text of one capital letter and one digit: О12 is too long, о1
    // is lower case, and Ё lies outside the run А to Я in Unicode. A fourth part is dropped, 11
    // turns into a number, and =Z stays text.
    const struct {
        QString lite;
        Shown cells[3];
    } cases[] = {
        {"О1,А,Б", {{"О1", true}, {"А"}, {"Б"}}},
        {"", {{}, {}, {}}},
        {"И", {{"И"}, {}, {}}},
        {"a,b,c,d", {{"a"}, {"b"}, {"c"}}},
        {"О12,о1,Ё1", {{"О12"}, {"о1"}, {"Ё1"}}},
        {"11,A2,=Z", {{11}, {"A2", true}, {"=Z"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lite.toStdString());
        // Removes values, subscripts and alignment of the previous case. The size is set again
        // because each insertion lowers it, and the second case would otherwise end at 10.
        doc->RangeAt("S32:U32").Clear();
        doc->RangeAt("S32:U32").Font().SetSize(12);
        Insert({c.lite, false});
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const Shown& want = c.cells[k - 1];
            EXPECT_EQ(Cell(k).Value(), want.value);
            EXPECT_EQ(Cell(k).HasFormula(), false);
            // The arguments are start and length, so this looks at the second character alone.
            EXPECT_EQ(Cell(k).CharactersFont(2, 1).Subscript(), want.subscript);
            EXPECT_EQ(Cell(k).CharactersFont(1, 1).Subscript(), false);
            EXPECT_EQ(Cell(k).VerticalAlignment(), want.subscript ? xlBottom : xlCenter);
            EXPECT_EQ(Cell(k).HorizontalAlignment(), xlCenter);
            EXPECT_EQ(Cell(k).Font().Size(), 11);
        }
    }
}

TEST_F(LiterasTest, AReferenceGivesFormulasOnTheRegisterCell)
{
    // V3 is R3C22. Both commas are needed, since the formulas search for the second one even when
    // the last litera is empty.
    R("V3").SetValue("О1,А,");
    Insert({"=список!R3C22", true});

    const QString r = "список!R3C22";
    // For "О1,А," the commas are at 3 and 5: LEFT takes 2 characters, MID takes 5-3-1 = 1 from
    // position 4, and RIGHT takes 5-5 = 0.
    const QString formulas[] = {
        "=LEFT(" + r + ",FIND(\",\"," + r + ")-1)",
        "=MID(" + r + ",FIND(\",\"," + r + ",1)+1,FIND(\",\"," + r + ",FIND(\",\"," + r + ")+1)-FIND(\",\"," + r
            + ")-1)",
        "=RIGHT(" + r + ",LEN(" + r + ")-FIND(\",\"," + r + ",FIND(\",\"," + r + ")+1))",
    };
    const QString shown[] = {"О1", "А", ""};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Cell(k).FormulaR1C1(), formulas[k - 1]);
        EXPECT_EQ(Cell(k).Text(), shown[k - 1]);
    }
    // The cells follow the register without another insertion. With commas at 2 and 3, MID takes
    // no characters and RIGHT takes the last two.
    R("V3").SetValue("Т,,О2");
    EXPECT_EQ(Cell(1).Text(), "Т");
    EXPECT_EQ(Cell(2).Text(), "");
    EXPECT_EQ(Cell(3).Text(), "О2");
}

TEST_F(LiterasTest, EachCallMakesTheCellsAPointSmaller)
{
    Insert({"О1,А,Б", false});
    Insert({"О1,А,Б", false});
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Cell(k).Font().Size(), 10) << k;
    EXPECT_EQ(Cell(1).CharactersFont(2, 1).Subscript(), true);
}

} // namespace
