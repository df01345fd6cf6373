#include "A4PageFixture.h"

using namespace wb;

namespace {

// The title page on the block after page 1 (sheet rows 36 to 71: block row
// r is sheet row 35 + r), with a marker in the row below the block that
// shows how many rows the page pushed down.
class TitlePageTest : public A4PageTest {
protected:
    // The register cell of the document's row under the caption.
    Range Spis(const QString& caption) const { return sheet->Cells(2, SpisColumnOf(sheet, caption)); }

    // The approval members ("Post0") and the year refer to their register cells too.
    void ReferTitleToRegister()
    {
        ReferToRegister();
        for (const auto& [stem, caption] : kApprovalColumns)
            for (int n = 0; n <= 5; ++n) {
                const int column = SpisColumnOf(sheet, caption + QString::number(n));
                AttDocMembers::Let(oAD, QStringLiteral("%1%2Ref").arg(stem).arg(n),
                                   QStringLiteral("=список!R2C%1").arg(column));
            }
        oAD.set_TitYearRef(QStringLiteral("=список!R2C%1").arg(SpisColumnOf(sheet, "ТитГод")));
    }
    // Heading, position, name and date of block n in the register.
    void ApprovalInRegister(int n, const QString& stamp, const QString& post, const QString& name,
                            const QString& date) const
    {
        const QString texts[] = {stamp, post, name, date};
        for (int k = 0; k < 4; ++k)
            Spis(kApprovalColumns[k].second + QString::number(n)).SetValue(texts[k]);
    }
    void FormTitlePage()
    {
        EditingSheetInA4Grid(22);
        quorel.PageA4First(oAD, true, kFont, "", false);
        doc->Cells(72, 5).SetValue("ниже");
        quorel.TitlePageAdd(doc->RangeAt("36:71"), oAD, 36, kExt, true, true, kFont);
    }
    // The sheet row the marker was pushed to.
    int MarkerRow() const
    {
        for (int row = 72; row <= 90; ++row)
            if (doc->Cells(row, 5).Value() == Value("ниже"))
                return row;
        return 0;
    }

    // The five cells of an approval block whose heading stands at the sheet
    // row: heading, position, signature, name, date.
    struct BlockCells {
        QString cells[5];
    };
    static BlockCells Block(bool bRight, int row)
    {
        auto at = [&](const char* pattern, int r) { return QString::fromLatin1(pattern).arg(r); };
        if (bRight)
            return {{at("Q%1:Z%1", row), at("Q%1:Z%1", row + 1), at("Q%1:R%1", row + 2), at("S%1:Z%1", row + 2),
                     at("Q%1:Z%1", row + 3)}};
        return {{at("D%1:O%1", row), at("D%1:O%1", row + 1), at("D%1:H%1", row + 2), at("I%1:P%1", row + 2),
                 at("D%1:P%1", row + 3)}};
    }
    // Where block n stands: right or left column and the heading's sheet row.
    static constexpr struct {
        int n;
        bool bRight;
        int row;
    } kBlocks[] = {{0, true, 42}, {1, false, 42}, {2, true, 54}, {4, false, 54}, {3, true, 60}, {5, false, 60}};

