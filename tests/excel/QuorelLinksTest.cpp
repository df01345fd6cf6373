/*
 * Checks the hyperlinks that clsQuorel puts into cells: a single link to a sheet, and the pass
 * that links a document's designation column to the sheets named after those designations. The
 * tests call the method on the fixture's sheet, then read the link back through LinkAt and compare
 * the cell's value and font. DesignationLinksTest adds its sheets in a fixed order, which matters
 * because the last matching sheet wins.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The link anchored on the cell, or an empty one.
Hyperlink LinkAt(Worksheet& ws, const QString& cell)
{
    // The test is containment, not equality, so a link on a merged range is found from any of its
    // cells. The first match in the sheet's list is returned.
    const CellRange at = ws.RangeAt(cell).Area();
    for (const Hyperlink& h : ws.Hyperlinks())
        if (h.anchor.Contains(at))
            return h;
    return {};
}

TEST_F(QuorelTest, ALinkCellTakesItsSizeThenTheFontOfItsLeftNeighbour)
{
    quorel.Blank("Calibri", true, sheet);
    // C1 is the left neighbour of D1 in the second case. Its name, size and italic all differ from
    // those of the blanked sheet, so each copied property shows.
    Range left = R("C1");
    left.Font().SetName("Times New Roman");
    left.Font().SetSize(9);
    left.Font().SetItalic(false);
    struct Case {
        QString cell;
        QString font;
        double size;
        bool italic;
    };
    // Column A has no left neighbour: the size of the link step (for its
    // own font) and the sheet's font name and italic stay.
    const Case cases[] = {{"A1", "Calibri", 12, true}, {"D1", "Times New Roman", 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        quorel.HyperlinkToSheet(R(c.cell), "Arial", {}, "'список'!A1", "список");
        Range cell = R(c.cell);
        EXPECT_EQ(cell.Value(), Value("список"));
        EXPECT_EQ(cell.ColumnWidth(), 8);
        EXPECT_EQ(cell.VerticalAlignment(), xlCenter);
        EXPECT_EQ(cell.Font().Name(), c.font);
        EXPECT_EQ(cell.Font().Size(), c.size);
        EXPECT_EQ(cell.Font().Italic(), c.italic);
        const Hyperlink link = LinkAt(*sheet, c.cell);
        EXPECT_EQ(link.subAddress, "'список'!A1");
        // The target lies in the same book, so it stands in subAddress alone.
        EXPECT_EQ(link.address, "");
        EXPECT_EQ(link.textToDisplay, "список");
    }
    EXPECT_EQ(R("A2").ColumnWidth(), 8) << "the whole column";
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(QuorelTest, ALinkRangeOfTwoCellsIsMergedFirst)
{
    quorel.Blank("Arial", false, sheet);
    quorel.HyperlinkToSheet(R("Q1:Q2"), "Arial", {}, "'дерево'!A1", "дерево");
    // The numbers are top row, left column, bottom row, right column, and Q is column 17. The
    // inner parentheses keep the macro from splitting its arguments at the commas.
    EXPECT_EQ(sheet->Merges(), QList<CellRange>{(CellRange{1, 17, 2, 17})});
    EXPECT_EQ(LinkAt(*sheet, "Q1").anchor, (CellRange{1, 17, 2, 17}));
    EXPECT_EQ(R("Q1").Value(), Value("дерево"));
    EXPECT_EQ(R("Q2").Value(), Value());
}

// A document sheet whose head names the designation column, among sheets
// named after documents.
class DesignationLinksTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        sheet->SetName("Спецификация");
        // Two of the names begin with АБВГ.123456.001, and the one with СБ is added last.
        for (const char* name : {"АБВГ.123456.001", "АБВГ.123456.002", "АБВГ.123456.001 СБ"})
            AddSheet(QString::fromUtf8(name));
        // Makes the document sheet the active one, whatever adding the others did.
        sheet->Activate();
        const QStringList head{"Формат", "Зона", "Поз.", "Обозначение", "Наименование"};
        for (int c = 0; c < head.size(); ++c)
            sheet->Cells(1, c + 1).SetValue(head[c]);
        // D2 has an execution suffix, D4 has spaces around it and D5 has no sheet of its name. D3
        // is left empty on purpose.
        R("D2").SetValue("АБВГ.123456.001-01");
        R("D4").SetValue(" АБВГ.123456.002 ");
        R("D5").SetValue("ЯЯЯЯ.000000.000");
        for (int row = 2; row <= 5; ++row)
            sheet->Cells(row, 5).SetValue("Корпус");
        // The linked designations must end up with this font, so it comes from the name column to
        // their right and not from the left as with HyperlinkToSheet.
        Range names = R("E2:E5");
        names.Font().SetName("Times New Roman");
        names.Font().SetSize(10);
        names.Font().SetItalic(true);
    }
};

TEST_F(DesignationLinksTest, DesignationsLinkToTheLastSheetNamedAfterTheirBase)
{
    quorel.SetHyperlinksOboz(sheet);
    // Only D2 and D4 count: D3 is empty and no sheet matches D5.
    ASSERT_EQ(sheet->Hyperlinks().size(), 2);
    const Hyperlink withExecution = LinkAt(*sheet, "D2");
    // The suffix -01 is dropped for the search, which leaves АБВГ.123456.001, but it stays in the
    // text shown.
    EXPECT_EQ(withExecution.subAddress, "'АБВГ.123456.001 СБ'!A1") << "the later of the two sheets";
    EXPECT_EQ(withExecution.textToDisplay, "АБВГ.123456.001-01");
    const Hyperlink trimmed = LinkAt(*sheet, "D4");
    EXPECT_EQ(trimmed.subAddress, "'АБВГ.123456.002'!A1");
    // The spaces are gone from the cell itself, not just from the search key.
    EXPECT_EQ(R("D4").Value(), Value("АБВГ.123456.002"));
    EXPECT_EQ(R("D3").Value(), Value()) << "an empty designation gets no link";

    Range linked = R("D2");
    EXPECT_EQ(linked.Font().Name(), "Times New Roman");
    EXPECT_EQ(linked.Font().Size(), 10);
    EXPECT_EQ(linked.Font().Italic(), true);
    EXPECT_EQ(linked.Font().Underline(), xlUnderlineStyleNone);
    EXPECT_EQ(linked.Font().ColorIndex(), 11);
    EXPECT_EQ(linked.VerticalAlignment(), xlBottom);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DesignationLinksTest, AHeadWithoutADesignationColumnGetsNoLinks)
{
    // The column is found by its full caption, so an abbreviated one ends the pass without links
    // and without a message.
    R("D1").SetValue("Обозн.");
    quorel.SetHyperlinksOboz(sheet);
    EXPECT_TRUE(sheet->Hyperlinks().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(QuorelTest, ADesignationLinkThatFailsIsReportedAndStays)
{
    // XFD is the last column of a sheet, so there is no cell to its right to take a font from. The
    // link is still there afterwards, so it is made before the step that fails.
    quorel.SetHyperlinkOboz(R("XFD2"), {}, "'Лист1'!A1", "АБВГ.123456.001");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("SetHyperlinkOboz:\r\n\r\n")) << messages.LastPrompt().toStdString();
    EXPECT_EQ(LinkAt(*sheet, "XFD2").subAddress, "'Лист1'!A1");
}

} // namespace
