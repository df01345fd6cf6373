#include <gtest/gtest.h>

#include "app/QuickSort.h"

namespace {

// Rows of (column 0, column 1, tag).
Table2D Rows(const QList<QStringList>& rows)
{
    Table2D t(3, 0);
    for (const QStringList& r : rows)
        t.AppendRow(r);
    return t;
}

QStringList Column(const Table2D& t, qsizetype c)
{
    QStringList out;
    for (qsizetype r = 0; r < t.RowCount(); ++r)
        out << t(c, r);
    return out;
}

} // namespace

TEST(SortRows, By2ColsKeysOnColumnOneThenZero)
{
    Table2D t = Rows({{"x", "b", "1"}, {"y", "a", "2"}, {"a", "b", "3"}});
    Sort::SortRowsBy2Cols(t, 0, 2);
    EXPECT_EQ(Column(t, 2), QStringList({"2", "3", "1"}));
    EXPECT_EQ(t.Row(0), QStringList({"y", "a", "2"}));
}

TEST(SortRows, ByFirstColIgnoresCase)
{
    // Equal keys with the middle pivot change places; compared by code,
    // "ABC" would stay first.
    Table2D t = Rows({{"ABC", "", "1"}, {"abc", "", "2"}});
    Sort::SortRowsByFirstCol(t, 0, 1);
    EXPECT_EQ(Column(t, 2), QStringList({"2", "1"}));

    t = Rows({{"б", "", "1"}, {"А", "", "2"}, {"в", "", "3"}, {"Б", "", "4"}});
    Sort::SortRowsByFirstCol(t, 0, 3);
    EXPECT_EQ(Column(t, 2), QStringList({"2", "4", "1", "3"}));
    // Rows outside the table leave it as it is.
    Sort::SortRowsByFirstCol(t, 0, 4);
    EXPECT_EQ(Column(t, 2), QStringList({"2", "4", "1", "3"}));
}

TEST(QuickSortInt, SortsTheRangeOnly)
{
    QList<int> a{9, 5, -3, 12, 0, 5, 1};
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
        EXPECT_EQ(Column(parts, 0), c.col0) << c.note.toStdString();
        EXPECT_EQ(Column(parts, 1), c.col1) << c.note.toStdString();
        EXPECT_EQ(Column(parts, 0).join(QString()), c.note);
    }
}