    static const std::pair<const char*, QString> kApprovalColumns[4];
};

const std::pair<const char*, QString> TitlePageTest::kApprovalColumns[4] = {
    {"Stamp", "ТитГриф"}, {"Post", "ТитДолжн"}, {"Postf", "ТитДолжнФам"}, {"Postd", "ТитДолжнДата"}};

TEST_F(TitlePageTest, AllSixApprovalBlocksStandInTheirCellsAndTheRegisterShowsInCapitals)
{
    ReferTitleToRegister();
    Spis("ОбозначениеЛУ").SetValue(Value()); // an empty register cell shows 0: no approval sheet
    Spis("ТитГод").SetValue("2024");
    for (const auto& b : kBlocks)
        ApprovalInRegister(b.n, QStringLiteral("Гриф %1").arg(b.n), QStringLiteral("Должность %1").arg(b.n),
                           QStringLiteral("Фамилия %1").arg(b.n), QStringLiteral("Дата %1").arg(b.n));
    oAD.set_TitDepa("Министерство");
    oAD.set_TitCode("ОКП 12 3456");
    oAD.set_TitMark("Для служебного пользования");
    oAD.set_aTdoc("Руководство по эксплуатации");

    FormTitlePage();

    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(MarkerRow(), 77);
    for (const auto& b : kBlocks) {
        SCOPED_TRACE(b.n);
        const BlockCells cells = Block(b.bRight, b.row);
        const QString shown[] = {QStringLiteral("ГРИФ %1").arg(b.n), QStringLiteral("Должность %1").arg(b.n), "",
                                 QStringLiteral("Фамилия %1").arg(b.n), QStringLiteral("Дата %1").arg(b.n)};
        for (int k = 0; k < 5; ++k) {
            const Range r = D(cells.cells[k]);
            EXPECT_EQ(r.MergeArea().Address(false), cells.cells[k]);
            EXPECT_EQ(r.Value().ToString(), shown[k]) << cells.cells[k].toStdString();
            EXPECT_EQ(r.HorizontalAlignment(), xlLeft);
        }
        const int stamp = SpisColumnOf(sheet, QStringLiteral("ТитГриф%1").arg(b.n));
        EXPECT_EQ(D(cells.cells[0]).FormulaR1C1(), QStringLiteral("=UPPER(список!R2C%1)").arg(stamp));
    }
    const CellCheck cells[] = {
        {"D37", "D37:Y38", "", "Министерство"},
        {"D39", "D39:P40", "=список!R2C33", 0},
        {"D41", "D41:P41", "", "ОКП 12 3456"},
        {"Q41", "Q41:Y41", "", "Для служебного пользования"},
        {"D48", "D48:Y49", "=UPPER(список!R2C4)", "КРЫШКА КОРПУСА ПОДШИПНИКА"},
        {"D50", "D50:Y50", "", "Руководство по эксплуатации"},
        {"D51", "D51:Y51", "=UPPER(список!R2C3)", "АБВГ.301318.001"},
        {"A66", "A66:A70", "", "Инв. № подл."},
        {"B66", "B66:B70", "=список!R2C28", 1234},
        {"M71", "M71:R71", "", "Копировал"},
        {"S71", "S71:Z71", "", "Формат А4"},
        {"M67", "", "", Value()},
    };
    ExpectCells(cells);
    EXPECT_EQ(D("D66").MergeArea().Address(false), "D66:Y66");
    EXPECT_EQ(D("D66").FormulaR1C1(), QStringLiteral("=список!R2C%1").arg(SpisColumnOf(sheet, "ТитГод")));
    EXPECT_EQ(D("D66").Value(), Value(2024));
    EXPECT_EQ(D("D48").VerticalAlignment(), xlBottom);
    EXPECT_EQ(D("D48").WrapText(), true);
    for (int row = 37; row <= 66; ++row)
        EXPECT_EQ(doc->RowHeight(row), Geometry::RowHeightOnScreen(row == 37 ? 43 : 26)) << row;

    const struct {
        const char* cell;
        int border;
        std::pair<int, int> line;
    } lines[] = {
        {"C37", xlEdgeTop, kOuter},    {"C37", xlEdgeLeft, kOuter},  {"Z50", xlEdgeRight, kOuter},
        {"C70", xlEdgeBottom, kOuter}, {"C45", xlEdgeBottom, kNone}, {"C45", xlEdgeRight, kNone},
        {"Y50", xlEdgeRight, kNone},   {"A53", xlEdgeTop, kOuter},   {"B60", xlEdgeLeft, kOuter},
        {"A70", xlEdgeBottom, kOuter}, {"A51", xlEdgeLeft, kNone},
    };
    for (const auto& l : lines)
        EXPECT_EQ(Line(l.cell, l.border), l.line) << l.cell << " " << l.border;
}

// Plain values, one block with all its texts empty, an empty heading and
// a block on empty register cells; the margin fields unruled.
TEST_F(TitlePageTest, EmptyApprovalCellsAndPlainTexts)
{
    oAD.set_aNaim("Крышка \"малая\"");
    oAD.set_aOboz("абвг.1");
    oAD.set_Post0("Главный инженер");
    oAD.set_Postf0("Орлов");
    for (const char* stem : {"Stamp", "Post", "Postf", "Postd"})
        AttDocMembers::Let(oAD, QStringLiteral("%1%2Ref").arg(stem).arg(2),
                           QStringLiteral("=список!R2C%1").arg(SpisColumnOf(sheet, "ТитЛистДа")));
    EditingSheetInA4Grid(22);
    quorel.PageA4First(oAD, false, kFont, "", false);
    D("C42:Z63").Borders().SetLineStyle(xlContinuous);
    D("Q42:Z42").SetHorizontalAlignment(xlRight);
    quorel.TitlePageAdd(doc->RangeAt("36:71"), oAD, 36, kExt, false, true, kFont);

    EXPECT_TRUE(messages.messages.isEmpty());
    // An empty heading is left alone; the rest of its block is made.
    EXPECT_EQ(D("Q42").MergeArea().Address(false), "Q42");
    EXPECT_EQ(D("Q42").HorizontalAlignment(), xlRight);
    EXPECT_EQ(D("Q43").MergeArea().Address(false), "Q43:Z43");
    EXPECT_EQ(D("S44").Value(), Value("Орлов"));
    // A block showing nothing loses its signature and date lines; a block
    // on empty register cells shows 0 and keeps them, as does block 0.
    const struct {
        const char* cell;
        int border;
        int style;
    } lines[] = {
        {"D44", xlEdgeBottom, xlNone},       {"H44", xlEdgeRight, xlNone},        {"D45", xlEdgeTop, xlNone},
        {"P45", xlEdgeBottom, xlNone},       {"Q56", xlEdgeBottom, xlContinuous}, {"Q57", xlEdgeBottom, xlContinuous},
        {"Q44", xlEdgeBottom, xlContinuous}, {"I44", xlEdgeTop, xlContinuous},
    };
    for (const auto& l : lines)
        EXPECT_EQ(D(l.cell).Borders(l.border).LineStyle(), l.style) << l.cell << " " << l.border;
    EXPECT_EQ(D("Q55").Value(), Value(0));

    const CellCheck cells[] = {
        {"D48", "D48:Y49", "=UPPER(\"Крышка \"\"малая\"\"\")", "КРЫШКА \"МАЛАЯ\""},
        {"D51", "D51:Y51", "=UPPER(\"абвг.1\")", "АБВГ.1"},
        {"A66", "A66:A70", "", "Инв. № подл."},
    };
    ExpectCells(cells);
    for (const char* cell : {"A53", "A70"})
        EXPECT_EQ(D(cell).Borders(xlEdgeLeft).LineStyle(), xlNone) << cell;
}

// An approval-sheet designation that shows leaves every block out, line
// feeds or not.
TEST_F(TitlePageTest, AnApprovalSheetDesignationLeavesTheBlocksOut)
{
    const struct {
        bool bRef;
        const char* lu;
    } cases[] = {{true, "АБВГ.301318.001-ЛУ"}, {false, "АБВ-ЛУ"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lu);
        oAD = clsAttDoc();
        if (c.bRef)
            ReferTitleToRegister();
        else
            oAD.set_ObozLU(c.lu);
        Spis("ОбозначениеЛУ").SetValue(c.lu);
        for (const auto& b : kBlocks)
            ApprovalInRegister(b.n, "Утверждаю", "Главный\nинженер", "Орлов", "2024");
        oAD.set_Post0("Главный\nинженер");
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        FormTitlePage();

        EXPECT_EQ(D("D39").Value(), Value(c.lu));
        EXPECT_EQ(MarkerRow(), 77);
        for (int row : {42, 43, 44, 45, 54, 55, 56, 57, 60, 61, 62, 63})
            for (int column = 4; column <= 26; ++column) {
                EXPECT_EQ(doc->Cells(row, column).Value(), Value()) << row << ":" << column;
                EXPECT_EQ(doc->Cells(row, column).MergeCells(), false) << row << ":" << column;
            }
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A line feed in the tested row of a pair of blocks inserts a row below it
// and makes both cells of that row two rows high.
TEST_F(TitlePageTest, ALineFeedMakesTheCellsOfItsRowTwoRowsHigh)
{
    const struct {
        const char* member;
        const char* text;
        const char* right; // the cells of the tested row after the page is made
        const char* left;
        double rightSize;
        double leftSize;
        const char* moved; // the name cell of the upper block of the pair
        int marker;
    } cases[] = {
        {"Post0", "Главный\nконструктор", "Q43:Z44", "D43:O44", 12, 12, "S45:Z45", 78},
        {"Post1", "Главный\nконструктор\nпроекта", "Q43:Z44", "D43:O44", 12, 13, "S45:Z45", 78},
        {"Post4", "Главный\nтехнолог", "Q55:Z56", "D55:O56", 12, 12, "S57:Z57", 78},
        {"Stamp5", "Согласовано\nс заказчиком", "Q60:Z61", "D60:O61", 12, 12, "S63:Z63", 78},
        {"Post3", "Главный\nтехнолог", "Q61:Z61", "D61:O61", 12, 12, "S62:Z62", 77},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        oAD = clsAttDoc();
        for (const auto& b : kBlocks) {
            AttDocMembers::Let(oAD, QStringLiteral("Stamp%1").arg(b.n), "Утверждаю");
            AttDocMembers::Let(oAD, QStringLiteral("Post%1").arg(b.n), "Инженер");
            AttDocMembers::Let(oAD, QStringLiteral("Postf%1").arg(b.n), "Орлов");
        }
        AttDocMembers::Let(oAD, c.member, c.text);
        doc = AddSheet(QStringLiteral("Лист%1").arg(++n));
        FormTitlePage();

        EXPECT_EQ(D(c.right).MergeArea().Address(false), c.right);
        EXPECT_EQ(D(c.left).MergeArea().Address(false), c.left);
        EXPECT_EQ(D(c.right).Font().Size(), c.rightSize);
        EXPECT_EQ(D(c.left).Font().Size(), c.leftSize);
        EXPECT_EQ(D(c.moved).MergeArea().Address(false), c.moved);
        EXPECT_EQ(D(c.moved).Value(), Value("Орлов"));
        EXPECT_EQ(MarkerRow(), c.marker);
        // The year and the frame keep their rows.
        EXPECT_EQ(D("D66").MergeArea().Address(false), "D66:Y66");
        EXPECT_EQ(D("M71").Value(), Value("Копировал"));
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
