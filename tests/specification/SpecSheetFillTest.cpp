/*
 * Fills a worksheet from tables A and B through Spec::FillSheetSpec, then reads values, fonts,
 * alignment and merged areas back from its cells. The fill takes no sheet argument: it writes to
 * the global oExcelSheet, which the fixture points at its own sheet. Settings such as the font
 * name and the mark symbols are globals too and must be set before the fill. Tables count rows and
 * columns from 0 and the sheet counts from 1, so table row 6, where the content begins, is sheet
 * row 7.
 */
#include <gtest/gtest.h>

#include "RunningAppFixture.h"
#include "app/Globals.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/XlsxFileFormat.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecSheetFill.h"
#include "specification/SpecTableA.h"

using namespace wb;

namespace {

// Table B with its six head rows; records from row 6: {item, designation, name, note, format}.
struct FillRec {
    FillRec(QString p, QString o, QString n, QString pr = {}, QString f = {})
        : pozi(std::move(p)), oboz(std::move(o)), naim(std::move(n)), prim(std::move(pr)), frmt(std::move(f))
    {
    }
    QString pozi, oboz, naim, prim, frmt;
};

// Writes one record per row from row 6 on. After the record with index nGapAfter it leaves nGap
// empty rows: with 0 and 21 the second record lands in row 6 + 22 = 28. The default of -1 matches
// no index, so the records then follow each other without a gap.
SpecTable FilledTableB(const QList<FillRec>& recs, qsizetype nGapAfter = -1, qsizetype nGap = 0)
{
    SpecTable t(16, 6);
    t.Set(0, 0, QStringLiteral("Формат"));
    qsizetype r = 6;
    for (qsizetype i = 0; i < recs.size(); ++i) {
        const FillRec& x = recs[i];
        t.Set(r, SpecCol::Format, x.frmt);
        t.Set(r, SpecCol::Pozi, x.pozi);
        t.Set(r, SpecCol::Oboz, x.oboz);
        t.Set(r, SpecCol::Naim, x.naim);
        t.Set(r, SpecCol::PrimB, x.prim);
        r += i == nGapAfter ? nGap + 1 : 1;
    }
    t.Set(r + 30, 0, QString()); // the over-allocated tail
    return t;
}

} // namespace

class SpecSheetFillTest : public RunningAppTest<XlsxFileFormat> {
protected:
    void SetUp() override
    {
        ResetGlobals();
        RunningAppTest::SetUp();
        // Set after the base SetUp, so that the global refers to the sheet of the current test.
        oExcelSheet = sheet;
    }
    void TearDown() override
    {
        RunningAppTest::TearDown();
        ResetGlobals();
    }
    // A failing ASSERT_TRUE leaves this helper but not the calling test, which still goes on to
    // its cell checks; the error text is printed with the failure.
    void Fill(const SpecTable& t)
    {
        QString sError;
        ASSERT_TRUE(Spec::FillSheetSpec(t, sError)) << sError.toStdString();
    }
    Range Cell(int row, int column) const { return sheet->Cells(row, column); }
};

TEST_F(SpecSheetFillTest, HeadingsAreCentredAndUnderlinedWhereverTheyStand)
{
    Fill(FilledTableB({{{}, {}, QStringLiteral("Детали")},
                       {QStringLiteral("1"), QStringLiteral("А.001"), QStringLiteral("Ось")},
                       {{}, {}, QStringLiteral("Детали")},
                       {{}, {}, QStringLiteral("Детали болта")}}));
    EXPECT_EQ(Cell(1, 5).Value(), Value()); // the table's own head is written as it is
    // Sheet rows 7 and 9 hold the two lone "Детали" headings. Row 10 holds "Детали болта", which
    // merely begins with the same word and must not be underlined.
    for (int row : {7, 9}) {
        EXPECT_EQ(Cell(row, 5).HorizontalAlignment(), xlCenter) << row;
        EXPECT_EQ(Cell(row, 5).Font().Underline(), xlUnderlineStyleSingle) << row;
    }
    EXPECT_NE(Cell(10, 5).Font().Underline(), xlUnderlineStyleSingle);
    EXPECT_NE(Cell(8, 5).HorizontalAlignment(), xlCenter);
}

