/*
 * Checks a list whose rows are found by their own key and whose cells are addressed by column key,
 * the first column's text being held by the row itself and the others by subItems. One list goes
 * through the whole test, so later steps rely on the rows and texts set before.
 */
#include <gtest/gtest.h>

#include "app/ListRows.h"

TEST(ListRows, RowsByKeyAndColumnsByKey)
{
    ListRows list({{QStringLiteral("file"), QStringLiteral("Имя"), QStringLiteral("Файлы")},
                   {QStringLiteral("occu"), QStringLiteral("Кол.")},
                   {QStringLiteral("path"), QStringLiteral("Путь")}});
    EXPECT_FALSE(list.AddColumn({QStringLiteral("occu"), QStringLiteral("again")}));
    EXPECT_EQ(list.Columns().size(), 3);

    EXPECT_TRUE(list.Add({QStringLiteral("/a"), QStringLiteral("a"), {}}));
    EXPECT_FALSE(list.Add({QStringLiteral("/a"), QStringLiteral("again"), {}}));
    ListRow* row = list.Find(QStringLiteral("/a"));
    ASSERT_NE(row, nullptr);
    // Filling the third column first stretches subItems to two entries, the skipped "occu" cell
    // becoming an empty string.
    list.SetText(*row, QStringLiteral("path"), QStringLiteral("/"));
    list.SetText(*row, QStringLiteral("none"), QStringLiteral("lost"));
    EXPECT_EQ(row->subItems, (QStringList{QString(), QStringLiteral("/")}));
    list.SetText(*row, QStringLiteral("occu"), QStringLiteral("2"));
    EXPECT_EQ(list.Text(*row, QStringLiteral("occu")), QStringLiteral("2"));
    EXPECT_EQ(list.Text(*row, QStringLiteral("file")), QStringLiteral("a"));
    EXPECT_EQ(list.Text(*row, QStringLiteral("none")), QString());
    EXPECT_EQ(list.Find(QStringLiteral("/b")), nullptr);

    list.SetHeader(QStringLiteral("file"), QStringLiteral("Имя (1)"));
    EXPECT_EQ(list.Header(QStringLiteral("file")), QStringLiteral("Имя (1)"));
    EXPECT_EQ(list.Columns().first().tag, QStringLiteral("Файлы"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The key "/a" is accepted again, so Clear has to forget the keys along with the rows.
    EXPECT_TRUE(list.Add({QStringLiteral("/a"), QStringLiteral("a"), {}}));
}
