/*
 * Checks the two-dimensional table and the sorts, searches and note splitting built on it.
 * KeyedTable stores each record's original index beside its key and Field reads that column back,
 * so a test sees the exact permutation and not just sorted keys. The order of equal keys is part
 * of what is fixed here: several expectations hold only for one choice of pivot. Sort ranges
 * include both ends.
 */
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "app/Commun.h"
#include "app/QuickSort.h"
#include "app/Table2D.h"
#include "app/clsFunc.h"

namespace {

// A table whose field 0 holds the keys and field 1 the record's original
// index, so that every record can be followed through the sort.
Table2D KeyedTable(const QStringList& keys)
{
    Table2D t(2, keys.size());
    for (qsizetype r = 0; r < keys.size(); ++r) {
        t(0, r) = keys[r];
        t(1, r) = QString::number(r);
    }
    return t;
}

// Rows of (column 0, column 1, tag).
Table2D Rows(const QList<QStringList>& rows)
{
    Table2D t(3, 0);
    for (const QStringList& r : rows)
        t.AppendRow(r);
    return t;
}

QStringList Field(const Table2D& t, qsizetype f)
{
    QStringList out;
    for (qsizetype r = 0; r < t.RowCount(); ++r)
        out << t(f, r);
    return out;
}

} // namespace

TEST(Table2D, FieldFirstRowSecond)
{
    Table2D t(3, 2);
    t(2, 1) = "c";
    EXPECT_EQ(t.FieldCount(), 3);
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.Row(1), QStringList({"", "", "c"}));
    t.Resize(3, 4);
    EXPECT_EQ(t(2, 1), "c");
    // Value gives an empty string for a cell never filled and, on the next line, for field 3 of a
    // table that ends at field 2.
    EXPECT_EQ(t.Value(2, 3), "");
    EXPECT_EQ(t.Value(3, 0), "");
    // The fourth value is cut, as the table has three fields; the row follows the four left by
    // Resize, hence index 4.
    t.AppendRow({"a", "b", "c", "extra"});
    EXPECT_EQ(t.Row(4), QStringList({"a", "b", "c"}));
}

TEST(SortTwoDimArray, EqualKeysEndInTheQuicksortOrder)
{
    clsFunc f;
    // A stable sort would give 1 3 0 2 4 5; the middle pivot rounded half
    // to even gives this order (half up or down would give others).
    Table2D t = KeyedTable({"b", "a", "b", "a", "b", "b"});
    // The middle of rows 0 to 5 is 2.5, taken as 2. Records 0 and 5 change places, then 2 and 4,
    // giving 5 1 4 3 2 0; rows 0 to 3 and 4 to 5 are then sorted the same way and end as 1 3 4 5
    // and 0 2.
    f.SortTwoDimArray(t, 0, 0, 5, false);
    EXPECT_EQ(Field(t, 0), QStringList({"a", "a", "b", "b", "b", "b"}));
    EXPECT_EQ(Field(t, 1), QStringList({"1", "3", "4", "5", "0", "2"}));

    t = KeyedTable({"b", "a", "b", "a", "c", "a", "b"});
    f.SortTwoDimArray(t, 0, 0, 6, false);
    EXPECT_EQ(Field(t, 1), QStringList({"3", "5", "1", "0", "6", "2", "4"}));
}

TEST(SortTwoDimArray, RangesAndCharacterCodes)
{
    clsFunc f;
    Table2D t = KeyedTable({"b", "a", "B"});
    // With the last argument false character codes decide: B is 66, a 97, b 98.
    f.SortTwoDimArray(t, 0, 0, 2, false);
    EXPECT_EQ(Field(t, 0), QStringList({"B", "a", "b"}));

    t = KeyedTable({"b", "a"});
    f.SortTwoDimArray(t, 0, 1, 1, false);
    EXPECT_EQ(Field(t, 1), QStringList({"0", "1"}));

    // Two equal keys change places.
    t = KeyedTable({"x", "x"});
    f.SortTwoDimArray(t, 0, 0, 1, false);
    EXPECT_EQ(Field(t, 1), QStringList({"1", "0"}));

    // Only the given range moves.
    t = KeyedTable({"d", "c", "b", "a", "a"});
    f.SortTwoDimArray(t, 0, 1, 4, false);
    EXPECT_EQ(Field(t, 1), QStringList({"0", "3", "4", "2", "1"}));

    t = KeyedTable({"R10", "R9", "R100", "R2"});
    // With true the digits compare as numbers, so 9 comes before 10; with false "R100" precedes
    // "R2" because 1 is less than 2.
    f.SortTwoDimArray(t, 0, 0, 3, true);
    EXPECT_EQ(Field(t, 0), QStringList({"R2", "R9", "R10", "R100"}));
    f.SortTwoDimArray(t, 0, 0, 3, false);
    EXPECT_EQ(Field(t, 0), QStringList({"R10", "R100", "R2", "R9"}));
}

TEST(SortTwoDimArray, IndexOutsideTableIsReported)
{
    RecordingMessageSink sink;
    clsFunc f;
    Table2D t = KeyedTable({"b", "a"});
    // Two rows end at index 1, so a last row of 2 lies outside; the second call asks for field 5
    // of two. Each gives one message and moves nothing.
    f.SortTwoDimArray(t, 0, 0, 2, false);
    f.SortTwoDimArray(t, 5, 0, 1, false);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith("SortTwoDimArray:"));
    EXPECT_EQ(sink.messages[0].style, vbExclamation);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());
    EXPECT_EQ(Field(t, 1), QStringList({"0", "1"}));

    // An empty range has nothing to sort.
    Table2D empty(2, 0);
    f.SortTwoDimArray(empty, 0, 0, -1, false);
    EXPECT_EQ(sink.messages.size(), 2);
}

