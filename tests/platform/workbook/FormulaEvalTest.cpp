/*
 * Evaluates formula texts against cells held in memory and checks the results. Eval parses a text
 * as if it stood in a given host cell and computes it on the sheet kDoc; Show then turns the
 * actual and the expected value into strings, so that kind and content are compared together. The
 * fixture fills the register sheet kList before each test, while cells of kDoc stay empty unless a
 * test sets them. The change-sheet test also stores a computed result back into the cells, because
 * a later formula reads it.
 */
#include <gtest/gtest.h>

#include "FormulaTestCells.h"
#include "platform/workbook/Formula.h"

using namespace wb;

namespace {

// Row and col are the host cell, counted from 1, from which relative references are measured:
// RC[-5] hosted in column 8 reads column 3. A text that does not parse is reported as a failure
// and gives a default Value, so a table loop goes on to its next entry.
Value Eval(const FormulaTestCells& cells, const char* text, int row = 1, int col = 1, RefStyle style = RefStyle::A1)
{
    const auto f = Formula::Parse(QString::fromUtf8(text), row, col, style);
    // ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a function that returns
    // a value. The return keeps the failed parse from being dereferenced below.
    if (!f) {
        ADD_FAILURE() << "not parsed: " << text;
        return {};
    }
    // The formula is computed as one on kDoc, so a reference without a sheet name, such as A9,
    // reads kDoc and not the register.
    return f->evaluate(cells, kDoc);
}

Value T(const char* s)
{
    return Value(QString::fromUtf8(s));
}

Value N(double x)
{
    return Value(x);
}

Value E(CellError e)
{
    return Value(e);
}

// The kind is part of the string, so number 2 ("number 2.000000") never matches text "2". Numbers
// go through std::to_string with its six decimals, so differences beyond the sixth decimal do not
// show in a comparison.
std::string Show(const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return "(empty)";
    case Value::Kind::Number: return "number " + std::to_string(v.Number());
    case Value::Kind::Text: return "text \"" + v.Text().toStdString() + "\"";
    case Value::Kind::Bool: return v.Bool() ? "TRUE" : "FALSE";
    case Value::Kind::Error: return ErrorText(v.Error()).toStdString();
    case Value::Kind::Date: return "date " + std::to_string(v.Number());
    }
    // Reached only by a kind that the switch does not list; a new kind needs its own case, or two
    // different values of it would compare equal here.
    return "?";
}

} // namespace

// The register row 12 that title blocks point into.
class FormulaEval : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so what one test writes into the cells
    // does not reach another. Rows 12 to 14 vary the comma list in column 12, rows 12, 15 and 16
    // vary the pair in columns 21 and 19.
    void SetUp() override
    {
        cells.setText(kList, 12, 3, QStringLiteral("ИЮЛВ.301234.001"));
        cells.setText(kList, 12, 5, QStringLiteral("Корпус"));
        cells.setText(kList, 12, 6, QStringLiteral("ИНД-7"));
        cells.setText(kList, 12, 12, QStringLiteral("О1,А,"));
        // Digits are stored as text on purpose: SUM skips this cell when it is referenced, so
        // SUM(список!R12C19,2) is 2 and not 4.
        cells.setText(kList, 12, 19, QStringLiteral("2"));
        cells.setText(kList, 12, 21, QStringLiteral("Все"));
        cells.setText(kList, 13, 12, QStringLiteral("Э,Т,И"));
        cells.setText(kList, 14, 12, QStringLiteral(",,"));
        cells.setText(kList, 15, 21, QStringLiteral("—"));
        cells.setText(kList, 15, 19, QStringLiteral("3"));
        cells.setText(kList, 16, 21, QStringLiteral("1, 2"));
        cells.setText(kList, 16, 19, QStringLiteral("4"));
        // The error cell shows that an error passes through &, = and SUM over a range instead of
        // being replaced by their own result.
        cells.set(kList, 17, 1, E(CellError::NA));
    }

    FormulaTestCells cells;
};

