/*
 * Checks how a text reaches a frame cell. A FrameText pairs the text with a flag saying whether it
 * is a reference; Of fills both from the record, ToCell writes a formula or a constant
 * accordingly, and Operand gives the text as a part of a larger formula.
 */
#include "QuorelFixture.h"

#include "attributes/clsAttDoc.h"
#include "excel/FrameText.h"

using namespace wb;

namespace {

// A register with one document row and a document sheet to write frames on.
class FrameTextTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        sheet->SetName("список");
        // E3 is the cell that R3C5 names, so references below resolve to this name.
        R("E3").SetValue("Иванов");
        doc = AddSheet("АБВГ.301318.001");
    }
    WorksheetPtr doc;
};

TEST_F(FrameTextTest, OnlyAHeldReferenceBecomesAFormula)
{
    // The flag decides, not the "=": a flagged reference may lack it, and an unflagged "=1+1"
    // stays text. A plain "1" is stored as a number.
    const struct {
        FrameText text;
        QString formula; // empty: no formula
        Value shown;
    } cases[] = {
        {{"=список!R3C5", true}, "=список!R3C5", "Иванов"},
        {{"список!R3C5", true}, "=список!R3C5", "Иванов"},
        {{"=список!R3C5", false}, "", "=список!R3C5"},
        {{"=1+1", false}, "", "=1+1"},
        {{"1", false}, "", 1},
        {{"Петров", false}, "", "Петров"},
        {{"", false}, "", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.sText.toStdString());
        Range cell = doc->RangeAt("F31:H31");
        cell.Merge();
        c.text.ToCell(cell);
        EXPECT_EQ(cell.Cells(1, 1).HasFormula(), !c.formula.isEmpty());
        if (!c.formula.isEmpty()) {
            EXPECT_EQ(cell.FormulaR1C1(), c.formula);
        }
        EXPECT_EQ(cell.Value(), c.shown);
        // Cleared so that no formula or value is carried into the next case.
        cell.Clear();
    }
}

TEST_F(FrameTextTest, TheRecordSaysWhetherItsTextIsAReference)
{
    clsAttDoc oAD;
    // A typed text may begin with "=" without being a reference; with no reference set, asking for
    // "aDesiRef" gives this text unflagged.
    oAD.set_aDesi("=Иванов");
    FrameText t = FrameText::Of(oAD, "aDesiRef");
    EXPECT_EQ(t.sText, "=Иванов");
    EXPECT_FALSE(t.bRef);

    oAD.set_aDesiRef("=список!R3C5");
    oAD.set_aNaimRef("=список!R3C4");
    // Member names are found whatever their case.
    for (const char* member : {"aDesiRef", "adesiref", "aNaimRef"}) {
        t = FrameText::Of(oAD, member);
        EXPECT_TRUE(t.bRef) << member;
        EXPECT_TRUE(t.sText.startsWith("=список!R3C")) << member;
    }
    t = FrameText::Of(oAD, "aNope");
    EXPECT_TRUE(t.sText.isEmpty());
    EXPECT_FALSE(t.bRef);
}

TEST_F(FrameTextTest, AnOperandIsTheBareReferenceOrAQuotedLiteralWithLineFeeds)
{
    // Quotes inside a literal are doubled. CR LF, a lone CR and a lone LF each become one line
    // feed.
    const struct {
        FrameText text;
        QString operand;
        QString shown; // of =UPPER(operand)
    } cases[] = {
        {{"=список!R3C5", true}, "список!R3C5", "ИВАНОВ"},
        {{"Завод \"Луч\"", false}, "\"Завод \"\"Луч\"\"\"", "ЗАВОД \"ЛУЧ\""},
        {{"=1+1", false}, "\"=1+1\"", "=1+1"},
        {{"", false}, "\"\"", ""},
        // Line breaks as the formula keeps them in a file: line feeds.
        {{"\r\nКронштейн поворотный", false}, "\"\nКронштейн поворотный\"", "\nКРОНШТЕЙН ПОВОРОТНЫЙ"},
        {{"Кронштейн\rповоротный\nлевый", false}, "\"Кронштейн\nповоротный\nлевый\"", "КРОНШТЕЙН\nПОВОРОТНЫЙ\nЛЕВЫЙ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.sText.toStdString());
        EXPECT_EQ(c.text.Operand(), c.operand);
        Range cell = doc->RangeAt("A1");
        // Evaluating the operand inside UPPER proves that it is valid formula text, not merely the
        // expected string.
        cell.SetFormulaR1C1("=UPPER(" + c.text.Operand() + ")");
        EXPECT_EQ(cell.Text(), c.shown);
    }
}

} // namespace
