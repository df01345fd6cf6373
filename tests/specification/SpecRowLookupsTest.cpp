/*
 * Covers the way back from a laid-out specification table to its records, and from a record to its
 * row. FisrtRowRecFromSp climbs from a row to the first one of its record, joins the continuation
 * lines and tells the execution; FindFullOboz completes a bare suffix; FindFlexGridRow takes a
 * RowRecord and returns its row, or 0 when nothing matches. Both table forms are needed because an
 * execution is a column in B but a heading above the rows in A.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "SpecTableHelpers.h"
#include "app/Globals.h"
#include "specification/SpecRowLookups.h"

using Spec::RowRecord;

// Hand-written tables A (8 columns) and B (16 columns and more); the marks
// of the default settings but «Заим.» for borrowed parts.
class SpecRowLookups : public ::testing::Test {
protected:
    void TearDown() override { ResetGlobals(); }

    // Rows share one base designation and differ in number. Execution results are one-based
    // positions in this table, so "00" in row 0 is execution 1.
    static Table2D Executions(std::initializer_list<const char*> numbers)
    {
        Table2D vars(VarFieldCount, 0);
        for (const char* n : numbers) {
            vars.AppendRow();
            vars(VarBase, vars.RowCount() - 1) = QStringLiteral("АБВГ.301318.001");
            vars(VarIsp, vars.RowCount() - 1) = QString::fromUtf8(n);
        }
        return vars;
    }

    // A table note equal to one of these texts reads as no note; the tables below use «Заим.» for
    // that.
    const Spec::NoteMarks marks{QStringLiteral("0"), QStringLiteral("Заим."), QStringLiteral("*"),
                                QStringLiteral("**")};
};

TEST_F(SpecRowLookups, AContinuationRowGivesItsFirstRowWithNameAndNoteJoined)
{
    // Six rows make row 5 the last one, so reading has to stop at the edge of the table. Row 2 is
    // a section heading without an item number and must not be taken into the record.
    SpecTable a(SpecCol::ColumnsA, 6);
    Fill(a, {{2, 4, "Детали"},
             {3, 0, "A4"},
             {3, 2, " 5 "},
             {3, 3, " АБВГ.713161.004 "},
             {3, 4, "Втулка"},
             {3, 6, "Покр."},
             {4, 4, "стальная"},
             {4, 6, "см. ТТ"},
             {5, 4, "левая"}});
    RowRecord rec;
    // Starts at a value no execution here has, which shows whether the call left it alone.
    qsizetype nIsp = 7;
    // The record's last row is the table's last row: it is read too.
    EXPECT_EQ(Spec::FisrtRowRecFromSp(a, 5, marks, Executions({"00"}), rec, nIsp), 3);
    EXPECT_EQ(rec.sPozi, "5");
    EXPECT_EQ(rec.sOboz, "АБВГ.713161.004");
    EXPECT_EQ(rec.sNaim, "Втулка стальная левая");
    EXPECT_EQ(rec.sPrim, "Покр. см. ТТ");
    // No variable data above: the execution stays as it was.
    EXPECT_EQ(nIsp, 7);

    // A note that is only a mark is no note; an empty row ends the record.
    a.Set(3, 6, QStringLiteral("Заим."));
    a.Set(4, 6, QString());
    // Row 4 is now empty, so "левая" in row 5 no longer belongs to the record and the name is just
    // "Втулка".
    a.Set(4, 4, QString());
    EXPECT_EQ(Spec::FisrtRowRecFromSp(a, 3, marks, Executions({"00"}), rec, nIsp), 3);
    EXPECT_EQ(rec.sNaim, "Втулка");
    EXPECT_EQ(rec.sPrim, "");
}

TEST_F(SpecRowLookups, TheExecutionOfARecordIsItsFirstQuantityInBAndItsHeadingInA)
{
    struct Case {
        const char* name;
        qsizetype column;
        qsizetype nIsp;
    };
    // Column 15 is the note; columns from 16 on are executions 10 and up.
    for (const Case& c : {Case{"third", 7, 3}, Case{"first", 5, 1}, Case{"eleventh", 16, 11}}) {
        SCOPED_TRACE(c.name);
        SpecTable b(26, 10);
        Fill(b, {{6, 2, "3"}, {6, 3, "АБВГ.713161.004"}, {6, 4, "Втулка"}, {6, 15, "Покр."}});
        b.Set(6, c.column, QStringLiteral("2"));
        RowRecord rec;
        qsizetype nIsp = 0;
        EXPECT_EQ(Spec::FisrtRowRecFromSp(b, 6, marks, Executions({"00", "01", "02"}), rec, nIsp), 6);
        // Up to column 14 the execution is the column less 4, so column 7 gives 3; past the note
        // column it is the column less 5, so 16 gives 11. The number comes from the column, as
        // only three executions are passed in.
        EXPECT_EQ(nIsp, c.nIsp);
        EXPECT_EQ(rec.sPrim, "Покр.");
    }

    struct Heading {
        const char* text;
        qsizetype nIsp;
    };
    for (const Heading& h : {Heading{"АБВГ.301318.001-02", 3}, Heading{"АБВГ.301318.001", 1},
                             Heading{"АБВГ.301318.001—01", 2}, Heading{"АБВГ.301318.001-05", 0}}) {
        SCOPED_TRACE(h.text);
        SpecTable a(SpecCol::ColumnsA, 14);
        // Row 8 opens the variable data, row 10 will hold the execution heading and row 12 the
        // record, so the search has to climb past empty rows.
        Fill(a, {{8, 3, "Переменные данные"}, {8, 4, "для исполнений"}, {12, 2, "7"}, {12, 4, "Шайба"}});
        a.Set(10, SpecCol::Naim, QString::fromUtf8(h.text));
        RowRecord rec;
        qsizetype nIsp = 0;
        EXPECT_EQ(Spec::FisrtRowRecFromSp(a, 12, marks, Executions({"00", "01", "02"}), rec, nIsp), 12);
        // The suffix is looked up among the execution numbers: "-02" is the third row, hence 3. A
        // heading without a suffix stands for "00", a long dash works like a hyphen, and "-05" is
        // not listed, hence 0.
        EXPECT_EQ(nIsp, h.nIsp);
    }
}

TEST_F(SpecRowLookups, ABareSuffixTakesTheNearestDesignationAbove)
{
    struct Case {
        const char* above;
        const char* result;
    };
    for (const Case& c :
         {Case{"АБВГ.301234.001", "АБВГ.301234.001-01"}, Case{"АБВГ.301234.001-02", "АБВГ.301234.001-01"},
          Case{" АБВГ.301234.001—03 ", "АБВГ.301234.001-01"}, Case{"-03", "-01"}}) {
        SCOPED_TRACE(c.above);
        SpecTable b(16, 10);
        // Row 7 holds the suffix to complete. The suffixes in rows 6 and 2 are no base themselves,
        // so the search goes on up to row 1.
        Fill(b, {{2, 3, "-02"}, {6, 3, "—02"}, {7, 3, "-01"}});
        b.Set(1, SpecCol::Oboz, QString::fromUtf8(c.above));
        // The suffix of the designation found is replaced, not extended: "…001-02" above gives
        // "…001-01". When row 1 has a bare suffix as well, there is no base and "-01" comes back
        // unchanged.
        EXPECT_EQ(Spec::FindFullOboz(b, 7, QStringLiteral("-01")), QString::fromUtf8(c.result));
    }
}

TEST_F(SpecRowLookups, ARecordIsFoundByDesignationNameAndNote)
{
    SpecTable b(16, 16);
    // Row 8 has only the suffix "-01", so its full designation depends on row 6. Rows 11 to 14
    // have no designation and notes that are a quantity, a unit or a mark.
    Fill(b, {{6, 2, "1"},          {6, 3, "АБВГ.301234.001"},
             {6, 4, "Рама"},       {6, 15, "Прим."},
             {8, 2, "2"},          {8, 3, "-01"},
             {8, 4, "Рама"},       {9, 4, "сварная"},
             {11, 2, "3"},         {11, 4, "Болт М8"},
             {11, 15, "2 шт."},    {12, 2, "4"},
             {12, 4, "Лента"},     {12, 15, "кг"},
             {13, 2, "5"},         {13, 4, "Провод"},
             {13, 15, "м2"},       {14, 2, "6"},
             {14, 4, "Клей БФ-2"}, {14, 15, "Заим."}});
    // A row of 0 means not found.
    struct Case {
        const char* oboz;
        const char* naim;
        const char* prim;
        qsizetype row;
    };
    for (const Case& c : {
             Case{"АБВГ.301234.001", "Рама", "Прим.", 6},
             Case{"АБВГ.301234.001", "Рама", "Прим", 0},
             Case{"АБВГ.301234.001-01", "Рама сварная", "", 8},
             Case{"АБВГ.301234.001-01", "Рама сварная из уголка", "", 8},
             Case{"-01", "Рама сварная", "", 0},
             Case{"", "Болт М8", "Прим.", 11},
             Case{"", "Болт", "", 11},
             Case{"", "Лента", "3 м", 12},
             Case{"", "Провод", "", 13},
             Case{"", "Клей БФ-2", "", 14},
             Case{"", "клей БФ-2", "", 0},
         }) {
        SCOPED_TRACE(std::string(c.oboz) + " " + c.naim + " " + c.prim);
        // The item number is 1 in these searches although the rows have other items, so it takes
        // no part in the match. Names match when one begins with the other, as "Болт" does with
        // "Болт М8", but letter case counts. A real note such as "Прим." must be equal, while a
        // quantity, unit or mark in the table is not compared.
        const RowRecord sought{QStringLiteral("1"), QString::fromUtf8(c.oboz), QString::fromUtf8(c.naim),
                               QString::fromUtf8(c.prim)};
        EXPECT_EQ(Spec::FindFlexGridRow(b, sought, QString(), marks), c.row);
    }
}

TEST_F(SpecRowLookups, TheVariableDataAreSearchedFromTheExecutionsHeading)
{
    SpecTable a(SpecCol::ColumnsA, 20);
    // The same axle, item 8, stands in rows 9 and 14 under two execution headings, so the record
    // alone cannot tell them apart.
    Fill(a, {{2, 2, "1"},
             {2, 3, "АБВГ.713161.004"},
             {2, 4, "Втулка"},
             {5, 3, "Переменные данные"},
             {5, 4, "для исполнений"},
             {7, 4, "АБВГ.301318.001-01"},
             {9, 2, "8"},
             {9, 3, "АБВГ.711.002"},
             {9, 4, "Ось"},
             {12, 4, "АБВГ.301318.001-02"},
             {14, 2, "8"},
             {14, 3, "АБВГ.711.002"},
             {14, 4, "Ось"}});
    const RowRecord axle{QStringLiteral("8"), QStringLiteral("АБВГ.711.002"), QStringLiteral("Ось"), QString()};
    // The heading text selects the block, here the second one. Without a heading the first match
    // wins, and a heading that is not in the table gives 0 rather than a match from another
    // execution.
    EXPECT_EQ(Spec::FindFlexGridRow(a, axle, QStringLiteral("АБВГ.301318.001-02"), marks), 14);
    EXPECT_EQ(Spec::FindFlexGridRow(a, axle, QStringLiteral("АБВГ.301318.001-01"), marks), 9);
    EXPECT_EQ(Spec::FindFlexGridRow(a, axle, QString(), marks), 9);
    EXPECT_EQ(Spec::FindFlexGridRow(a, axle, QStringLiteral("АБВГ.301318.001-03"), marks), 0);
    // The common part is searched before the variable data.
    const RowRecord bush{QStringLiteral("1"), QStringLiteral("АБВГ.713161.004"), QStringLiteral("Втулка"), QString()};
    EXPECT_EQ(Spec::FindFlexGridRow(a, bush, QStringLiteral("АБВГ.301318.001-02"), marks), 2);
}
