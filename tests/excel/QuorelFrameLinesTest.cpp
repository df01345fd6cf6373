/*
 * Checks the lines of the frame: the translation of a setting's code into a border weight, and the
 * removal of the line between two rows that describe one rolled metal entry. The second test
 * builds small formed sheets with every line drawn, runs FormingRolledMetal and compares the
 * bottom line of each row with the list of joined rows.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

TEST(clsQuorelStatic, BorderWeightByCodeKnowsOnlyTheFourCodes)
{
    // The match is exact. A blank before or after the digit is not trimmed, and an unknown code
    // gives 0, which callers can tell from a real weight.
    const struct {
        const char* code;
        qint32 weight;
    } cases[] = {{"0", 1}, {"1", 2}, {"2", -4138}, {"3", 4}, {"", 0}, {" 1", 0}, {"4", 0}, {"1 ", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(clsQuorel::BorderWeightByCode(c.code), c.weight) << '"' << c.code << '"';
}

// One row of a formed specification: item number in E, name merged P:U,
// note in W.
struct Line {
    int row;
    const char* item;
    const char* name;
    const char* note = "";
};

TEST_F(QuorelTest, RolledMetalEntriesLoseTheLineBetweenTheirTwoRows)
{
    // Two rows are joined when both names contain "ГОСТ", the rows are neighbours and neither has
    // an item number. Three such rows lose two lines, after 10 and after 11. A second hit in the
    // note of the same row does not count as a neighbour, and a sheet headed "Item" is left alone.
    const struct {
        const char* title;
        const char* head;
        QList<Line> lines;
        QList<int> joined; // rows whose line to the next row is gone
    } cases[] = {
        {"pair", "Поз.", {{10, "", "Круг 20 ГОСТ 2590-2006"}, {11, "", "Ст45 ГОСТ 1050-2013"}}, {10}},
        {"item above", "Поз.", {{10, "7", "Круг 20 ГОСТ 2590-2006"}, {11, "", "Ст45 ГОСТ 1050-2013"}}, {}},
        {"item below", "Поз.", {{10, "", "Круг 20 ГОСТ 2590-2006"}, {11, "8", "Ст45 ГОСТ 1050-2013"}}, {}},
        {"three rows", "Поз.", {{10, "", "ГОСТ 1"}, {11, "", "ГОСТ 2"}, {12, "", "ГОСТ 3"}}, {10, 11}},
        {"two in one row", "Поз.", {{10, "", "Болт ГОСТ 7798", "ГОСТ"}, {11, "", "Шайба"}}, {}},
        {"english head", "Item", {{10, "", "ГОСТ 1"}, {11, "", "ГОСТ 2"}}, {}},
        {"rows apart, wrapping", "Поз.", {{10, "", "ГОСТ 1"}, {12, "", "ГОСТ 2"}, {20, "", "ГОСТ 3"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const WorksheetPtr ws = AddSheet(QString::fromLatin1(c.title));
        ws->RangeAt("E2").SetValue(QString::fromUtf8(c.head));
        // The lines are all drawn first, so a missing one can only be the work of the call under
        // test.
        ws->RangeAt("E9:W20").Borders().SetLineStyle(xlContinuous);
        for (int row = 9; row <= 20; ++row)
            ws->RangeAt(QStringLiteral("P%1:U%1").arg(row)).Merge();
        for (const Line& l : c.lines) {
            ws->Cells(l.row, 5).SetValue(QString::fromUtf8(l.item));
            ws->Cells(l.row, 16).SetValue(QString::fromUtf8(l.name));
            ws->Cells(l.row, 23).SetValue(QString::fromUtf8(l.note));
        }

        clsQuorel::FormingRolledMetal(ws);

        for (int row = 9; row < 20; ++row) {
            const bool joined = c.joined.contains(row);
            EXPECT_EQ(ws->RangeAt(QStringLiteral("P%1:U%1").arg(row)).Borders(xlEdgeBottom).LineStyle(),
                      joined ? xlNone : xlContinuous)
                << "row " << row;
            // Columns O and W border the merged name P:U. Their lines must stay even where the
            // name's line is gone.
            EXPECT_EQ(ws->Cells(row, 15).Borders(xlEdgeBottom).LineStyle(), xlContinuous) << "O" << row;
            EXPECT_EQ(ws->Cells(row, 23).Borders(xlEdgeBottom).LineStyle(), xlContinuous) << "W" << row;
        }
    }
}

} // namespace
