/*
 * Checks how formula texts are read and written back, with hardly any computing. Reprint parses a
 * text at a host cell and prints it in a chosen style from the same cell, so one table can hold
 * the expected A1 and R1C1 forms side by side. The other tests cover texts that must be refused
 * with a reason, the limit on nesting, and the list of references a parsed formula gives.
 */
#include <gtest/gtest.h>

#include "FormulaTestCells.h"
#include "platform/workbook/Formula.h"

using namespace wb;

namespace {

// The cell holding the formula, row first and counted from 1: {1, 5} is E1.
struct Host {
    int row;
    int col;
};

// Parsing and printing must use the same host, since relative references are distances from it:
// RC[-5] read at {5, 8} prints as C5 in A1 style. A refused text comes back as "error: " and the
// reason, so the failed comparison shows why.
QString Reprint(const QString& text, RefStyle in, Host host, RefStyle out)
{
    QString error;
    const auto f = Formula::Parse(text, host.row, host.col, in, &error);
    if (!f)
        return QStringLiteral("error: ") + error;
    return f->text(out, host.row, host.col);
}

} // namespace

// Spaces between tokens survive, while signs and letter case inside a reference are normalised:
// R[-43]c[+10] at {50, 15} means row 7, column 25, and prints as Y7 or R[-43]C[10].
TEST(FormulaParser, WritesFormulasBackInBothStyles)
{
    const struct {
        const char* text;
        // The style decides how an ambiguous token is read. RC5 in A1 style is column RC,
        // 18*26+3=471, and row 5, so from {2, 2} it is R[3]C[469]; in R1C1 style it is the host's
        // row and absolute column 5, so $E2.
        RefStyle in;
        Host host;
        const char* a1;
        const char* r1c1;
    } cases[] = {
        // Register references as the program writes them, through Value.
        {"=список!R12C3", RefStyle::A1, {1, 5}, "=список!$C$12", "=список!R12C3"},
        {"=UPPER(список!R12C5)", RefStyle::A1, {13, 4}, "=UPPER(список!$E$12)", "=UPPER(список!R12C5)"},
        {"=список!R12C3 & \"-\"", RefStyle::A1, {3, 20}, "=список!$C$12 & \"-\"", "=список!R12C3 & \"-\""},
        {"=IF(OR(список!R12C21=\"Все\",список!R12C21=\"—\"),,список!R12C19)",
         RefStyle::A1,
         {33, 3},
         "=IF(OR(список!$U$12=\"Все\",список!$U$12=\"—\"),,список!$S$12)",
         "=IF(OR(список!R12C21=\"Все\",список!R12C21=\"—\"),,список!R12C19)"},
        // Sum formulas in A1.
        {"=SUM(V32,2)", RefStyle::A1, {34, 26}, "=SUM(V32,2)", "=SUM(R[-2]C[-4],2)"},
        {"=SUM(,0)", RefStyle::A1, {1, 1}, "=SUM(,0)", "=SUM(,0)"},
        {"=SUM($A$1:B3)", RefStyle::A1, {5, 5}, "=SUM($A$1:B3)", "=SUM(R1C1:R[-2]C[-3])"},
        // Relative R1C1 formulas through FormulaR1C1, blanks kept as typed.
        {"=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))",
         RefStyle::R1C1,
         {5, 8},
         "=IF(C5=\"\",\"\",IF(C5=\"—\",\"—\",\"Все\"))",
         "=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))"},
        {"=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),R[-9]c[+10],\"\")",
         RefStyle::R1C1,
         {41, 15},
         "=IF(AND(H41<>\"\", H41<>\"—\"),Y32,\"\")",
         "=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),R[-9]C[10],\"\")"},
        {"=IF(R[-3]C=\"\",\"\",\"—\")",
         RefStyle::R1C1,
         {6, 25},
         "=IF(Y3=\"\",\"\",\"—\")",
         "=IF(R[-3]C=\"\",\"\",\"—\")"},
        {"=R[-43]c[+10]", RefStyle::R1C1, {50, 15}, "=Y7", "=R[-43]C[10]"},
        {"=CONCATENATE(список!R12C5,\"     \",список!R12C6)",
         RefStyle::R1C1,
         {1, 2},
         "=CONCATENATE(список!$E$12,\"     \",список!$F$12)",
         "=CONCATENATE(список!R12C5,\"     \",список!R12C6)"},
        // Sheet names: quoted when they need it, quotes inside doubled.
        {"='список'!A1", RefStyle::A1, {1, 1}, "=список!A1", "=список!RC"},
        {"='Лист 1'!B2+'It''s'!$C$3",
         RefStyle::A1,
         {1, 1},
         "='Лист 1'!B2+'It''s'!$C$3",
         "='Лист 1'!R[1]C[1]+'It''s'!R3C3"},
        {"='A1'!A1+'R1C1'!A1+'2019'!A1",
         RefStyle::A1,
         {1, 1},
         "='A1'!A1+'R1C1'!A1+'2019'!A1",
         "='A1'!RC+'R1C1'!RC+'2019'!RC"},
        // Only plain identifiers go unquoted: other programs read a dot as no name.
        {"='АБВ.3'!A1+Лист_2!A1+'_1.x'!A1",
         RefStyle::A1,
         {1, 1},
         "='АБВ.3'!A1+Лист_2!A1+'_1.x'!A1",
         "='АБВ.3'!RC+Лист_2!RC+'_1.x'!RC"},
        // Letter case of functions and cells is normalised; strings keep theirs.
        {"=sum(a1,b$2)&\"Ab\"\"c\"",
         RefStyle::A1,
         {3, 3},
         "=SUM(A1,B$2)&\"Ab\"\"c\"",
         "=SUM(R[-2]C[-2],R2C[-1])&\"Ab\"\"c\""},
        // A token valid in both styles is read in the property's own style.
        {"=RC5", RefStyle::A1, {2, 2}, "=RC5", "=R[3]C[469]"},
        {"=RC5", RefStyle::R1C1, {2, 2}, "=$E2", "=RC5"},
        // A relative part pointing off the sheet is lost.
        {"=R[-5]C+1", RefStyle::R1C1, {2, 2}, "=#REF!+1", "=#REF!+1"},
        {"=список!#REF!", RefStyle::A1, {2, 2}, "=список!#REF!", "=список!#REF!"},
        {"=-2^2 + 1.5E3 / TRUE", RefStyle::A1, {1, 1}, "=-2^2 + 1.5E3 / TRUE", "=-2^2 + 1.5E3 / TRUE"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Reprint(text, c.in, c.host, RefStyle::A1), QString::fromUtf8(c.a1)) << c.text;
        EXPECT_EQ(Reprint(text, c.in, c.host, RefStyle::R1C1), QString::fromUtf8(c.r1c1)) << c.text;
    }
}

