#include <gtest/gtest.h>

#include "FormulaTestCells.h"
#include "platform/workbook/Formula.h"

using namespace wb;

namespace {

Formula Make(const char* text, int row, int col, RefStyle style = RefStyle::A1)
{
    auto f = Formula::Parse(QString::fromUtf8(text), row, col, style);
    EXPECT_TRUE(f) << text;
    return f ? *f : *Formula::Parse(QStringLiteral("=0"), 1, 1, RefStyle::A1);
}

QString A1(const Formula& f)
{
    return f.text(RefStyle::A1, 1, 1);
}

} // namespace

TEST(FormulaRefs, RegisterReferenceFollowsItsRowWhenRowsAreInsertedAbove)
{
    FormulaTestCells cells;
    cells.setText(kList, 3, 3, QStringLiteral("ИЮЛВ.301234.001"));
    Formula f = Make("=список!R3C3", 1, 5);
    EXPECT_EQ(f.evaluate(cells, kDoc).Text(), QStringLiteral("ИЮЛВ.301234.001"));

    // The register gets a row above row 3: its cells move down, and so does
    // the reference on the document sheet.
    cells.setText(kList, 3, 3, QStringLiteral("ИЮЛВ.000000.000"));
    cells.setText(kList, 4, 3, QStringLiteral("ИЮЛВ.301234.001"));
    EXPECT_TRUE(f.insertLines(kDoc, Axis::Rows, kList, 3, 1));
    EXPECT_EQ(f.text(RefStyle::R1C1, 1, 5), QStringLiteral("=список!R4C3"));
    EXPECT_EQ(f.evaluate(cells, kDoc).Text(), QStringLiteral("ИЮЛВ.301234.001"));

    // Rows inserted below it, on another sheet, or columns after it change nothing.
    EXPECT_FALSE(f.insertLines(kDoc, Axis::Rows, kList, 5, 2));
    EXPECT_FALSE(f.insertLines(kDoc, Axis::Rows, kDoc, 1, 2));
    EXPECT_FALSE(f.insertLines(kDoc, Axis::Columns, kList, 4, 1));
    EXPECT_TRUE(f.insertLines(kDoc, Axis::Columns, QStringLiteral("СПИСОК"), 1, 1)); // names ignore case
    EXPECT_EQ(f.text(RefStyle::R1C1, 1, 5), QStringLiteral("=список!R4C4"));
}

TEST(FormulaRefs, InsertAndDeleteLines)
{
    const struct {
        const char* text;
        Axis axis;
        bool insert;
        int at;
        int count;
        const char* expected;
        LineSpan span = {};
    } cases[] = {
        // References without a sheet name point at the formula's own sheet.
        {"=A5+A2", Axis::Rows, true, 3, 2, "=A7+A2"},
        {"=SUM(A2:A5)", Axis::Rows, true, 3, 1, "=SUM(A2:A6)"}, // inside: the range grows
        {"=SUM(A2:A5)", Axis::Rows, true, 2, 1, "=SUM(A3:A6)"},
        {"=SUM(A2:A5)", Axis::Rows, true, 6, 1, "=SUM(A2:A5)"},
        {"=$A$5+B1", Axis::Rows, true, 1, 1, "=$A$6+B2"}, // absolute or not, the cell is followed
        {"=A1048576", Axis::Rows, true, 1, 1, "=#REF!"},
        {"=SUM(A2:A1048576)", Axis::Rows, true, 1, 1, "=SUM(A3:A1048576)"},
        {"=AD23+B1", Axis::Columns, true, 1, 1, "=AE23+C1"},
        {"=A5+A2", Axis::Rows, false, 3, 2, "=A3+A2"},
        {"=A5+A4", Axis::Rows, false, 4, 1, "=A4+#REF!"},
        {"=SUM(A2:A5)", Axis::Rows, false, 3, 2, "=SUM(A2:A3)"},
        {"=SUM(A2:A5)", Axis::Rows, false, 1, 2, "=SUM(A1:A3)"},
        {"=SUM(A2:A5)", Axis::Rows, false, 4, 5, "=SUM(A2:A3)"},
        {"=SUM(A2:A5)", Axis::Rows, false, 2, 4, "=SUM(#REF!)"},
        {"=SUM(B1:D1)&список!C1", Axis::Columns, false, 3, 1, "=SUM(B1:C1)&список!C1"},
        {"=Лист1!C1", Axis::Columns, false, 1, 2, "=Лист1!A1"},
        // Cells shifted down or up in columns B:C only.
        {"=B5+A5+SUM(B1:C10)+SUM(A1:D10)", Axis::Rows, true, 2, 1, "=B6+A5+SUM(B1:C11)+SUM(A1:D10)", {2, 3}},
        {"=B2+A2+C3", Axis::Rows, false, 2, 1, "=#REF!+A2+C2", {2, 3}},
    };
    for (const auto& c : cases) {
        Formula f = Make(c.text, 1, 1);
        if (c.insert)
            f.insertLines(kDoc, c.axis, kDoc, c.at, c.count, c.span);
        else
            f.deleteLines(kDoc, c.axis, kDoc, c.at, c.count, c.span);
        EXPECT_EQ(A1(f), QString::fromUtf8(c.expected)) << c.text;
    }
    FormulaTestCells cells;
    Formula lost = Make("=A5+A4", 1, 1);
    lost.deleteLines(kDoc, Axis::Rows, kDoc, 4, 1);
    EXPECT_EQ(lost.evaluate(cells, kDoc).Error(), CellError::Ref);
}

