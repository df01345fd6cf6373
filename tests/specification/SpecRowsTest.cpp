/*
 * Covers how names, notes and reference designators are spread over the rows of a specification
 * table and read back. TextToRows splits a text at its own line breaks, at breaks stored as masks
 * in the database and at the printed column width, then writes downwards and moves the cursor to
 * the last row used. RefDesToRows continues a note column in the same way, and NextEmptyRow finds
 * room for the next record. RowOfSpB, NaimFromRows and NoteFromLines go the opposite way. Tests of
 * TextToRows need the fixture's database; the others work on a table alone.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "SpecTableHelpers.h"
#include "app/Globals.h"
#include "excel/clsQuorel.h"
#include "specification/SpecRows.h"

namespace {

// The row where writing starts. Expected cursors are offsets from it, so a result counted from row
// 0 would not pass.
constexpr qsizetype kCursor = 5;

} // namespace

// Masks: names of the form «Пружинная Лента L=1200 мм» break after the
// first word; notes of the form «Экз. 2» break after the first word in
// table A; notes of the form «Болт М8» break in table B. No note here is
// wider than its column.
class TextToRows : public DbFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the masks are stored through its database
        // object. The global oHalvin is then pointed at the same object, so the code under test
        // finds these masks.
        DbFixture::SetUp();
        ASSERT_EQ(halvin.MaskToDB("Пружинная\r\nЛента L=1200 мм", "SP"), 1);
        ASSERT_EQ(halvin.MaskToDB("Экз.\r\n2", "SP_PRMA"), 1);
        ASSERT_EQ(halvin.MaskToDB("Болт\r\nМ8", "SP_PRMB"), 1);
        oHalvin = &halvin;
    }
    void TearDown() override { ResetGlobals(); }

    // Lists the masks with their name layout in a fixed order, so two states can be compared.
    // IFNULL is needed because joining a NULL would make the whole row NULL.
    QStringList StoredMasks() { return Rows("SELECT MASK || '|' || IFNULL(SP, '') FROM MASKS ORDER BY MASK;"); }
};

TEST_F(TextToRows, WritesNameAndNoteLineByLine)
{
    // naimRows and primRows are the expected cells from the cursor down; cursor is the row nRow
    // must end on, the lower end of the two columns.
    struct Case {
        const char* naim;
        const char* prim;
        qsizetype colPrim;
        bool twoLines;
        QStringList naimRows;
        QStringList primRows;
        qsizetype cursor;
    };
    // In the first case the remark about the blank leaves the name and is cut again at its list of
    // items, giving five rows, so the cursor ends at 5 + 4 = 9. A name that is nothing but such a
    // remark stays whole. Empty note lines are dropped and "м^2" is written as "м2".
    const Case cases[] = {
        {"Круг 20 (Заготовка для 5, 6 или 7)",
         "",
         15,
         false,
         {"Круг 20", "(Заготовка для", "5,", "6 или", "7)"},
         {},
         kCursor + 4},
        {"(Заготовка для 5)", "", 15, false, {"(Заготовка для 5)"}, {}, kCursor},
        // The approval sheet comes last and its note is broken as in table A.
        {"Сборочный чертеж Лист утверждения",
         "Экз. 2",
         15,
         false,
         {"Сборочный чертеж", "Лист утверждения"},
         {"Экз.", "2"},
         kCursor + 1},
        {"Круг 20 (Заготовка для 5) Лист утверждения",
         "",
         15,
         false,
         {"Круг 20", "(Заготовка для", "5)", "Лист утверждения"},
         {},
         kCursor + 3},
        {"Сборочный чертеж", "Экз. 2", 15, false, {"Сборочный чертеж"}, {"Экз. 2"}, kCursor},
        {"Сборочный чертеж", "Экз. 2", 6, false, {"Сборочный чертеж"}, {"Экз.", "2"}, kCursor + 1},
        {"Лист", "2 м^2\r\n\r\n3 м^3", 15, false, {"Лист"}, {"2 м2", "3 м3"}, kCursor + 1},
        // Each note line is broken alone; with the flag the rest is one piece.
        {"", "a\r\nБолт М8\r\nВинт М6", 15, false, {}, {"a", "Болт", "М8", "Винт", "М6"}, kCursor + 4},
        {"", "a\r\nБолт М8\r\nВинт М6", 15, true, {}, {"a", "Болт М8", "Винт М6"}, kCursor + 2},
        {"", "", 15, false, {}, {}, kCursor},
    };
    for (const Case& c : cases) {
        // The table ends at the cursor row, so further lines also show that it grows as they are
        // written.
        SpecTable t(16, kCursor + 1);
        qsizetype nRow = kCursor;
        // Starts at -1, no valid row, so the check below proves that the call sets it even for an
        // empty name.
        qsizetype nLastNaim = -1;
        Spec::TextToRows(c.naim, c.prim, nRow, t, c.colPrim, nLastNaim, c.twoLines);
        EXPECT_EQ(Col(t, SpecCol::Naim, kCursor), c.naimRows) << c.naim;
        EXPECT_EQ(Col(t, c.colPrim, kCursor), c.primRows) << c.naim;
        EXPECT_EQ(nRow, c.cursor) << c.naim;
        // With n name rows the last is kCursor + n - 1; an empty name gives the cursor row itself,
        // hence the lower bound of 0.
        EXPECT_EQ(nLastNaim, kCursor + std::max<qsizetype>(c.naimRows.size() - 1, 0)) << c.naim;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TextToRows, ALengthInTheLastLineGetsItsOwnRowAndTheLayoutIsStored)
{
    const QString sNaim = "Пружинная Лента L=1200 мм";
    const QStringList rows{"Пружинная", "Лента", "L=1200 мм"};
    // The mask alone yields "Пружинная" and "Лента L=1200 мм"; the length is then split off and
    // the three-line layout stored. The second pass starts from that stored layout and must give
    // the same rows.
    for (int pass = 0; pass < 2; ++pass) {
        SpecTable t(8, 1);
        qsizetype nRow = 0, nLastNaim = 0;
        Spec::TextToRows(sNaim, "", nRow, t, SpecCol::PrimA, nLastNaim, false);
        EXPECT_EQ(Col(t, SpecCol::Naim, 0), rows) << pass;
        EXPECT_EQ(nRow, 2);
    }
    EXPECT_EQ(halvin.StringWithBreak2(sNaim, "SP"), "Пружинная\r\nЛента\r\nL=1200 мм");

    // A last line that begins with the length stays one row; nothing stored.
    const QStringList before = StoredMasks();
    SpecTable t(8, 1);
    qsizetype nRow = 0, nLastNaim = 0;
    // The length already has its own line, so there is nothing to split off and no reason to write
    // to the database.
    Spec::TextToRows("Лента\r\nL=1200 мм", "", nRow, t, SpecCol::PrimA, nLastNaim, false);
    EXPECT_EQ(Col(t, SpecCol::Naim, 0), QStringList({"Лента", "L=1200 мм"}));
    EXPECT_EQ(StoredMasks(), before);
}

TEST_F(TextToRows, ANameWiderThanThePrintedColumnGoesOnOverTheRowsBelowAtItsBlanks)
{
    // Widths are measured in this font, so it is fixed here; another font could move the breaks
    // and change the row counts expected below.
    cfgExcelFontName = QStringLiteral("Arial");
    const struct {
        const char* naim;
        qsizetype colPrim; // the form: A (6) or the group form (15)
        int nRows;
    } cases[] = {
        {"Подшипник 180204 ГОСТ 8882-75", SpecCol::PrimA, 2},
        {"Болт М8-6gx25.58.019 ГОСТ 7798-70", SpecCol::PrimA, 2},
        {"Болт М8-6gx25.58.019 ГОСТ 7798-70", SpecCol::PrimB, 2},
        {"Втулка", SpecCol::PrimA, 1},
        {"Кронштейн поворотный сварной с приваренной втулкой и ребром жёсткости", SpecCol::PrimA, 3},
        // A word wider than the column stays whole.
        {"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯАБВГД", SpecCol::PrimA, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naim);
        SpecTable t(16, kCursor + 1);
        qsizetype nRow = kCursor, nLastNaim = 0;
        Spec::TextToRows(c.naim, "шт.", nRow, t, c.colPrim, nLastNaim, false);
        const QStringList rows = Col(t, SpecCol::Naim, kCursor);
        EXPECT_EQ(rows.size(), c.nRows);
        // Joining with single blanks restores the name, which proves that rows break at blanks and
        // that no word is lost or repeated.
        EXPECT_EQ(rows.join(u' '), c.naim);
        const double dColumn =
            c.colPrim == SpecCol::PrimA ? clsQuorel::NameColumnPointsA4() : clsQuorel::NameColumnPointsSPB();
        for (const QString& row : rows) {
            // A row of one word cannot be broken further and may exceed the column, so only rows
            // with a blank are measured.
            if (row.contains(u' ')) {
                EXPECT_LT(clsQuorel::SheetTextPoints(row, cfgExcelFontName), dColumn) << row.toStdString();
            }
        }
        EXPECT_EQ(nLastNaim, kCursor + c.nRows - 1);
        EXPECT_EQ(nRow, kCursor + c.nRows - 1);
        EXPECT_EQ(t(kCursor, c.colPrim), "шт.");
    }
}

// The approval sheet's note of the default settings, as notes of any
// record: no stored breaks, cut to the note column of the printed form.
TEST_F(TextToRows, ANoteWiderThanThePrintedColumnGoesOnOverTheRowsBelowAndReadsBackAsOneLine)
{
    cfgExcelFontName = QStringLiteral("Arial");
    const QString sNote = QStringLiteral("Размножать по особому указанию");
    for (const qsizetype colPrim : {SpecCol::PrimA, SpecCol::PrimB}) {
        SCOPED_TRACE(colPrim);
        const bool bGroup = colPrim == SpecCol::PrimB;
        SpecTable t(16, kCursor + 1);
        qsizetype nRow = kCursor, nLastNaim = 0;
        Spec::TextToRows("Сборочный чертеж Лист утверждения", sNote, nRow, t, colPrim, nLastNaim, false);
        const QStringList rows = Col(t, colPrim, kCursor);
        // How many rows there are depends on measured widths, so just the minimum is demanded;
        // with one row the checks on wrapping would prove nothing.
        ASSERT_GE(rows.size(), 2);
        EXPECT_EQ(rows.join(u' '), sNote);
        const double dColumn = bGroup ? clsQuorel::NoteColumnPointsSPB() : clsQuorel::NoteColumnPointsA4();
        for (const QString& row : rows) {
            if (row.contains(u' ')) {
                EXPECT_LT(clsQuorel::SheetTextPoints(row, cfgExcelFontName), dColumn) << row.toStdString();
            }
        }
        EXPECT_EQ(nRow, kCursor + rows.size() - 1);
        EXPECT_EQ(Col(t, SpecCol::Naim, kCursor), QStringList({"Сборочный чертеж", "Лист утверждения"}));

        // Rows that had to break because of the width are joined by a blank again, so the wrapped
        // note comes back as the one line it was. The form matters, as the two note columns have
        // their own widths.
        EXPECT_EQ(Spec::NoteFromLines(rows, bGroup), sNote);
        // Lines that would have stood on one row keep their break; so does a
        // note that opens with an empty line.
        EXPECT_EQ(Spec::NoteFromLines({"п1", "п2"}, bGroup), "п1\r\nп2");
        EXPECT_EQ(Spec::NoteFromLines({"", "п2"}, bGroup), "\r\nп2");
        EXPECT_EQ(Spec::NoteFromLines({"п1"}, bGroup), "п1");
    }
}

TEST_F(TextToRows, TheNoteGoesBelowCellsAlreadyFilledWhileTheNameStartsAtTheCursor)
{
    SpecTable t(16, 1);
    // Column 4 is filled in row 5, and the note column in rows 5 and 6.
    Fill(t, {{5, 4, "старое"}, {5, 15, "R1...R3,"}, {6, 15, "R5"}});
    qsizetype nRow = 5, nLastNaim = 0;
    Spec::TextToRows("Резистор", "шт.\r\nзамена", nRow, t, SpecCol::PrimB, nLastNaim, false);
    EXPECT_EQ(Col(t, SpecCol::Naim, 5), QStringList{"Резистор"});
    // The first free note cell is row 7, so the two note lines land in rows 7 and 8 and the cursor
    // ends at 8. The name overwrites "старое" in row 5, which is why nLastNaim stays 5.
    EXPECT_EQ(Col(t, SpecCol::PrimB, 5), QStringList({"R1...R3,", "R5", "шт.", "замена"}));
    EXPECT_EQ(nRow, 8);
    EXPECT_EQ(nLastNaim, 5);
}

TEST(SpecRows, RefDesToRowsFillsTheColumnFromItsFirstEmptyCell)
{
    SpecTable t(16, 1);
    Fill(t, {{5, 15, "шт."}});
    qsizetype nRow = 5;
    // The list is sorted first. Three numbers in a row shrink to "R1...R3", while the two of "R5,
    // R6" stay written out; a row that is continued ends with a comma. Row 5 is taken by "шт.", so
    // the four rows fill 6 to 9.
    Spec::RefDesToRows(t, 5, nRow, SpecCol::PrimB, "R8, C1, R1, R2, R3, R5, R6");
    EXPECT_EQ(Col(t, SpecCol::PrimB, 5), QStringList({"шт.", "C1,", "R1...R3,", "R5, R6,", "R8"}));
    EXPECT_EQ(nRow, 9);

    // The cursor never moves up; an empty list writes nothing.
    nRow = 20;
    // The place to write is searched from row 5, not from the cursor: the next free cell is row
    // 10, although nRow is 20 and stays there.
    Spec::RefDesToRows(t, 5, nRow, SpecCol::PrimB, "VD1");
    EXPECT_EQ(t(10, SpecCol::PrimB), "VD1");
    EXPECT_EQ(nRow, 20);
    Spec::RefDesToRows(t, 5, nRow, SpecCol::PrimB, "");
    EXPECT_EQ(t(11, SpecCol::PrimB), "");
}

TEST(SpecRows, NextEmptyRowNeedsAnEmptyRowAboveAsWell)
{
    SpecTable t(8, 1);
    // Rows 2 and 4 are empty but follow filled rows, so they are refused as the gap after a
    // record; row 5 is the first with an empty row above it. Starting from row 5 or 6 changes
    // nothing, and starting from row 0 gives row 1.
    Fill(t, {{0, 4, "Наименование"}, {1, 4, "Винт"}, {3, 6, "шт."}});
    const std::pair<qsizetype, qsizetype> cases[] = {{0, 1}, {1, 5}, {2, 5}, {5, 5}, {6, 6}};
    for (auto [from, to] : cases) {
        qsizetype nRow = from;
        Spec::NextEmptyRow(t, nRow);
        EXPECT_EQ(nRow, to) << from;
    }
}

TEST(SpecRows, ReadsRecordsOfTableB)
{
    SpecTable t(17, 1);
    // Item 1 covers rows 6 to 8 and item 2 starts in row 9. Rows 10 and 11 have no item number;
    // the quantity in row 11 is what separates it from the record above.
    Fill(t, {
                {6, 2, "1 "},
                {6, 3, "А.001"},
                {6, 4, "Кольцо-"},
                {6, 5, "2"},
                {6, 15, "п1"},
                {7, 4, "ОСТ 1 2-3"},
                {7, 15, "п2"},
                {8, 4, "сталь"},
                {9, 2, "2"},
                {9, 4, "Винт"},
                {9, 16, "4"},
                {10, 4, "Гайка"},
                {11, 4, "М8"},
                {11, 5, "1"},
            });

    QString sPozi, sNaim, sPrim;
    bool bKoli = false;
    // Returns one row as it stands: the item keeps its trailing blank and continuation rows are
    // not joined.
    Spec::RowOfSpB(t, 6, sPozi, sNaim, bKoli, sPrim);
    EXPECT_EQ(QStringList({sPozi, sNaim, sPrim}), QStringList({"1 ", "Кольцо-", "п1"}));
    EXPECT_TRUE(bKoli);
    Spec::RowOfSpB(t, 7, sPozi, sNaim, bKoli, sPrim);
    EXPECT_FALSE(bKoli); // the note column is no quantity
    Spec::RowOfSpB(t, 9, sPozi, sNaim, bKoli, sPrim);
    EXPECT_TRUE(bKoli); // execution 10

    struct Case {
        qsizetype row, lastRow;
        const char* naim;
        qsizetype endRow;
        const char* naimLines;
        const char* prim;
    };
    // "Кольцо-" ends in a hyphen, so the next line is attached without a blank, while "сталь" gets
    // one. The first record ends at row 8 because row 9 has an item number, or earlier when
    // lastRow is 7.
    const Case cases[] = {
        {6, 20, "Кольцо-ОСТ 1 2-3 сталь", 8, "Кольцо-\r\nОСТ 1 2-3\r\nсталь", "п1\r\nп2"},
        {6, 7, "Кольцо-ОСТ 1 2-3", 7, "Кольцо-\r\nОСТ 1 2-3", "п1\r\nп2"},
        {9, 20, "Винт Гайка", 10, "Винт\r\nГайка", ""}, // a quantity in column 5 ends it
    };
    for (const Case& c : cases) {
        // Goes in as the first row of the record and comes back as its last.
        qsizetype nRow = c.row;
        QString sLines, sFirst;
        EXPECT_EQ(Spec::NaimFromRows(t, nRow, sPrim, c.lastRow, sLines, sFirst), c.naim);
        EXPECT_EQ(nRow, c.endRow) << c.naim;
        // Next to the joined name the call hands out the same lines with their breaks kept, so the
        // layout in the table is not lost.
        EXPECT_EQ(sLines, c.naimLines);
        EXPECT_EQ(sPrim, c.prim);
        // The note of the first row is also given separately from the joined note: "п1" next to
        // "п1\r\nп2".
        EXPECT_EQ(sFirst, t(c.row, SpecCol::PrimB));
    }
}
