/*
 * Checks the sheets that Blank, ColumnsWidthAndHead_SPA and ColumnsWidthAndHead_SPB lay out:
 * captions, widths, row heights, fonts, alignment, merges and links. Blank names the sheet and has
 * to come first, because the two layout methods take no sheet and work on the current one. The
 * tests cover a new sheet, one laid out again, different numbers of executions, and a failure half
 * way.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// Reads the cells first to last, both included. An empty cell yields an empty text, so gaps in a
// head show up in the comparison.
QStringList RowTexts(Worksheet& ws, int row, int first, int last)
{
    QStringList texts;
    for (int c = first; c <= last; ++c)
        texts.append(ws.Cells(row, c).Value().ToString());
    return texts;
}

// Looks the cell up inside each link's anchor, and the first hit wins. A cell without a link gives
// an empty text.
QString LinkOf(Worksheet& ws, int row, int column)
{
    for (const Hyperlink& h : ws.Hyperlinks())
        if (h.anchor.Contains(row, column))
            return h.subAddress;
    return {};
}

QList<double> Widths(Worksheet& ws, int first, int last)
{
    QList<double> widths;
    for (int c = first; c <= last; ++c)
        widths.append(ws.ColumnWidth(c));
    return widths;
}

TEST_F(QuorelTest, SpecificationHeadReadsInTheHeadingLanguage)
{
    struct Case {
        QString language;
        QString font;
        QStringList captions;
        double a1Size;
    };
    const QStringList russian{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
    const QStringList english{"Size", "Zone", "Item", "Designation", "Name", "Quant", "Remark"};
    // The size of A1 depends on language and font together: the short English word gets 14 or 11
    // points, the Russian one 11 or 9.
    const Case cases[] = {
        {"1", "Calibri", english, 14},
        {"1", "Arial", english, 11},
        {"0", "Calibri", russian, 11},
        {"0", "Arial", russian, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.language + ' ' + c.font).toStdString());
        // Set before the layout, which picks the captions by it.
        cfgLanguageSpec = c.language;
        quorel.Blank(c.font, false, sheet);
        quorel.ColumnsWidthAndHead_SPA(c.font, true);
        // The captions of the two link columns, H and I, stay Russian in both languages.
        EXPECT_EQ(RowTexts(*sheet, 1, 1, 9), (c.captions + QStringList{"список", "дерево"}));
        EXPECT_EQ(R("A1").Font().Size(), c.a1Size);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(QuorelTest, ANewSpecificationSheetGetsItsColumnsAndRotatedHeads)
{
    quorel.Blank("Calibri", false, sheet);
    quorel.ColumnsWidthAndHead_SPA("Calibri", true);
    EXPECT_EQ(Widths(*sheet, 1, 9), (QList<double>{3, 3, 4, 30, 34, 5, 13.5, 8, 8}));
    EXPECT_EQ(LinkOf(*sheet, 1, 8), "'список'!A1");
    EXPECT_EQ(LinkOf(*sheet, 1, 9), "'дерево'!A1");
    // The heads of the four narrow columns are turned upright; those of the wider ones stay level.
    for (const char* a : {"A1", "B1", "C1", "F1"})
        EXPECT_EQ(R(a).Orientation(), 90) << a;
    for (const char* a : {"D1", "E1", "G1"})
        EXPECT_EQ(R(a).Orientation(), 0) << a;
    EXPECT_EQ(R("A1:G1").HorizontalAlignment(), xlCenter);
    EXPECT_EQ(R("A1:G1").VerticalAlignment(), xlCenter);
    EXPECT_EQ(R("D2:E30").HorizontalAlignment(), xlLeft);
    EXPECT_EQ(R("G1").WrapText(), true);
    EXPECT_EQ(R("C5").ShrinkToFit(), true);
    EXPECT_EQ(R("E5").ShrinkToFit(), false);
    // body and head sizes by column
    EXPECT_EQ(R("A5").Font().Size(), 12);
    EXPECT_EQ(R("B5").Font().Size(), 14);
    EXPECT_EQ(R("B1").Font().Size(), 14);
    EXPECT_EQ(R("C5").Font().Size(), 12);
    EXPECT_EQ(R("C1").Font().Size(), 14);
    EXPECT_EQ(R("D1").RowHeight(), Geometry::RowHeightOnScreen(43));
    EXPECT_EQ(app->ActiveSheet(), sheet);
}

TEST_F(QuorelTest, LayingOutAnExistingSpecificationAgainKeepsAlignmentAndRotation)
{
    cfgLanguageSpec = "0";
    quorel.Blank("Arial", false, sheet);
    quorel.ColumnsWidthAndHead_SPA("Arial", true);
    // What a user changed since stays, but the captions follow the language.
    R("D:D").SetHorizontalAlignment(xlRight);
    // An angle that the layout itself does not use, so a reset to 90 would show.
    R("A1").SetOrientation(45);
    cfgLanguageSpec = "1";
    // The second argument is false for a sheet that already exists: captions and font sizes are
    // written again, but alignment and rotation are not.
    quorel.ColumnsWidthAndHead_SPA("Arial", false);
    EXPECT_EQ(R("A1").Value(), Value("Size"));
    EXPECT_EQ(R("D5").HorizontalAlignment(), xlRight);
    EXPECT_EQ(R("E5").HorizontalAlignment(), xlLeft);
    EXPECT_EQ(R("A1").Orientation(), 45);
    EXPECT_EQ(R("F1").Orientation(), 90);
    // Arial is 9 points for the Russian caption and 11 for the English one, so the size has
    // followed the new language.
    EXPECT_EQ(R("A1").Font().Size(), 11);
}

TEST_F(QuorelTest, GroupSpecificationColumnsGrowPastTenExecutions)
{
    struct Case {
        int executions;
        QList<double> widthsQtoS;
        QString linkQ1;
    };
    const double standard = sheet->StandardWidth();
    // Ten executions fill F to O and the note is in P, which leaves Q and R for the links, 8 wide.
    // With twelve, the last two executions take Q and R at 4.5 and there are no links. Column S
    // keeps the standard width in both cases.
    const Case cases[] = {
        {10, {8, 8, standard}, "'список'!A1"},
        {12, {4.5, 4.5, standard}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executions);
        quorel.Blank("Calibri", false, sheet);
        quorel.ColumnsWidthAndHead_SPB("Calibri", true, c.executions);
        EXPECT_EQ(Widths(*sheet, 17, 19), c.widthsQtoS);
        EXPECT_EQ(LinkOf(*sheet, 1, 17), c.linkQ1);
        // Both passes use the same sheet, so the 0 for twelve executions also demands that the two
        // links of the first pass are gone.
        EXPECT_EQ(sheet->Hyperlinks().size(), c.linkQ1.isEmpty() ? 0 : 2);
    }
    // From here on the sheet is as the last pass, with twelve executions, left it: Q and R are
    // formatted as execution columns and S is untouched.
    EXPECT_EQ(R("Q2").NumberFormat(), "@");
    EXPECT_EQ(R("R5").VerticalAlignment(), xlCenter);
    EXPECT_EQ(R("S2").NumberFormat(), "General");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(QuorelTest, ANewGroupSpecificationShowsItsHeadAndTheStarterLine)
{
    // The sheet's name matters: it reappears in D10 with the drawing's suffix added.
    const auto spec = AddSheet("АБВГ.301318.001");
    quorel.Blank("Calibri", true, spec);
    quorel.ColumnsWidthAndHead_SPB("Calibri", true, 10);
    Worksheet& ws = *spec;
    auto S = [&](const char* a) { return ws.RangeAt(QString::fromLatin1(a)); };

    // The blanks from G1 to O1 are the rest of the two merged ranges F1:I1 and J1:O1. J1 stays
    // empty on a new sheet.
    EXPECT_EQ(RowTexts(ws, 1, 1, 18),
              (QStringList{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол. на исполн.", "", "", "", "",
                           "", "", "", "", "", "Примечание", "список", "дерево"}));
    EXPECT_EQ(S("E8").Value(), Value("Документация"));
    EXPECT_EQ(S("E8").Font().Underline(), xlUnderlineStyleSingle);
    EXPECT_EQ(S("E8").HorizontalAlignment(), xlCenter);
    EXPECT_EQ(RowTexts(ws, 10, 1, 5), (QStringList{"A3", "", "", "АБВГ.301318.001 СБ", "Сборочный чертеж"}));
    EXPECT_EQ(S("J1").Value(), Value());

    const QList<CellRange> merges = ws.Merges();
    for (const char* a : {"A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:I1", "J1:O1", "P1:P2"}) {
        CellRange r;
        ASSERT_TRUE(ParseAddress(QString::fromLatin1(a), &r));
        EXPECT_TRUE(merges.contains(r)) << a;
    }
    EXPECT_EQ(Widths(ws, 1, 16),
              (QList<double>{3, 3, 4, 30, 32, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 15}));
    // Row 6 is much higher than its neighbours, and the failure test further down relies on that.
    EXPECT_EQ((QList<double>{*S("A1").RowHeight(), *S("A2").RowHeight(), *S("A3").RowHeight(), *S("A5").RowHeight(),
                             *S("A6").RowHeight(), *S("A7").RowHeight()}),
              (QList<double>{Geometry::RowHeightOnScreen(20), Geometry::RowHeightOnScreen(23), 15, 15, 57,
                             Geometry::RowHeightOnScreen(26)}));
    EXPECT_EQ(S("G4").Font().Name(), "Arial Narrow");
    EXPECT_EQ(S("G4").Orientation(), 90);
    EXPECT_EQ(S("G6").Orientation(), 90);
    EXPECT_EQ(S("A1").Orientation(), 90);
    EXPECT_EQ(S("C1").Orientation(), 90);
    EXPECT_EQ(S("D1").Orientation(), 0);
    EXPECT_EQ(S("F1").HorizontalAlignment(), xlRight);
    EXPECT_EQ(S("J1").HorizontalAlignment(), xlLeft);
    EXPECT_EQ(S("H2").NumberFormat(), "@");
    EXPECT_EQ(S("E20").HorizontalAlignment(), xlLeft);
    EXPECT_EQ(S("P20").HorizontalAlignment(), xlLeft);
    EXPECT_EQ(S("D20").ShrinkToFit(), true);
}

TEST_F(QuorelTest, AnExistingGroupSpecificationGetsItsNameAboveTheExecutions)
{
    const auto spec = AddSheet("АБВГ.301318.001");
    quorel.Blank("Calibri", false, spec);
    // Both flags are false here and true in the test before. J1 now gets the sheet's name followed
    // by a hyphen, and the starter line and its heading are not written.
    quorel.ColumnsWidthAndHead_SPB("Calibri", false, 3);
    EXPECT_EQ(spec->RangeAt("J1").Value(), Value("АБВГ.301318.001-"));
    EXPECT_EQ(RowTexts(*spec, 10, 1, 5), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(spec->RangeAt("E8").Value(), Value());
}

TEST_F(QuorelTest, TheGroupSpecificationFormatHeadSitsByTheFont)
{
    // The font name is compared with its case: "arial" is treated like any font other than "Arial"
    // and gets the bottom alignment.
    const QList<std::pair<QString, int>> cases{{"Arial", xlCenter}, {"Calibri", xlBottom}, {"arial", xlBottom}};
    for (const auto& [font, vertical] : cases) {
        quorel.Blank(font, false, sheet);
        // English is chosen on purpose: unlike the plain specification, the group head does not
        // follow this setting.
        cfgLanguageSpec = "1";
        quorel.ColumnsWidthAndHead_SPB(font, true, 1);
        EXPECT_EQ(R("A1:A2").VerticalAlignment(), vertical) << font.toStdString();
        EXPECT_EQ(R("A1").Value(), Value("Формат")) << "the group head stays Russian";
    }
}

TEST_F(QuorelTest, ALayoutFailureIsReportedAndWhatWasDoneStays)
{
    quorel.Blank("Calibri", false, sheet);
    // Armed once, yet both layouts below fail at their links, each with a message of its own.
    FailureInjector::Arm("Hyperlinks.Add");
    quorel.ColumnsWidthAndHead_SPA("Calibri", true);
    quorel.ColumnsWidthAndHead_SPB("Calibri", true, 2);
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0].prompt, "ColumnsWidthAndHead_SPA: Injected failure: Hyperlinks.Add");
    EXPECT_EQ(messages.messages[1].prompt, "ColumnsWidthAndHead_SPB: Injected failure: Hyperlinks.Add");
    for (const auto& m : messages.messages) {
        SCOPED_TRACE(m.prompt.toStdString());
        EXPECT_EQ(m.caption, " Quorel");
        EXPECT_EQ(m.style, vbExclamation + vbOKOnly);
    }
    // The captions were written before the links failed and are not taken back.
    EXPECT_EQ(R("P1").Value(), Value("Примечание"));
    // A complete layout makes row 6 57 points high, as in the test of a new group specification.
    // The height from Blank shows that this step was not reached.
    EXPECT_EQ(R("A6").RowHeight(), Geometry::RowHeightOnScreen(26)) << "the row formats come after the links";

    // A new object on which Blank was not called, so it has no sheet to work on. Only the prefix
    // of the message is compared.
    clsQuorel fresh;
    fresh.ColumnsWidthAndHead_SPA("Calibri", true);
    EXPECT_TRUE(messages.LastPrompt().startsWith("ColumnsWidthAndHead_SPA: ")) << "no current sheet";
}

} // namespace