// The change sheet's total refers R[-n]c[+5] to the first page's count cell
// AD23; a column inserted at A moves both the formula and AD23 one column on.
TEST(FormulaRefs, ColumnInsertedAtAKeepsRelativeFormulasPointingAtTheirCells)
{
    Formula f = Make("=IF(AND(R[-10]C<>\"\", R[-10]C<>\"—\"),R[-21]c[+5],\"\")", 44, 25, RefStyle::R1C1);
    EXPECT_EQ(f.text(RefStyle::A1, 44, 25), QStringLiteral("=IF(AND(Y34<>\"\", Y34<>\"—\"),AD23,\"\")"));
    EXPECT_TRUE(f.insertLines(kDoc, Axis::Columns, kDoc, 1, 1));
    EXPECT_EQ(f.text(RefStyle::A1, 44, 26), QStringLiteral("=IF(AND(Z34<>\"\", Z34<>\"—\"),AE23,\"\")"));
    EXPECT_EQ(f.text(RefStyle::R1C1, 44, 26),
              QStringLiteral("=IF(AND(R[-10]C<>\"\", R[-10]C<>\"—\"),R[-21]C[5],\"\")"));
}

TEST(FormulaRefs, CopyMovesRelativePartsOnly)
{
    Formula f = Make("=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))", 5, 8, RefStyle::R1C1);
    Formula down = f;
    EXPECT_TRUE(down.copyOffset(3, 0));
    EXPECT_EQ(down.text(RefStyle::R1C1, 8, 8), f.text(RefStyle::R1C1, 5, 8));
    EXPECT_EQ(down.text(RefStyle::A1, 8, 8), QStringLiteral("=IF(C8=\"\",\"\",IF(C8=\"—\",\"—\",\"Все\"))"));

    Formula mixed = Make("=$A$1+A1+$A1+A$1+список!R12C3+SUM(B2:$C$3)", 1, 1);
    mixed.copyOffset(2, 1);
    EXPECT_EQ(A1(mixed), QStringLiteral("=$A$1+B3+$A3+B$1+список!$C$12+SUM(C4:$C$3)"));

    Formula off = Make("=B2+B1", 2, 2);
    off.copyOffset(-1, -1);
    EXPECT_EQ(A1(off), QStringLiteral("=A1+#REF!"));
}

TEST(FormulaRefs, CutCellsAreFollowed)
{
    const CellRange src{1, 1, 2, 2}; // A1:B2
    const struct {
        const char* text;
        const char* host;
        const char* hostAfter;
        const char* dst;
        const char* expected;
    } cases[] = {
        // A1:B2 of Лист1 moved to D5:E6 of the same sheet.
        {"=A1+C1", "Лист1", "Лист1", "Лист1", "=D5+C1"},
        {"=SUM(A1:B2)+SUM(A1:C3)", "Лист1", "Лист1", "Лист1", "=SUM(D5:E6)+SUM(A1:C3)"},
        {"=Лист1!B2", "список", "список", "Лист1", "=Лист1!E6"},
        {"=B2", "список", "список", "Лист1", "=B2"},
        {"=D5+E6", "Лист1", "Лист1", "Лист1", "=#REF!+#REF!"}, // the cells pasted over
        // The same cells moved to A1:B2 of "список".
        {"=A1+C1", "Лист1", "Лист1", "список", "=список!A1+C1"},
        {"=A1", "список", "список", "список", "=#REF!"},
        // The formula itself is among the moved cells.
        {"=A2+C1", "Лист1", "список", "список", "=A2+Лист1!C1"},
    };
    for (const auto& c : cases) {
        Formula f = Make(c.text, 1, 1);
        const QString dst = QString::fromUtf8(c.dst);
        const bool sameSheet = dst == kDoc;
        f.moveCells(QString::fromUtf8(c.host), QString::fromUtf8(c.hostAfter), kDoc, src, dst, sameSheet ? 4 : 0,
                    sameSheet ? 3 : 0);
        EXPECT_EQ(A1(f), QString::fromUtf8(c.expected)) << c.text << " on " << c.host;
    }
}