// Two executions of one litera and one code: each block's rows of table A
// are centred and underlined, not only the first execution's.
TEST_F(SpecSheetFillTest, EveryExecutionsBlockRowsAreCentredAndUnderlined)
{
    arrVar = Table2D(VarFieldCount, 2);
    for (qsizetype e = 0; e < 2; ++e) {
        arrVar(VarBase, e) = QStringLiteral("АБВГ.301000.001");
        arrVar(VarIsp, e) = e == 0 ? QStringLiteral("00") : QStringLiteral("01");
        arrVar(VarLite, e) = QStringLiteral("О1,,");
        arrVar(VarCode, e) = QStringLiteral("П1*");
    }
    bVarData = true;
    SpecTable t(SpecCol::PrimA + 1, 6);
    t.Set(6, SpecCol::Oboz, QStringLiteral("Переменные данные"));
    t.Set(6, SpecCol::Naim, QStringLiteral("для исполнений"));
    // The empty entry stands for the execution's designation, which differs between the two blocks
    // and is put in by the loop below.
    const QStringList block = {{}, QStringLiteral("Лит. \"О1\""), QStringLiteral("П1*")};
    qsizetype r = 8;
    for (const QString& sOboz : {QStringLiteral("АБВГ.301000.001"), QStringLiteral("АБВГ.301000.001-01")}) {
        for (const QString& s : block) {
            t.Set(r, SpecCol::Naim, s.isEmpty() ? sOboz : s);
            r += 2;
        }
        // Begins like the code "П1*" but is a record of the block, so it must stay without an
        // underline.
        t.Set(r, SpecCol::Naim, QStringLiteral("П1 Деталь"));
        r += 2;
    }
    Fill(t);
    bVarData = false;
    // The first block's table rows 8, 10 and 12 are sheet rows 9, 11 and 13, and its record is in
    // row 15. The second block repeats this eight rows lower, in rows 17, 19, 21 and 23.
    for (int row : {9, 11, 13, 17, 19, 21}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(row, 5).HorizontalAlignment(), xlCenter);
        EXPECT_EQ(Cell(row, 5).Font().Underline(), xlUnderlineStyleSingle);
    }
    for (int row : {15, 23})
        EXPECT_NE(Cell(row, 5).Font().Underline(), xlUnderlineStyleSingle) << row;
}

TEST_F(SpecSheetFillTest, NotesGetTheirMarkOrSuperscriptAndZeroQuantitiesStayNumbers)
{
    cfgMarkSymbols = true;
    cfgMarkSymbolsType = QStringLiteral("0");
    // The third note equals this mark exactly. It is therefore aligned to the right as a mark, and
    // its 2 is not raised as it would be in an ordinary note ending in "м2".
    cfgSymbolOriginal = QStringLiteral("*м2");
    SpecTable t = FilledTableB({{{}, {}, QStringLiteral("Лист"), QStringLiteral("0,5 м2")},
                                {{}, {}, QStringLiteral("Лист"), QStringLiteral("м3 на м2")},
                                {{}, {}, QStringLiteral("Лист"), QStringLiteral("*м2")},
                                {{}, {}, QStringLiteral("Лист"), QStringLiteral("2 шт.")}});
    t.Set(6, 5, QStringLiteral("0"));
    Fill(t);
    // Characters count from 1: in "0,5 м2" the letter м is the fifth and the 2 the sixth. In "м3
    // на м2" the 2 at position 8 is raised, while the 3 at position 2 is not.
    EXPECT_EQ(Cell(7, 16).CharactersFont(6, 1).Superscript(), true);
    EXPECT_EQ(Cell(7, 16).CharactersFont(5, 1).Superscript(), false);
    EXPECT_EQ(Cell(8, 16).CharactersFont(8, 1).Superscript(), true);
    EXPECT_EQ(Cell(8, 16).CharactersFont(2, 1).Superscript(), false);
    EXPECT_EQ(Cell(9, 16).HorizontalAlignment(), xlRight);
    EXPECT_EQ(Cell(9, 16).CharactersFont(3, 1).Superscript(), false);
    EXPECT_EQ(Cell(10, 16).HorizontalAlignment(), xlLeft);
    EXPECT_EQ(Cell(1, 16).HorizontalAlignment(), xlCenter);
    EXPECT_EQ(Cell(7, 6).Value(), Value(0));
    EXPECT_EQ(Cell(7, 6).NumberFormat(), QStringLiteral("0"));
}