// The nested FIND calls cut a list at its two commas. In "О1,А," they stand at 3 and 5: LEFT takes
// 3-1=2 characters, MID starts at 4 and takes 5-3-1=1, RIGHT takes 5-5=0. In "Э,Т,И" they stand at
// 2 and 4, so each part is one character long.
TEST_F(FormulaEval, FormulasThatTitleBlocksWrite)
{
    const struct {
        // Read in A1 style, where R12C3 is no A1 address and is still taken as the absolute row
        // 12, column 3.
        const char* text;
        Value expected;
    } cases[] = {
        {"=список!R12C3", T("ИЮЛВ.301234.001")},
        {"=список!R12C30", N(0)}, // an empty register cell shows 0
        {"=UPPER(список!R12C5)", T("КОРПУС")},
        {"=UPPER(\"Ёлка и ель\")", T("ЁЛКА И ЕЛЬ")},
        {"=список!R12C3 & \"-\"", T("ИЮЛВ.301234.001-")},
        {"=CONCATENATE(список!R12C5,\"     \",список!R12C6)", T("Корпус     ИНД-7")},
        {"=CONCATENATE(список!R12C5,\"     \",)", T("Корпус     ")},
        {"=CONCATENATE(список!R12C30,\"     \",список!R12C6)", T("     ИНД-7")},
        // Litera boxes over «О1,А,», «Э,Т,И» and «,,».
        {"=LEFT(список!R12C12,FIND(\",\",список!R12C12)-1)", T("О1")},
        {"=MID(список!R12C12,FIND(\",\",список!R12C12,1)+1,FIND(\",\",список!R12C12,FIND(\",\",список!R12C12)+1)-FIND("
         "\",\",список!R12C12)-1)",
         T("А")},
        {"=RIGHT(список!R12C12,LEN(список!R12C12)-FIND(\",\",список!R12C12,FIND(\",\",список!R12C12)+1))", T("")},
        {"=LEFT(список!R13C12,FIND(\",\",список!R13C12)-1)", T("Э")},
        {"=MID(список!R13C12,FIND(\",\",список!R13C12,1)+1,FIND(\",\",список!R13C12,FIND(\",\",список!R13C12)+1)-FIND("
         "\",\",список!R13C12)-1)",
         T("Т")},
        {"=RIGHT(список!R13C12,LEN(список!R13C12)-FIND(\",\",список!R13C12,FIND(\",\",список!R13C12)+1))", T("И")},
        {"=LEFT(список!R14C12,FIND(\",\",список!R14C12)-1)", T("")},
        {"=LEFT(список!R30C12,FIND(\",\",список!R30C12)-1)", E(CellError::Value)}, // no comma
        // Change cells of following sheets: "Все" or "—" give 0 (an empty
        // value-if-true), anything else the referenced attribute.
        {"=IF(OR(список!R12C21=\"Все\",список!R12C21=\"—\"),,список!R12C19)", N(0)},
        {"=IF(OR(список!R15C21=\"Все\",список!R15C21=\"—\"),,список!R15C19)", N(0)},
        {"=IF(OR(список!R16C21=\"Все\",список!R16C21=\"—\"),,список!R16C19)", T("4")},
        {"=IF(OR(список!R30C21=\"Все\",список!R30C21=\"—\"),,список!R30C19)", N(0)},
        {"=IF(OR(список!R12C21=\"ВСЕ\",FALSE),,1)", N(0)}, // texts compare ignoring case
        {"=IF(список!R12C19=\"\",\"\",\"—\")", T("—")},
        {"=IF(список!R30C19=\"\",\"\",\"—\")", T("")},
        // Sheet numbers.
        {"=SUM(,0)", N(0)},
        {"=SUM(список!R12C40,2)", N(2)},
        {"=SUM(список!R12C19,2)", N(2)}, // text in a referenced cell is ignored
        {"=SUM(\"3\",2,TRUE)", N(6)},    // values written in the formula count
        {"=SUM(\"x\",2)", E(CellError::Value)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Show(Eval(cells, c.text)), Show(c.expected)) << c.text;
}

// Registration row of the change sheet, host cells in row 5; C5 is what the
// change-number reference gives there.
TEST_F(FormulaEval, ChangeSheetRowFollowsTheChangeNumber)
{
    // O5 is hosted in row 5, column 15, so its R[27]c[+10] lands on row 32, column 25, which is
    // this cell.
    cells.setNumber(kDoc, 32, 25, 7); // page 1's sheet count, Y32
    const struct {
        Value c5;
        Value m5;
        const char* h5;
        const char* j5;
        Value o5;
    } cases[] = {
        {Value(), Value(), "", "", T("")}, {T(""), T(""), "", "", T("")},   {T("—"), T(""), "—", "Все", T("—")},
        {N(0), T(""), "Все", "", N(7)}, // a reference to an empty register cell
        {T("1"), T(""), "Все", "", N(7)},  {T(""), T("Все"), "", "", N(7)}, {T("—"), T("—"), "—", "Все", T("—")},
    };
    // Each pass overwrites C5, M5 and H5, the cells the formulas read, so nothing carries over
    // from the case before.
    for (const auto& c : cases) {
        cells.set(kDoc, 5, 3, c.c5);
        cells.set(kDoc, 5, 13, c.m5);
        const Value h5 = Eval(cells, "=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))", 5, 8, RefStyle::R1C1);
        const Value j5 = Eval(cells, "=IF(RC[-7]=\"—\",\"Все\",\"\")", 5, 10, RefStyle::R1C1);
        EXPECT_EQ(Show(h5), Show(T(c.h5))) << Show(c.c5);
        EXPECT_EQ(Show(j5), Show(T(c.j5))) << Show(c.c5);
        // H5 must be stored before O5 is computed: O5 reads it as RC[-7], column 15-7=8, next to
        // M5 as RC[-2]. With C5 "—" and M5 "", H5 becomes "—", both outer ANDs fail, the innermost
        // fails too as H5 is not empty, and O5 is "—".
        cells.set(kDoc, 5, 8, h5);
        const Value o5 =
            Eval(cells,
                 "=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),R[27]c[+10],IF(AND(RC[-2]<>\"\", RC[-2]<>\"—\"),R[27]c[+10],"
                 "IF(AND(RC[-7]=\"\", RC[-2]=\"\"),\"\",\"—\")))",
                 5, 15, RefStyle::R1C1);
        EXPECT_EQ(Show(o5), Show(c.o5)) << Show(c.c5) << " / " << Show(c.m5);
    }
}

// A9 is never set and serves as the empty cell. It equals "", 0 and FALSE alike, yet OR(A9) finds
// no value to judge and gives an error, while the blank argument in AND(TRUE,) counts as FALSE.
TEST_F(FormulaEval, SpreadsheetRulesForEmptyCellsTextsAndErrors)
{
    // Unary minus binds tighter than the power, so -2^2 is (-2)^2=4. The decimal sign in texts is
    // a comma both ways: "1,5"*2 is 3 and 0.5&"" is "0,5". An error in the branch that IF does not
    // choose has no effect.
    const struct {
        const char* text;
        Value expected;
    } cases[] = {
        {"=A9", N(0)},
        {"=A9=\"\"", Value(true)},
        {"=A9=0", Value(true)},
        {"=A9=FALSE", Value(true)},
        {"=A9&\"x\"", T("x")},
        {"=A9+1", N(1)},
        {"=1=\"1\"", Value(false)},
        {"=\"a\"<>\"A\"", Value(false)},
        {"=2<\"1\"", Value(true)}, // numbers sort before texts
        {"=1+\"2\"", N(3)},
        {"=\"1,5\"*2", N(3)},
        {"=\"a\"+1", E(CellError::Value)},
        {"=0.5&\"\"", T("0,5")},
        {"=TRUE&1", T("TRUE1")},
        {"=2+3*4-6/3", N(12)},
        {"=-2^2", N(4)},
        {"=1/0", E(CellError::Div0)},
        {"=1/A9", E(CellError::Div0)},
        {"=список!R17C1&\"x\"", E(CellError::NA)},
        {"=IF(список!R17C1=\"\",1,2)", E(CellError::NA)},
        {"=SUM(список!R16C1:R17C1)", E(CellError::NA)},
        {"=IF(1=1,1/0,2)", E(CellError::Div0)},
        {"=IF(1=2,1/0,2)", N(2)},
        {"=IF(1=2,1)", Value(false)},
        {"=IF(\"x\",1,2)", E(CellError::Value)},
        {"=Нет!A1", E(CellError::Ref)},
        {"=R[-5]C", E(CellError::Ref)},
        {"=Название+1", E(CellError::Name)},
        {"=NOSUCH(1)", E(CellError::Name)},
        {"=A1:B2", E(CellError::Value)},
        {"=OR(A9)", E(CellError::Value)},
        {"=OR(A9,1)", Value(true)},
        {"=AND(TRUE,)", Value(false)},
        {"=AND(\"TRUE\",1)", Value(true)},
        {"=AND(\"да\",1)", E(CellError::Value)},
        {"=LEFT(\"абв\")", T("а")},
        {"=LEFT(\"абв\",5)", T("абв")},
        {"=LEFT(\"абв\",-1)", E(CellError::Value)},
        {"=RIGHT(\"абв\",2)", T("бв")},
        {"=MID(\"абв\",3,5)", T("в")},
        {"=MID(\"абв\",5,1)", T("")},
        {"=MID(\"абв\",0,1)", E(CellError::Value)},
        {"=LEN(A9)", N(0)},
        {"=LEN(12.5)", N(4)},
        {"=FIND(\"б\",\"абвб\",3)", N(4)},
        {"=FIND(\"Б\",\"абв\")", E(CellError::Value)}, // FIND keeps letter case
        {"=FIND(\"\",\"абв\")", N(1)},
        {"=FIND(\"а\",\"абв\",5)", E(CellError::Value)},
        {"=TRUE()", Value(true)},
        {"=IF(FALSE(),1,2)", N(2)},
        {"=AND(TRUE(),false())", Value(false)},
    };
    // The host is C3, which makes R[-5]C point at row -2, off the sheet, hence its #REF! result.
    for (const auto& c : cases)
        EXPECT_EQ(Show(Eval(cells, c.text, 3, 3)), Show(c.expected)) << c.text;
}
