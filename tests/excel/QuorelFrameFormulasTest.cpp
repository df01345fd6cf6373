/*
 * Checks how text and page numbers get into the cells of a frame. The pure text helpers build a
 * formula or a number format from strings, and the sheet tests then put such formulas on a
 * document sheet that refers to a register sheet named "список". What counts is both the formula
 * and the value shown, because a reference to an empty cell evaluates to zero and would otherwise
 * print as one.
 */
#include "QuorelFixture.h"

#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

TEST(clsQuorelStatic, SumFormulaAddsTheNumberToTheReference)
{
    // The arguments go into the text as they are: a negative number keeps its sign, and an empty
    // reference still yields a formula text, "=SUM(,0)".
    const struct {
        const char* ref;
        qint64 n;
        const char* formula;
    } cases[] = {{"V32", 2, "=SUM(V32,2)"}, {"", 0, "=SUM(,0)"}, {"AB23", -1, "=SUM(AB23,-1)"}};
    for (const auto& c : cases)
        EXPECT_EQ(clsQuorel::SumFormula(c.ref, c.n), c.formula);
}

TEST_F(QuorelTest, FormulaCellsShowAnEmptyRegisterCellEmptyWhateverTheirFormat)
{
    // The sections of a number format are positive, negative, zero and text, so an empty third
    // section hides zeros. A date format gets an empty negative section too. Text format and a
    // format that already has sections come back unchanged.
    const struct {
        const char* format;
        const char* emptyZero;
    } cases[] = {
        {"General", "General;-General;;@"},
        {"", "General;-General;;@"},
        {"0", "0;-0;;@"},
        {"dd.mm.yy", "dd.mm.yy;;;@"},
        {"@", "@"},
        {"0;-0;;@", "0;-0;;@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clsQuorel::ZeroSectionEmpty(c.format), c.emptyZero) << c.format;

    sheet->SetName("список");
    R("C2").SetValue("АБВГ.301318.001");
    const WorksheetPtr doc = AddSheet("лист");
    // R2C3 is the filled C2, while R2C4 and R2C5 are empty cells whose references evaluate to 0.
    doc->RangeAt("A1").SetFormulaR1C1("=список!R2C3");
    doc->RangeAt("A2").SetFormulaR1C1("=список!R2C4");
    doc->RangeAt("A3").SetFormulaR1C1("=список!R2C5");
    doc->RangeAt("A3").SetNumberFormat("dd.mm.yy");
    // A typed zero must go on printing "0", since the change is meant for formula cells. A5 covers
    // the negative section with -7.
    doc->RangeAt("A4").SetValue(0);
    R("C3").SetValue(-7);
    doc->RangeAt("A5").SetFormulaR1C1("=список!R3C3");

    clsQuorel::FormulaZerosPrintEmpty(*doc);

    const std::pair<const char*, const char*> shown[] = {
        {"A1", "АБВГ.301318.001"}, {"A2", ""}, {"A3", ""}, {"A4", "0"}, {"A5", "-7"}};
    for (const auto& [cell, text] : shown)
        EXPECT_EQ(doc->RangeAt(cell).Text(), text) << cell;
    EXPECT_EQ(doc->RangeAt("A3").NumberFormat(), "dd.mm.yy;;;@");
}

TEST_F(QuorelTest, ConcatenateFormulaShowsBothValuesFiveBlanksApart)
{
    sheet->SetName("список");
    R("E3").SetValue("АБВГ.301318.001");
    R("F3").SetValue("ПР1");
    // The first argument comes with its equals sign and the second without. Leading signs are
    // stripped, even two of them, so that a single one starts the finished formula.
    const QString formula = clsQuorel::ConcatenateFormula("=список!R3C5", "список!R3C6");
    EXPECT_EQ(formula, "=CONCATENATE(список!R3C5,\"     \",список!R3C6)");
    EXPECT_EQ(clsQuorel::ConcatenateFormula("==список!R3C5", "\"\""), "=CONCATENATE(список!R3C5,\"     \",\"\")");

    const WorksheetPtr doc = AddSheet("АБВГ.301318.001");
    doc->RangeAt("A1").SetFormulaR1C1(formula);
    EXPECT_EQ(doc->RangeAt("A1").Value(), Value("АБВГ.301318.001     ПР1"));
}

TEST_F(QuorelTest, PageNumberCellCountsOnFromTheFirstSheetOrTakesTheText)
{
    sheet->SetName("список");
    R("I3").SetValue(7);
    const WorksheetPtr doc = AddSheet("АБВГ.301318.001");
    // Neither black nor white, so a number cell that PageNumberCell left alone can be told from
    // one it coloured.
    constexpr int kRed = 0xFF0000;
    // Without a text the count is V32 plus nPage - 1: with V32 = 1 and nPage = 4 the formula adds
    // 3 and shows 4. The number cell then turns black, or white for a single page. A given text
    // replaces the sum and leaves the number's colour as it was. "=1" with the flag false stays a
    // text and is not evaluated.
    const struct {
        const char* font;
        FrameText text;
        qint32 nPage;
        bool bNumberCell;
        QString formula; // A1 form; empty: none
        Value shown;
        int numberColour;
        double size;
    } cases[] = {
        {"Arial", {}, 4, true, "=SUM(V32,3)", 4, 0, 11},
        {"Calibri", {}, 1, true, "=SUM(V32,0)", 1, 0xFFFFFF, 12},
        {"GOST type A", {}, 2, true, "=SUM(V32,1)", 2, 0, 14},
        {"Times New Roman", {}, 1, false, "=SUM(V32,0)", 1, kRed, 12},
        {"Arial", {"=список!R3C9", true}, 1, true, "=список!$I$3", 7, kRed, 11},
        {"Arial", {"=1", false}, 1, true, "", "=1", kRed, 11},
        {"Arial", {"1", false}, 1, true, "", 1, kRed, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.font, c.text.sText).arg(c.nPage).toStdString());
        doc->RangeAt("V32").SetValue(1);
        doc->RangeAt("V32:X32").Font().SetColor(kRed);
        Range count = doc->RangeAt("Y32:Z32");
        // A format other than General, so the check below shows that the method resets it.
        count.SetNumberFormat("0.00");
        clsQuorel::PageNumberCell(count, c.font, c.text, "V32", c.nPage,
                                  c.bNumberCell ? doc->RangeAt("V32:X32") : Range());
        Range first = count.Cells(1, 1);
        EXPECT_EQ(count.MergeCells(), true);
        EXPECT_EQ(first.HasFormula(), !c.formula.isEmpty());
        if (!c.formula.isEmpty()) {
            EXPECT_EQ(first.Formula(), c.formula);
        }
        EXPECT_EQ(first.Value(), c.shown);
        EXPECT_EQ(doc->RangeAt("V32:X32").Font().Color(), c.numberColour);
        EXPECT_EQ(count.Font().Size(), c.size);
        EXPECT_EQ(count.NumberFormat(), "General");
        EXPECT_EQ(count.VerticalAlignment(), xlCenter);
        // The cases share these cells, so the merge and the contents must go before the next one.
        count.UnMerge();
        count.Clear();
    }
}

} // namespace