// Notes are written as the texts they are, in tables A and B: the own-design
// mark "0" and a number do not become numbers, a leading "=" no formula.
TEST_F(SpecSheetFillTest, NotesStayTheTextsTheTableHolds)
{
    const QStringList notes = {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("=A1"), QStringLiteral("-5"),
                               QStringLiteral("*)A4, A3")};
    for (const bool bTableA : {false, true}) {
        SCOPED_TRACE(bTableA ? "A" : "B");
        // Both passes write to the same sheet, so the cells of table B are emptied before table A
        // is filled in.
        sheet->Cells(1, 1).Resize(40, 20).ClearContents();
        SpecTable t = bTableA ? SpecTable(SpecCol::PrimA + 1, 6) : SpecTable(16, 6);
        const int cNote = int(t.NoteColumn());
        for (qsizetype i = 0; i < notes.size(); ++i) {
            t.Set(6 + i, SpecCol::Naim, QStringLiteral("Втулка"));
            t.Set(6 + i, cNote, notes[i]);
        }
        Fill(t);
        for (qsizetype i = 0; i < notes.size(); ++i) {
            const Value v = Cell(int(7 + i), cNote + 1).Value();
            EXPECT_TRUE(v.IsText()) << notes[i].toStdString();
            EXPECT_EQ(v.ToString(), notes[i]);
            // The comparison is with an optional holding false, so an answer without a value fails
            // as well.
            EXPECT_EQ(Cell(int(7 + i), cNote + 1).HasFormula(), std::optional<bool>(false)) << notes[i].toStdString();
        }
    }
}

TEST_F(SpecSheetFillTest, ItemSizesFollowTheFont)
{
    struct Case {
        QString font;
        double shortSize, longSize;
    };
    for (const Case& c : {Case{QStringLiteral("Arial"), 12, 10}, Case{QStringLiteral("Calibri"), 14, 12},
                          Case{QStringLiteral("Times New Roman"), 11, 11}}) {
        SCOPED_TRACE(c.font.toStdString());
        cfgExcelFontName = c.font;
        // The sheet is cleared for each font, so that the sizes read below come from this fill and
        // not from the previous one.
        sheet->RangeAt(QStringLiteral("A1:T200")).Clear();
        Fill(FilledTableB({{QStringLiteral(" 12 "), QStringLiteral("А.001"), QStringLiteral("Ось")},
                           {QStringLiteral("123"), QStringLiteral("А.002"), QStringLiteral("Вал")}}));
        // The text " 12 " arrives as the number 12. Its blanks do not count towards the length
        // either: it gets the size for short items, while the three digits of "123" get the size
        // for long ones.
        EXPECT_EQ(Cell(7, 3).Value(), Value(12));
        EXPECT_EQ(Cell(7, 3).Font().Size(), c.shortSize);
        EXPECT_EQ(Cell(8, 3).Font().Size(), c.longSize);
    }
}

