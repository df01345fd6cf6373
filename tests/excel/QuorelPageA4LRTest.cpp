/*
 * Checks the change-registration sheet that PageA4LR builds on a block of rows after page 1.
 * FormSheet does the building in the order the code needs: page 1, then its number and total, then
 * the registration sheet that refers to them. Tests set oAD, the caption language and a new doc
 * beforehand, and afterwards read cells through doc or through block. The expectations cover the
 * head, the first registration row, the links to page 1 and the ruling.
 */
#include "A4PageFixture.h"

using namespace wb;

namespace {

// Page 1 over 22 content rows with 4 sheets in all (Y32), and the
// change-registration sheet on the block from sheet row nFirstRow on.
class ChangeSheetTest : public A4PageTest {
protected:
    // Lays out and forms page 1 on the current doc, then the registration sheet on 36 rows from
    // nFirstRow; 421 gives rows 421 to 456. Callers that form more than one sheet have to add a
    // new doc before each call.
    void FormSheet(int nFirstRow, int nPrevPage, bool bAccoFields, bool bLinedLR)
    {
        EditingSheetInA4Grid(22);
        quorel.PageA4First(oAD, true, kFont, "", false);
        // What the forming writes into page 1: its number and the total.
        D("V32").SetValue(1);
        // The total has to be a number other than the page numbers used here, so that a 4 in the
        // registration row can come from no other cell.
        D("Y32").SetValue(4);
        block = doc->RangeAt(QStringLiteral("%1:%2").arg(nFirstRow).arg(nFirstRow + 35));
        quorel.PageA4LR(block, oAD, nPrevPage, 36, kExt, kInt, bAccoFields, kFont, bLinedLR, "V32");
    }
    // Handed to PageA4LR and read afterwards, when it spans 41 rows: the 36 given and five more.
    Range block;
};

// Block row r is sheet row 35 + r.
TEST_F(ChangeSheetTest, TheHeadIsRussianInEitherLanguageAndTheLineUnderTheFrameFollowsIt)
{
    // Code 0 is Russian and 1 is English. The head keeps its Russian texts under both, while the
    // margin captions and the line under the frame change.
    for (const char* language : {"0", "1"}) {
        SCOPED_TRACE(language);
        cfgLanguageSpec = language;
        doc = AddSheet(QStringLiteral("Лист%1").arg(language));
        FormSheet(36, 1, true, true);

        const bool bRussian = *language == '0';
        const CellCheck cells[] = {
            {"C37", "C37:Z37", "", "Лист регистрации изменений"},
            {"E38", "E38:N38", "", "Номера листов (страниц)"},
            {"C38", "C38:D39", "", "Изм."},
            {"E39", "E39:G39", "", "изменен-\nных"},
            {"H39", "H39:I39", "", "заменен-\nных"},
            {"J39", "J39:L39", "", "новых"},
            {"M39", "M39:N39", "", "анну-\nлиро-\nванных"},
            {"O38", "O38:P39", "", "Всего\nлистов\n(страниц)\nв доку-\nменте"},
            {"Q38", "Q38:Q39", "", "Номер\nдоку-\nмента"},
            {"R38", "R38:U39", "", "Входящий номер\nсопроводи-\nтельного\nдокумента\nи дата"},
            {"V38", "V38:X39", "", "Подпись"},
            {"Y38", "Y38:Z39", "", "Дата"},
            {"A71", "A71:L71", "", Value()},
            {"M71", "M71:R71", "", bRussian ? "Копировал" : "Copied"},
            {"S71", "S71:Z71", "", bRussian ? "Формат А4" : "Size A4"},
            {"A66", "A66:A70", "", bRussian ? "Инв. № подл." : "Inv. № orig."},
            {"Q66", "", "", Value()},
        };
        ExpectCells(cells);
        // Sizes for Arial: 11 for the head rows, smaller for the long heads.
        for (const auto& [cell, size] :
             {std::pair{"C37", 11.0}, std::pair{"E39", 9.0}, std::pair{"J39", 9.0}, std::pair{"M39", 8.0},
              std::pair{"O38", 9.0}, std::pair{"R38", 8.0}, std::pair{"Q38", 11.0}, std::pair{"C40", 10.0}}) {
            EXPECT_EQ(D(cell).Font().Size(), size) << cell;
            // C40 belongs to the first registration row, not to the head, so its vertical
            // alignment is left out.
            if (std::string_view(cell) != "C40") {
                EXPECT_EQ(D(cell).VerticalAlignment(), xlCenter) << cell;
            }
        }
        // Heights of block rows 2 to 5, that is sheet rows 37 to 40; the tall 43 is for the second
        // line of the head.
        const double heights[] = {27, 27, 43, 25};
        for (int row = 37; row <= 40; ++row)
            EXPECT_EQ(doc->RowHeight(row), Geometry::RowHeightOnScreen(heights[row - 37])) << row;
        EXPECT_EQ(D("M71").HorizontalAlignment(), xlLeft);
        EXPECT_EQ(D("S71").HorizontalAlignment(), xlRight);
        // Every registration row has the same cells; Q stays single.
        for (const char* cell :
             {"C66:D66", "E66:G66", "H66:I66", "J66:L66", "M66:N66", "O66:P66", "R66:U66", "V66:X66", "Y66:Z66"})
            EXPECT_EQ(D(cell).MergeArea().Address(false), cell);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// What row 5 shows by the change number in C5 and the notice number in Q5.
TEST_F(ChangeSheetTest, TheFirstRegistrationRowFollowsTheChangeNumber)
{
    // The marker stands twice and one arg call fills both places: arg(18) gives
    // =IF(список!R2C18="","",список!R2C18).
    const QString sIf = "=IF(список!R2C%1=\"\",\"\",список!R2C%1)";
    // Three change numbers, none, a dash and 3, are tried as plain values and as references. A
    // dash puts Все under the new sheets, a 3 puts it under the replaced ones and brings the total
    // 4. E5 differs by source: a plain number leaves it empty, a reference shows a dash.
    const struct {
        bool bRef;
        const char* izme; // register cell or plain value
        const char* ndoc;
        Value c5;
        const char* e5;
        const char* h5;
        const char* j5;
        Value o5;
        const char* r5;
    } cases[] = {
        {false, "", "", Value(), "", "", "", "", ""},         {false, "—", "", "—", "", "—", "Все", "—", ""},
        {false, "3", "АБВГ.45-24", 3, "", "Все", "", 4, "—"}, {true, "", "", "", "", "", "", "", ""},
        {true, "—", "", "—", "—", "—", "Все", "—", ""},       {true, "3", "АБВГ.45-24", 3, "—", "Все", "", 4, "—"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 «%2»").arg(c.bRef).arg(c.izme).toStdString());
        // Starts from empty attributes, so that neither references nor plain values of the
        // previous case remain.
        oAD = clsAttDoc();
        if (c.bRef) {
            ReferToRegister();
            // Columns R and T are numbers 18 and 20, the ones that the formulas checked below
            // name.
            sheet->RangeAt("R2").SetValue(QString(c.izme));
            sheet->RangeAt("T2").SetValue(QString(c.ndoc));
        } else {
            oAD.set_aIzme(c.izme);
            oAD.set_aNdoc(c.ndoc);
        }
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        FormSheet(36, 1, true, true);

        // Compared as text, so the number 3 and the text 3 count as the same.
        EXPECT_EQ(D("C40").Value().ToString(), c.c5.ToString());
        for (const char* cell : {"C40", "E40", "Q40", "Y40"})
            EXPECT_EQ(D(cell).HasFormula(), c.bRef) << cell;
        if (c.bRef) {
            EXPECT_EQ(D("C40").FormulaR1C1(), sIf.arg(18));
            EXPECT_EQ(D("Q40").FormulaR1C1(), sIf.arg(20));
        }
        for (const auto& [cell, shown] :
             {std::pair{"E40", c.e5}, std::pair{"H40", c.h5}, std::pair{"J40", c.j5}, std::pair{"R40", c.r5}})
            EXPECT_EQ(D(cell).Value().ToString(), shown) << cell;
        EXPECT_EQ(D("O40").Value().ToString(), c.o5.ToString());
    }
    // Still reads the sheet of the last case, which is one with references.
    EXPECT_EQ(D("E40").FormulaR1C1(), "=IF(список!R2C18=\"\",\"\",\"—\")");
    EXPECT_EQ(D("Y40").FormulaR1C1(), sIf.arg(21));
    EXPECT_EQ(D("Y40").MergeArea().Address(false), "Y40:Z40");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(ChangeSheetTest, TheTotalAndTheSheetNumberComeFromPageOneWhereverTheSheetStands)
{
    ReferToRegister();
    const struct {
        int firstRow;
        int prevPage;
        // The offset leads from O5 of the block to Y32. With the block at row 36, O5 is on sheet
        // row 40 and 32 - 40 is -8; from row 421 it is 32 - 425, or -393. Columns 15 to 25 give
        // 10.
        const char* total;
    } cases[] = {{36, 2, "R[-8]C[10]"}, {421, 12, "R[-393]C[10]"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prevPage);
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        FormSheet(c.firstRow, c.prevPage, true, true);
        const Range o5 = block.RangeAt("O5");
        // The commas on both sides make sure that the offset is a whole argument of the formula
        // and not part of a longer text.
        EXPECT_TRUE(o5.FormulaR1C1().contains(QStringLiteral(",%1,").arg(c.total))) << o5.FormulaR1C1().toStdString();
        EXPECT_EQ(o5.Value(), Value(4));
        const Range number = block.RangeAt("Z34");
        EXPECT_EQ(number.Formula(), QStringLiteral("=SUM(V32,%1)").arg(c.prevPage));
        // V32 holds 1, so the sheet number is one more than prevPage: 3 for 2, and 13 for 12.
        EXPECT_EQ(number.Value(), Value(c.prevPage + 1));
        EXPECT_EQ(block.RowsCount(), 41);
    }
}

TEST_F(ChangeSheetTest, RegistrationRowsAreRuledByTheSettingAndTheMarginByTheAccountFields)
{
    // The two settings change together but act on different lines: bLined on the rules between
    // registration rows, bAcco on the margin.
    const struct {
        bool bLined;
        bool bAcco;
    } cases[] = {{true, true}, {false, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bLined);
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        FormSheet(36, 1, c.bAcco, c.bLined);

        // The line expected between registration rows. The other lines of the table area, such as
        // the one under C66, are expected whether the rows are ruled or not.
        const auto rows = c.bLined ? kInner : kNone;
        const struct {
            const char* cell;
            int border;
            std::pair<int, int> line;
        } lines[] = {
            {"C37", xlEdgeTop, kOuter},
            {"C37", xlEdgeLeft, kOuter},
            {"Z70", xlEdgeRight, kOuter},
            {"C70", xlEdgeBottom, kOuter},
            {"C37", xlEdgeBottom, kOuter},
            {"E38", xlEdgeBottom, kOuter},
            {"C39", xlEdgeBottom, kOuter},
            {"C41", xlEdgeTop, rows},
            {"Q50", xlEdgeBottom, rows},
            {"Y65", xlEdgeBottom, rows},
            {"C66", xlEdgeBottom, kOuter},
            {"D50", xlEdgeRight, kOuter},
            {"Q50", xlEdgeRight, kOuter},
            {"X66", xlEdgeRight, kOuter},
            {"C67", xlEdgeBottom, kInner},
            {"K67", xlEdgeBottom, kInner},
            {"C69", xlEdgeBottom, kOuter},
            {"A53", xlEdgeTop, c.bAcco ? kOuter : kNone},
            {"B60", xlEdgeLeft, c.bAcco ? kOuter : kNone},
            {"A70", xlEdgeBottom, c.bAcco ? kOuter : kNone},
            {"A51", xlEdgeLeft, kNone},
        };
        for (const auto& l : lines)
            EXPECT_EQ(Line(l.cell, l.border), l.line) << l.cell << " " << l.border;
        if (c.bAcco) {
            EXPECT_EQ(D("A53:B70").Font().Color(), 0);
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
