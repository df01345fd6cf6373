/*
 * Checks the text of numbered points in both directions: items are written as rows, broken to a
 * paper width or cut into three columns, and read back as the items they were. The globals
 * cfgTTPointsWithPoints and cfgTTIndentedLine steer how rows are written, so a test that depends
 * on one sets it before the call. With a paper the order is TTTextFromItems, TTRowsOnPaper, then
 * TTRowsJoined ahead of TTItemsFromText, because only joined rows read back as whole points. The
 * last test compares points that start with asterisks against counts of dimensions.
 */
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/tt/TTText.h"

using namespace CommonMCAD;

// The tests write to global settings, so the clean-up belongs to the fixture: it runs after each
// test, also one that stopped at a failed ASSERT.
class TTTextTest : public ::testing::Test {
protected:
    void TearDown() override { ResetGlobals(); }
    // The text without the zero-width blanks that end the rows given.
    static QString Unmarked(const QString& sText) { return QString(sText).remove(QChar(0x200B)); }
};

TEST_F(TTTextTest, NumberedTextOfThePoints)
{
    // Inside an item " ¶ " starts a new row of the same point. Such a row is set in by ten blanks
    // under the first point and by five under a later one, but a sub-item such as "а)" gets five
    // even under the first.
    const struct {
        const char* name;
        QStringList items;
        bool withPoints;
        // Goes to cfgTTIndentedLine. When true, a continuation row starts at the left edge, while
        // a sub-item keeps its five blanks.
        bool indented;
        QString text;
    } cases[] = {
        {"one point", {"A"}, true, false, "   A"},
        {"one point and an empty one", {"A", ""}, true, false, "   A"},
        {"two points", {"A", "B"}, true, false, "   1. A" + CRLF + "   2. B"},
        {"empty points take no number", {"", "A", "", "B"}, false, false, "   1 A" + CRLF + "   2 B"},
        {"last point empty", {"A", "B", ""}, false, false, "1 A" + CRLF + "   2 B"},
        {"continuation of a later point",
         {"A", "B1 ¶ B2"},
         false,
         false,
         "   1 A" + CRLF + "   2 B1" + CRLF + "     B2"},
        {"continuation of the first point",
         {"A1 ¶ A2", "B"},
         false,
         false,
         "   1 A1" + CRLF + "          A2" + CRLF + "   2 B"},
        {"continuation at the left edge", {"A", "B1 ¶ B2"}, false, true, "   1 A" + CRLF + "   2 B1" + CRLF + "B2"},
        {"sub-item set in", {"X ¶ а) под"}, false, true, "   X" + CRLF + "     а) под"},
        {"sub-item keeps its hanging indent", {"X ¶ а) под"}, false, false, "   X" + CRLF + "     а) под"},
        {"no points", {}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both globals are read while the text is built, so they must be set before
        // TTTextFromItems runs, and for each case anew, or the values of the previous case would
        // carry over.
        cfgTTPointsWithPoints = c.withPoints;
        cfgTTIndentedLine = c.indented;
        EXPECT_EQ(TTTextFromItems(c.items), c.text);
    }
}

TEST_F(TTTextTest, RowsAndPointsReadBack)
{
    // The count is of rows and not of points: the last text here holds two points but gives 3,
    // since the continuation "A2" is a row too. A text of blanks alone counts as 0.
    EXPECT_EQ(TTItemsCount(""), 0);
    EXPECT_EQ(TTItemsCount("   "), 0);
    EXPECT_EQ(TTItemsCount("  A  "), 1);
    EXPECT_EQ(TTItemsCount("   1 A" + CRLF + "     A2" + CRLF + "   2 B"), 3);

    // Empty columns give one empty item, not an empty list.
    EXPECT_EQ(TTItemsFromText("", "", ""), QStringList{QString()});
    // The three columns are read as one run of points. A row without a number joins the point
    // above it with CRLF and loses its indent.
    EXPECT_EQ(TTItemsFromText("   1 A" + CRLF + "          A2", "   2 B", "   3 C" + CRLF + "     C2"),
              (QStringList{"A" + CRLF + "A2", "B", "C" + CRLF + "C2"}));
    // A single point is not numbered: its own leading number stays.
    EXPECT_EQ(TTItemsFromText("   12 болтов", "", ""), QStringList{"12 болтов"});
    EXPECT_EQ(TTItemsFromText("   Общие допуски", "", ""), QStringList{"Общие допуски"});
    // With ";" as the row separator the pieces "1", "2" and "3 A" stay together as one point. Only
    // "   2 B" opens the next point and loses its number.
    EXPECT_EQ(TTItemsFromText("1;2;3 A;   2 B", "", "", ";"), (QStringList{"1;2;3 A", "B"}));
}

TEST_F(TTTextTest, WrittenPointsReadBackTheSame)
{
    // Most of these items begin with a number or hold one at the start of a row, which could be
    // mistaken for the point's own number. A single point is written without a number, so "12
    // болтов" must keep its 12, whereas in a list of two the added number has to go and the 12
    // stay.
    const QList<QStringList> lists{
        {"12 болтов"},           {"1. Общие допуски"}, {"3 A ¶ 4 B"},
        {"12 болтов", "8 шайб"}, {"A", "5 B", "C"},    {"Общие допуски"},
    };
    for (const bool withPoints : {false, true}) {
        cfgTTPointsWithPoints = withPoints;
        for (const QStringList& items : lists) {
            SCOPED_TRACE(testing::Message() << items.join(" | ").toStdString() << " dot " << withPoints);
            QStringList expected = items;
            // The break written as " ¶ " comes back as CRLF, so the expected items differ from the
            // input in that alone.
            for (QString& item : expected)
                item.replace(" ¶ ", CRLF);
            EXPECT_EQ(TTItemsFromText(TTTextFromItems(items), "", ""), expected);
        }
    }
}

TEST_F(TTTextTest, SplitIntoThreeColumns)
{
    const QStringList items{"A", "B", "C", "D", "E"};
    // The empty entry at index 0 lets row[n] be the row numbered n.
    const QString row[] = {"", "   1 A", "   2 B", "   3 C", "   4 D", "   5 E"};
    const struct {
        // rows3 is what remains of the five rows: 5 - 2 - 2 = 1 in the first case. 4 and 3 ask for
        // seven rows and leave -2, and then all three texts come back empty.
        int rows1, rows2, rows3;
        QString text1, text2, text3;
    } cases[] = {
        {2, 2, 1, row[1] + CRLF + row[2], row[3] + CRLF + row[4], row[5]},
        {5, 0, 0, row[1] + CRLF + row[2] + CRLF + row[3] + CRLF + row[4] + CRLF + row[5], "", ""},
        {0, 0, 5, "", "", row[1] + CRLF + row[2] + CRLF + row[3] + CRLF + row[4] + CRLF + row[5]},
        {3, 0, 2, row[1] + CRLF + row[2] + CRLF + row[3], "", row[4] + CRLF + row[5]},
        {0, 1, 4, "", row[1], row[2] + CRLF + row[3] + CRLF + row[4] + CRLF + row[5]},
        {4, 1, 0, row[1] + CRLF + row[2] + CRLF + row[3] + CRLF + row[4], row[5], ""},
        {4, 3, -2, "", "", ""}, // counts that do not fit set no column
        {6, 0, -1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows1 << "/" << c.rows2);
        QString t1, t2, t3;
        // 99 fits no case, so the comparison below proves that the call wrote the count.
        int rows3 = 99;
        // The result is true also for counts that do not fit; a caller can tell those by the
        // negative rows3.
        EXPECT_TRUE(TTTextSplit(items, t1, t2, t3, c.rows1, c.rows2, rows3));
        EXPECT_EQ(rows3, c.rows3);
        EXPECT_EQ(t1, c.text1);
        EXPECT_EQ(t2, c.text2);
        EXPECT_EQ(t3, c.text3);
    }
    QString t1 = "kept";
    QString t2, t3;
    int rows3 = 7;
    // Items that are all empty give false, and the call then leaves the caller's text and count as
    // they were.
    EXPECT_FALSE(TTTextSplit({"", ""}, t1, t2, t3, 1, 0, rows3));
    EXPECT_EQ(t1, "kept");
    EXPECT_EQ(rows3, 7);
}

// Rows wider than the paper's room go on in further rows under their text
// and read back as the points they were; rows of the user's own stay.
// Measured here in blanks, a digit two of them wide.
TEST_F(TTTextTest, RowsBrokenToThePaperReadBackAsThePoints)
{
    // A paper is a measuring function and the room in its units. Here "   1 aa bb" takes 3 + 2 + 1
    // + 5 = 11 of 12 and " cc" would make it 14, so "cc" goes to the next row. That row is set in
    // by six blanks, the width of "   1 "; after "   10 " it is 3 + 4 + 1 = 8.
    const TTPaper paper{[](const QString& s) {
                            double width = 0;
                            for (const QChar c : s)
                                width += c.isDigit() ? 2 : 1;
                            return width;
                        },
                        12};
    const struct {
        const char* name;
        QStringList items;
        bool indented;
        // The rows as they print, without marks. A word wider than the room is not cut but gets a
        // row to itself, and a row of exactly 12, such as "   aaaa bbbb", still fits.
        QStringList rows;
    } cases[] = {
        {"a long point", {"aa bb cc dd", "ee"}, false, {"   1 aa bb", "      cc dd", "   2 ee"}},
        {"past a two-digit number",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "jj kk ll"},
         false,
         {"   1 a", "   2 b", "   3 c", "   4 d", "   5 e", "   6 f", "   7 g", "   8 h", "   9 i", "   10 jj",
          "        kk", "        ll"}},
        {"at the left edge", {"aa bb cc dd", "ee"}, true, {"   1 aa bb", "cc dd", "   2 ee"}},
        {"a word wider than the room",
         {"a bbbbbbbbbbbbbbbb c", "d"},
         false,
         {"   1 a", "      bbbbbbbbbbbbbbbb", "      c", "   2 d"}},
        {"a row of the user's own that fits",
         {"aa ¶ bb", "cc ¶ dd"},
         false,
         {"   1 aa", "          bb", "   2 cc", "     dd"}},
        {"a row of the user's own at the left edge", {"aa", "bb ¶ cc"}, true, {"   1 aa", "   2 bb", "cc"}},
        {"a row of the user's own broken",
         {"aa", "bb ¶ cc dd ee ff"},
         false,
         {"   1 aa", "   2 bb", "     cc dd", "     ee ff"}},
        {"a single point", {"aaaa bbbb cccc"}, false, {"   aaaa bbbb", "   cccc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cfgTTIndentedLine = c.indented;
        const QString text = TTRowsOnPaper(TTTextFromItems(c.items), paper);
        // TTRowsOnPaper puts zero-width marks into the text, so they are taken out before the
        // visible rows are compared.
        EXPECT_EQ(Unmarked(text).split(CRLF), c.rows);
        QStringList expected = c.items;
        for (QString& item : expected)
            item.replace(" ¶ ", CRLF);
        // Reading back takes the marked text, since the marks are what tells a row of the user's
        // from one the paper broke off.
        EXPECT_EQ(TTItemsFromText(TTRowsJoined(text, paper), "", ""), expected);
        // The columns are cut from the rows as they print.
        QString t1, t2, t3;
        int rows3 = 0;
        // One row goes to the first column and none to the second, so the third gets all the
        // others: for "a long point" that is 3 - 1 = 2 rows, although it has only two points.
        ASSERT_TRUE(TTTextSplit(c.items, t1, t2, t3, 1, 0, rows3, paper));
        EXPECT_EQ(rows3, c.rows.size() - 1);
        EXPECT_EQ(Unmarked(t3), Text::RTrim(c.rows.mid(1).join(CRLF)));
    }
    // Without a room nothing is broken or joined.
    const QString row = "   1 aa bb cc dd ee ff gg";
    // An empty paper has no measuring function, so both calls must hand the text back unchanged.
    EXPECT_EQ(TTRowsOnPaper(row, {}), row);
    EXPECT_EQ(TTRowsJoined(row + CRLF + "      hh", {}), row + CRLF + "      hh");
}

// A row the user broke reads back as his own, also where it stands as a
// row the paper broke off would (at the left edge, or past as many blanks as
// the number before it takes); a row the paper broke off still joins. A text
// written before rows were marked reads as it always did.
TEST_F(TTTextTest, ARowTheUserBrokeComesBackBrokenInBothModes)
{
    // Every character one blank wide: "   2 " is five, as a row of the
    // user's own is set in.
    const TTPaper paper{[](const QString& s) { return static_cast<double>(s.size()); }, 12};
    // "   2 bbbbbbb" takes 5 + 7 = 12, the whole room. The user's "cc" therefore stands just where
    // a word broken off by the paper would, and its position cannot tell the two apart.
    const QStringList items{"aa", "bbbbbbb ¶ cc", "dd ee ff gg"};
    const struct {
        bool indented;
        QStringList rows;
    } cases[] = {
        {true, {"   1 aa", "   2 bbbbbbb", "cc", "   3 dd ee", "ff gg"}},
        {false, {"   1 aa", "   2 bbbbbbb", "     cc", "   3 dd ee", "     ff gg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indented ? "first line indented" : "rows set in");
        cfgTTIndentedLine = c.indented;
        const QString text = TTRowsOnPaper(TTTextFromItems(items), paper);
        EXPECT_EQ(Unmarked(text).split(CRLF), c.rows);
        // With the marks, "cc" comes back as a row of its own, while "ff gg", broken off by the
        // paper, joins its point again.
        EXPECT_EQ(TTItemsFromText(TTRowsJoined(text, paper), "", ""),
                  (QStringList{"aa", "bbbbbbb" + CRLF + "cc", "dd ee ff gg"}));
        // The marks add no rows to the count.
        EXPECT_EQ(TTItemsCount(text), c.rows.size());
        // Without the marks "cc" is taken for a broken-off row and joined with a blank.
        EXPECT_EQ(TTItemsFromText(TTRowsJoined(Unmarked(text), paper), "", ""),
                  (QStringList{"aa", "bbbbbbb cc", "dd ee ff gg"}));
        // Read without a room, the marks go all the same.
        EXPECT_EQ(TTRowsJoined(text, {}), Unmarked(text));
    }
}

TEST_F(TTTextTest, MarkedDimensionsAgainstPoints)
{
    // Takes the messages the check raises, so that silence can be tested as well as the text.
    RecordingMessageSink sink;
    const QStringList items{"Общие допуски", "**Размеры для справок", "*размер строчными"};
    EXPECT_EQ(TTDimMarksCheck(items, 6, 0, 1, 0, 0), QString()); // class 2 on both sides
    EXPECT_TRUE(sink.messages.isEmpty());

    const QString expected = "ВНИМАНИЕ!" + CRLF + CRLF + "Найдено размеров — 6" + CRLF + CRLF
                             + "Отсутствует пункт ТТ для размеров, помеченных *" + CRLF + CRLF
                             + "Не найдены размеры для пункта ТТ \"2 **Размеры для справок\"";
    // Two dimensions of class 1 have no point, because "*размер" in small letters does not count
    // as one, and the point of class 2 has no dimension. Both complaints go into one message,
    // which names the point with its place in the list, 2.
    EXPECT_EQ(TTDimMarksCheck(items, 6, 2, 0, 0, 0), expected);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), expected);

    // Three asterisks match the count of class 3, also with a blank between them and the word.
    EXPECT_EQ(TTDimMarksCheck({"*** Размер"}, 1, 0, 0, 1, 0), QString());
}