TEST_F(SpecSheetFillTest, ExecutionsOfABaseShowOnlyTheirSuffix)
{
    Fill(FilledTableB(
        {{{}, {}, QStringLiteral("Детали")},
         {QStringLiteral("1"), QStringLiteral("АБВ.001"), QStringLiteral("Ось"), {}, QStringLiteral("А4")},
         {QStringLiteral("2"), QStringLiteral("АБВ.001-01"), QStringLiteral("Ось"), {}, QStringLiteral("А4")},
         {QStringLiteral("3"), QStringLiteral("АБВ.001-02"), QStringLiteral("Ось"), {}, QStringLiteral("А4")},
         {QStringLiteral("4"), QStringLiteral("АБВ.001-03"), QStringLiteral("Ось"), {}, QStringLiteral("А4")},
         {QStringLiteral("5"), QStringLiteral("АБВ.002"), QStringLiteral("Вал"), {}, QStringLiteral("А4")}}));
    EXPECT_NE(Cell(8, 1).Font().ColorIndex(), 2);
    EXPECT_NE(Cell(8, 4).CharactersFont(1, 1).ColorIndex(), 2);
    for (int row = 9; row <= 11; ++row) {
        SCOPED_TRACE(row);
        // Colour index 2 is white in Excel's default palette: a repeated format or base is still
        // in the cell but does not show. "АБВ.001" takes characters 1 to 7, so the visible suffix,
        // such as "-01", begins at character 8.
        EXPECT_EQ(Cell(row, 1).Font().ColorIndex(), 2);
        EXPECT_EQ(Cell(row, 4).CharactersFont(1, 7).ColorIndex(), 2);
        EXPECT_NE(Cell(row, 4).CharactersFont(8, 3).ColorIndex(), 2);
    }
    // АБВ.002 is a new base, so its format shows again.
    EXPECT_NE(Cell(12, 1).Font().ColorIndex(), 2);
}

// The notes heading is found with blanks anywhere in it; its designation
// cells and those of the notes under it are merged with their names.
TEST_F(SpecSheetFillTest, TheNotesBlockIsMergedFromItsHeadingOn)
{
    Fill(FilledTableB({{{}, QStringLiteral("примечания"), {}},
                       {{}, QStringLiteral("\t Приме чания. "), {}},
                       {{}, QStringLiteral("1. Размеры для справок."), {}},
                       {{}, {}, QStringLiteral("Детали")},
                       {{}, QStringLiteral("Примечания."), {}}}));
    EXPECT_EQ(Cell(7, 4).MergeCells(), false) << "letter case counts";
    // Sheet row 8 is the heading, recognised in spite of its tab, inner blank and full stop, and
    // row 9 is the note under it. Columns D and E are the designation and the name.
    for (int row : {8, 9})
        EXPECT_EQ(Cell(row, 4).MergeArea().Address(false), QStringLiteral("D%1:E%1").arg(row)) << row;
    EXPECT_EQ(Cell(10, 4).MergeCells(), false);
    EXPECT_EQ(Cell(11, 4).MergeCells(), false) << "only the first block";
}

TEST_F(SpecSheetFillTest, MoreThanTwentyEmptyRowsEndTheData)
{
    // The gap puts 21 empty rows, sheet rows 8 to 28, between the two records. The second record
    // is still written, in row 29, but its note is not formatted because the data counts as ended
    // before it.
    Fill(FilledTableB({{QStringLiteral("1"), QStringLiteral("А.001"), QStringLiteral("Ось"), QStringLiteral("0,5 м2")},
                       {QStringLiteral("2"), QStringLiteral("А.002"), QStringLiteral("Ось"), QStringLiteral("0,5 м2")}},
                      0, 21));
    EXPECT_EQ(Cell(7, 16).CharactersFont(6, 1).Superscript(), true);
    EXPECT_EQ(Cell(29, 4).Value(), Value(QStringLiteral("А.002")));
    EXPECT_EQ(Cell(29, 16).CharactersFont(6, 1).Superscript(), false);
}

TEST_F(SpecSheetFillTest, WithoutASheetTheFillFails)
{
    // The Fill helper asserts success, so this test calls FillSheetSpec directly and checks that
    // it returns false and leaves an error text.
    oExcelSheet = nullptr;
    QString sError;
    EXPECT_FALSE(Spec::FillSheetSpec(FilledTableB({}), sError));
    EXPECT_FALSE(sError.isEmpty());
}
