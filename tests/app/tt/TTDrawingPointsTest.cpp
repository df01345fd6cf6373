/*
 * Checks two questions about the points of a drawing: which database point a text belongs to, and
 * which listed points differ from what is drawn. For the first, the database table is turned once
 * into patterns, and every text is tried against them in table order. The second compares the list
 * with the drawing index by index, looking at both the shown and the typed text.
 */
#include <gtest/gtest.h>

#include "app/Table2D.h"
#include "app/tt/TTDrawingPoints.h"

using namespace TTPoints;

TEST(TTDrawingPoints, APointFindsTheFirstDatabasePointItsTextFits)
{
    Table2D db(4, 0);
    const char* const points[][2] = {
        {"Острые кромки притупить.", "03.1"}, {"Покрытие: ?", "03.2"},        {"Покрытие: Хим.Окс.прм.", "03.2.1"},
        {"* Размеры для справок.", "02.1.1"}, {"Твердость # HRC.", "01.3.4"},
    };
    // Only text and group code are filled in. The rows are appended in order, so a pattern's index
    // is the database row the search returns, counted from 0.
    for (const auto& p : points)
        db.AppendRow({QString(), QString::fromUtf8(p[0]), QString::fromLatin1(p[1]), QString()});
    const QStringList patterns = GroupPatterns(db);
    struct Case {
        const char* shown;
        int row;
    } const cases[] = {
        {"Острые кромки притупить.", 0},
        // Letter case, blanks, dashes and Latin look-alikes do not count.
        {"ОСТРЫЕ  кромки - притупить.", 0},
        {"Покрытие: Ц9.хр.", 1},
        {"Покрытие: Хим.Окс.прм.", 1},
        {"* Размеры для справок.", 3},
        // An asterisk of the database text stands for itself only.
        {"Размеры для справок.", -1},
        {"Твердость 40...45 HRC.", 4},
        {"Заусенцы не допускаются.", -1},
        {"", -1},
    };
    // Order decides when several fit: "Покрытие: Хим.Окс.прм." equals row 2, but the "?" of row 1
    // accepts it earlier, so the answer is 1. No fit and an empty text both give -1.
    for (const Case& c : cases)
        EXPECT_EQ(PointGroupRow(QString::fromUtf8(c.shown), patterns), c.row) << c.shown;
}

TEST(TTDrawingPoints, PointsAreComparedWithTheDrawingByPosition)
{
    // The same break is " ¶ " in the shown text and CR LF in the link. A typed "C ¶ D" must count
    // as equal to "C\r\nD", or each point of several lines would look changed.
    const QStringList disp{"A", "B", "C ¶ D"};
    const QStringList link{"A", "B", "C\r\nD"};
    const auto rows = [](std::initializer_list<std::pair<const char*, const char*>> texts) {
        QList<TTListRow> list;
        for (const auto& [shown, typed] : texts)
            list.append({QString::fromUtf8(shown), QString::fromUtf8(typed)});
        return list;
    };
    // There is one flag per listed row, so a deleted last point leaves no trace in the result. An
    // insertion shifts all later points and marks them too. Rows past the drawing's end count as
    // changed unless they are empty. Letter case matters here, unlike in the search above.
    struct Case {
        const char* name;
        QList<TTListRow> rows;
        QList<bool> changed;
    } const cases[] = {
        {"as drawn", rows({{"A", "A"}, {"B", "B"}, {"C ¶ D", "C ¶ D"}}), {false, false, false}},
        {"a point inserted at the top",
         rows({{"N", "N"}, {"A", "A"}, {"B", "B"}, {"C ¶ D", "C ¶ D"}}),
         {true, true, true, true}},
        {"a point appended",
         rows({{"A", "A"}, {"B", "B"}, {"C ¶ D", "C ¶ D"}, {"N", "N"}}),
         {false, false, false, true}},
        {"the last point deleted", rows({{"A", "A"}, {"B", "B"}}), {false, false}},
        {"a link changed under the same text",
         rows({{"A", "A"}, {"B", "$PRP:\"B\""}, {"C ¶ D", "C ¶ D"}}),
         {false, true, false}},
        {"letter case", rows({{"a", "a"}, {"B", "B"}, {"C ¶ D", "C ¶ D"}}), {true, false, false}},
        {"a marker after the drawing's end",
         rows({{"A", "A"}, {"B", "B"}, {"C ¶ D", "C ¶ D"}, {"", ""}}),
         {false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsChanged(disp, link, c.rows), c.changed) << c.name;
}