TEST(FindTwoDimArray, FirstRowIgnoringCase)
{
    clsFunc f;
    Table2D t(2, 4);
    const QStringList names = {"Болт", "ГОСТ", "гост", "ОСТ"};
    for (qsizetype r = 0; r < names.size(); ++r)
        t(1, r) = names[r];
    // Whole values are compared: "гост" stops at "ГОСТ" in row 1 before the exact spelling in row
    // 2, and "ост" passes both to reach row 3.
    EXPECT_EQ(f.FindTwoDimArray(t, QString::fromUtf8("гост"), 1), 1);
    EXPECT_EQ(f.FindTwoDimArray(t, QString::fromUtf8("ост"), 1), 3);
    EXPECT_EQ(f.FindTwoDimArray(t, QString::fromUtf8("Гайка"), 1), -1);
    EXPECT_EQ(f.FindTwoDimArray(t, QString::fromUtf8("Болт"), 0), -1);
    EXPECT_EQ(f.FindTwoDimArray(t, QString::fromUtf8("Болт"), 2), -1);
    EXPECT_EQ(f.FindTwoDimArray(Table2D(2, 0), QString(), 0), -1);

    f.RearrangementArrayItems(t, 0, 3);
    EXPECT_EQ(t(1, 0), QString::fromUtf8("ОСТ"));
    EXPECT_EQ(t(1, 3), QString::fromUtf8("Болт"));
}

TEST(SortRows, By2ColsKeysOnColumnOneThenZero)
{
    Table2D t = Rows({{"x", "b", "1"}, {"y", "a", "2"}, {"a", "b", "3"}});
    // Key "a" in column 1 puts record 2 first; the two "b" rows are decided by column 0, where "a"
    // precedes "x".
    Sort::SortRowsBy2Cols(t, 0, 2);
    EXPECT_EQ(Field(t, 2), QStringList({"2", "3", "1"}));
    EXPECT_EQ(t.Row(0), QStringList({"y", "a", "2"}));
}

TEST(SortRows, ByFirstColIgnoresCase)
{
    // Equal keys with the middle pivot change places; compared by code,
    // "ABC" would stay first.
    Table2D t = Rows({{"ABC", "", "1"}, {"abc", "", "2"}});
    Sort::SortRowsByFirstCol(t, 0, 1);
    EXPECT_EQ(Field(t, 2), QStringList({"2", "1"}));

    t = Rows({{"б", "", "1"}, {"А", "", "2"}, {"в", "", "3"}, {"Б", "", "4"}});
    Sort::SortRowsByFirstCol(t, 0, 3);
    EXPECT_EQ(Field(t, 2), QStringList({"2", "4", "1", "3"}));
    // Rows outside the table leave it as it is.
    Sort::SortRowsByFirstCol(t, 0, 4);
    EXPECT_EQ(Field(t, 2), QStringList({"2", "4", "1", "3"}));
}

TEST(QuickSortInt, SortsTheRangeOnly)
{
    QList<int> a{9, 5, -3, 12, 0, 5, 1};
    // Indexes 1 to 5 are sorted, both included; the 9 before them and the 1 after them stay,
    // though out of order.
    Sort::QuickSortInt(a, 1, 5);
    EXPECT_EQ(a, QList<int>({9, -3, 0, 5, 5, 12, 1}));
}

TEST(NoteTextParts, SplitsTagsFromPlainRuns)
{
    struct Case {
        QString note;
        QStringList col0;
        QStringList col1;
    };
    // Column 0 holds the pieces, column 1 the plain text again or a mark with the first three
    // letters of the tag. A "$PRP:" piece ends at a quote, the others at ">". An empty note still
    // yields one empty row.
    const Case cases[] = {
        {"Просто текст", {"Просто текст"}, {"Просто текст"}},
        {"", {""}, {""}},
        {"<MOD-DIAM>", {"<MOD-DIAM>"}, {"«MOD»"}},
        {"Диаметр <MOD-DIAM>10 $PRP:\"Масса\" кг<FONT size=3.5>",
         {"Диаметр ", "<MOD-DIAM>", "10 ", "$PRP:\"Масса\"", " кг", "<FONT size=3.5>"},
         {"Диаметр ", "«MOD»", "10 ", "«PRP»", " кг", "«FON»"}},
        {"<OBJECT1><OBJECT2>", {"<OBJECT1>", "<OBJECT2>"}, {"«OBJ»", "«OBJ»"}},
        // An opening followed at once by its terminator runs to the next one.
        {"<MOD>a>b", {"<MOD>a>", "b"}, {"«MOD»", "b"}},
        {"$PRP:\"\"x\"", {"$PRP:\"\"x\""}, {"«PRP»"}},
        // An opening without its terminator stays plain text.
        {"a <FONT b", {"a <FONT b"}, {"a <FONT b"}},
    };
    for (const Case& c : cases) {
        const Table2D parts = Sort::NoteTextParts(c.note);
        EXPECT_EQ(Field(parts, 0), c.col0) << c.note.toStdString();
        EXPECT_EQ(Field(parts, 1), c.col1) << c.note.toStdString();
        // Joined pieces must give the note back, so no character may be lost or doubled where a
        // tag meets a plain run.
        EXPECT_EQ(Field(parts, 0).join(QString()), c.note);
    }
}