// Besides broken syntax, a wrong number of arguments to a known function is refused while parsing,
// as in IF(1) or LEN(1,2). An unknown function or name is not: it parses and gives a name error
// when evaluated.
TEST(FormulaParser, RefusesTextsThatAreNoFormula)
{
    const char* cases[] = {
        "SUM(A1)",   "=",        "=SUM(",       "=1+",        "=1 2",          "=A1:",      "=\"abc",
        "='Лист!A1", "=список!", "=список!XYZ", "=IF(1)",     "=MID(\"a\",1)", "=LEN(1,2)", "=(1",
        "=1)",       "=A1%",     "=$A",         "=Лист$1!A1", "=#WHAT!",       "=1.5.5",    "=TRUE(1)",
    };
    for (const char* c : cases) {
        QString error;
        EXPECT_FALSE(Formula::Parse(QString::fromUtf8(c), 1, 1, RefStyle::A1, &error)) << c;
        // A refusal must also fill in the reason, since callers such as Reprint show it.
        EXPECT_FALSE(error.isEmpty()) << c;
    }
}

TEST(FormulaParser, NestingIsBoundedWithAReason)
{
    // Builds the nested text around a single 1: depth 2 with "(" and ")" gives =((1)). An empty
    // close serves prefix operators, which have nothing to shut.
    const auto nested = [](int depth, const QString& open, const QString& close) {
        return u'=' + open.repeated(depth) + u'1' + close.repeated(depth);
    };
    // The limit is inclusive: kMaxFormulaNesting parentheses parse and one more does not. Calls
    // are tried at half the limit, so one SUM( may use up to two levels.
    const struct {
        QString text;
        bool parses;
    } cases[] = {
        {nested(5000, QStringLiteral("("), QStringLiteral(")")), false},
        {nested(5000, QStringLiteral("SUM("), QStringLiteral(")")), false},
        {nested(100000, QStringLiteral("-"), QString()), false},
        {nested(kMaxFormulaNesting, QStringLiteral("("), QStringLiteral(")")), true},
        {nested(kMaxFormulaNesting + 1, QStringLiteral("("), QStringLiteral(")")), false},
        {nested(kMaxFormulaNesting / 2, QStringLiteral("SUM("), QStringLiteral(")")), true},
    };
    for (const auto& c : cases) {
        QString error;
        const auto f = Formula::Parse(c.text, 1, 1, RefStyle::A1, &error);
        // The message takes only the start and the length of the text, which can be 100,000
        // characters long.
        EXPECT_EQ(bool(f), c.parses) << c.text.left(20).toStdString() << " " << c.text.size();
        if (!c.parses) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Формула вложена глубже 255 уровней: =")))
                << error.toStdString();
            // The text with 5000 parentheses on each side has 10,002 characters, so a message that
            // quoted it whole would break this bound.
            EXPECT_LT(error.size(), 300) << "the message quotes the formula cut short";
        }
    }

    // A long sum is no nesting: it reads and computes.
    const auto sum = Formula::Parse(u'=' + QStringLiteral("1+").repeated(100000) + u'1', 1, 1, RefStyle::A1);
    // Fatal on failure because the result is dereferenced next. The text holds 100,000 ones before
    // the plus signs and a last one after them, hence 100001. No cell is read, so a temporary
    // source will do.
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->evaluate(FormulaTestCells(), QStringLiteral("Лист1")), Value(100001));
}

// References come in the order of the text, and a range counts as one entry: список!R3C3, B2:C4
// and D1 make three.
TEST(FormulaParser, ListsItsReferences)
{
    const auto f = Formula::Parse(QStringLiteral("=SUM(список!R3C3,B2:C4)&D1"), 1, 1, RefStyle::A1);
    ASSERT_TRUE(f);
    const auto refs = f->references();
    // Fatal, so that the indexing below cannot run past a shorter list.
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].sheet, QStringLiteral("список"));
    EXPECT_EQ(refs[0].first.row, 3);
    EXPECT_TRUE(refs[1].isRange);
    EXPECT_EQ(refs[1].rect().bottom, 4);
    // D1 names no sheet, so its target is the sheet passed in, the one the formula stands on.
    EXPECT_EQ(refs[2].targetSheet(QStringLiteral("Лист1")), QStringLiteral("Лист1"));
}
