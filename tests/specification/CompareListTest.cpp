/*
 * Checks how the Compare functions bring two item lists together and show where they differ. Rows
 * written as short strings become tables through CompareSide; MeetSides joins the two tables into
 * list rows by item, and DiffMark then changes those rows in place, adding bullets and the red
 * color, and returns the number of red rows. CompareRowText flattens a finished row so that one
 * string comparison covers its color and four cells. The later tests feed hand-made rows to the
 * pop-up and copy functions, and plain flags to the search for the next red row.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "specification/CompareList.h"

namespace {

// A side table as the readers give it: t(1, r) item, t(2, r) text, t(3, r)
// quantity; "item|text|quantity" a row.
Table2D CompareSide(const QStringList& rows)
{
    // Four fields and no rows yet. Field 0 stays empty in the appended rows, so that item, text
    // and quantity land on fields 1 to 3.
    Table2D t(4, 0);
    for (const QString& row : rows) {
        // value() gives an empty string past the end of the split, so a row written as "" becomes
        // a row of blank fields and needs no special case.
        const QStringList f = row.split(u'|');
        t.AppendRow({QString(), f.value(0), f.value(1), f.value(2)});
    }
    return t;
}

// A row as "item: ex text | ex qty | sw text | sw qty", "!" before it when red.
QString CompareRowText(const ListRow& row)
{
    // The cells are read by index without a check, so the row must already have its sub items, as
    // the rows from MeetSides do.
    const QStringList& s = row.subItems;
    return (row.color == RowColor::Red ? QStringLiteral("!") : QString()) + row.text + QStringLiteral(": ")
           + QStringList{s[Compare::SubObnaEx], s[Compare::SubKoliEx], s[Compare::SubObnaSw], s[Compare::SubKoliSw]}
                 .join(QStringLiteral(" | "));
}

} // namespace

TEST(CompareList, DiffMarkTable)
{
    // The comparison is not symmetric. The CAD text may go on after the spreadsheet's words, but a
    // word more in the spreadsheet marks the row; a comma in the spreadsheet's quantity meets a
    // point in the CAD one, but not the other way round. Quantities are not compared as numbers:
    // "2" against "2,0" is marked, while "1 000" meets "1000" because blanks are dropped.
    const struct {
        const char* name;
        const char* ex;
        const char* sw;
        const char* marked;
    } cases[] = {
        {"spreadsheet only", "7|АБВГ.007 Гайка|2", "", "!7: АБВГ.007 Гайка • | 2 • |  • |  •"},
        {"CAD only", "", "7|АБВГ.007 Гайка|2", "!7:  |  • | АБВГ.007 Гайка | 2 •"},
        {"blanks and case apart", "7|АБВГ.007  гайка|2", "7|абвг.007 Гай ка|2",
         "7: АБВГ.007  гайка | 2 | абвг.007 Гай ка | 2"},
        {"CAD adds words", "7|Болт М6|2", "7|Болт М6 ГОСТ 7798-70|2", "7: Болт М6 | 2 | Болт М6 ГОСТ 7798-70 | 2"},
        {"spreadsheet has a word more", "7|Болт М6 длинный|2", "7|Болт М6|2",
         "!7: Болт М6 длинный • | 2 | Болт М6 • | 2"},
        {"0,5 against 0.5", "7|Лист|0,5", "7|Лист|0.5", "7: Лист | 0,5 | Лист | 0.5"},
        {"0.5 against 0,5", "7|Лист|0.5", "7|Лист|0,5", "!7: Лист | 0.5 • | Лист | 0,5 •"},
        {"2 against 2,0", "7|Лист|2", "7|Лист|2,0", "!7: Лист | 2 • | Лист | 2,0 •"},
        {"a blank between digits", "7|Лист|1 000", "7|Лист|1000", "7: Лист | 1 000 | Лист | 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ex = QString::fromUtf8(c.ex), sw = QString::fromUtf8(c.sw);
        // An empty string here means a side without rows. Passing it on to CompareSide would give
        // one blank row instead.
        QList<ListRow> rows = Compare::MeetSides(CompareSide(ex.isEmpty() ? QStringList() : QStringList{ex}),
                                                 CompareSide(sw.isEmpty() ? QStringList() : QStringList{sw}));
        // Stops the test when the row is missing, since rows[0] is read below.
        ASSERT_EQ(rows.size(), 1);
        // Must run before the row is turned into text, as the bullets and the color come from this
        // call.
        const int nDiff = Compare::DiffMark(rows);
        EXPECT_EQ(CompareRowText(rows[0]), QString::fromUtf8(c.marked));
        // The "!" that opens the expected text also gives the expected count, which with a single
        // row is 1 or 0.
        EXPECT_EQ(nDiff, c.marked[0] == '!' ? 1 : 0);
        EXPECT_EQ(rows[0].key, QStringLiteral("7_"));
    }
}

TEST(CompareList, MeetsUnderTheItemInItsOrder)
{
    // Set up ahead of MeetSides, because the message about repeated items comes during that call.
    RecordingMessageSink sink;
    // Item 7 stands three times in the spreadsheet and twice in CAD, yet one message is expected,
    // about the spreadsheet. The spreadsheet's first row for the item stands, with quantity 1,
    // while on the CAD side the later row with 1 replaces the one with 5, so the two sides agree.
    // The rows without an item, "|Лишняя|1" and the blank one, leave no trace in the result.
    QList<ListRow> rows = Compare::MeetSides(
        CompareSide({"7|Гайка|1", "12|Болт|2", "7|Гайка другая|3", "7|Гайка|4", "|Лишняя|1", "3|Ось|1"}),
        CompareSide({"", "3|Ось|1", "12|Болт|2", "7|Гайка|5", "7|Гайка|1", "20|Шайба|4"}));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("Номер позиции \"7\"\r\nв спецификации MS Excel\r\nпроставлен более одного раза"));
    EXPECT_EQ(Compare::DiffMark(rows), 1);
    QStringList texts;
    for (const ListRow& row : rows)
        texts << CompareRowText(row) + u' ' + row.subItems[Compare::SubSort];
    // The sort cell is the item padded to five digits, which puts 00007 before 00012; as plain
    // text "12" would come before "3". Item 20 is the one red row.
    EXPECT_EQ(texts, (QStringList{"3: Ось | 1 | Ось | 1 00003", "7: Гайка | 1 | Гайка | 1 00007",
                                  "12: Болт | 2 | Болт | 2 00012", "!20:  |  • | Шайба | 4 • 00020"}));
}

// However many rows repeat items with other texts, one message names them,
// each once, the first ten and a count of the rest.
TEST(CompareList, RepeatedItemsInOneMessage)
{
    // The repeats run in the outer loop, so equal items lie a whole pass apart instead of next to
    // each other. The pass number goes into the text: the first row of an item reads "Деталь 0",
    // the next "Деталь 1".
    const auto side = [](int nItems, int nTimes) {
        QStringList rows;
        for (int t = 0; t < nTimes; ++t)
            for (int i = 1; i <= nItems; ++i)
                rows << QStringLiteral("%1|Деталь %2|1").arg(i).arg(t);
        return CompareSide(rows);
    };
    // With 2,500 items given twice, ten are named and 2500 - 10 = 2490 are counted. The wording
    // also changes between one item and several.
    const struct {
        const char* name;
        Table2D ex;
        const char* prompt;
    } cases[] = {
        {"one item in 5,000 rows", side(1, 5000),
         "Номер позиции \"1\"\r\nв спецификации MS Excel\r\nпроставлен более одного раза"},
        {"three items thrice", side(3, 3),
         "Номера позиций \"1\", \"2\", \"3\"\r\nв спецификации MS Excel\r\nпроставлены более одного раза"},
        {"2,500 items twice", side(2500, 2),
         "Номера позиций \"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\", \"9\", \"10\" и еще 2490\r\n"
         "в спецификации MS Excel\r\nпроставлены более одного раза"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        // The other side is an empty table, so the repeats can come from the spreadsheet side
        // alone.
        const QList<ListRow> rows = Compare::MeetSides(c.ex, Table2D(4, 0));
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.LastPrompt(), QString::fromUtf8(c.prompt));
        // The first row of each item stands.
        EXPECT_EQ(rows[0].subItems[Compare::SubObnaEx], QStringLiteral("Деталь 0"));
    }
}

TEST(CompareList, PopUpAndCopies)
{
    // Copies 0 and 1 are the spreadsheet and CAD texts without their " •" marks, and copy 2 joins
    // both with a tab, kept even when one side is empty. Texts that differ in blanks alone hide
    // the two single items and leave the joint one, captioned with the spreadsheet text. The row
    // with both texts blank expects the count disabled although its quantities are 1 and 2.
    const struct {
        const char* name;
        QStringList sub; // ex text, ex qty, sw text, sw qty
        bool bShow;
        const char* captions[3]; // "" for a hidden item
        bool bCount;
        const char* copies[3];
    } cases[] = {
        {"apart only in blanks",
         {"Болт  М6 •", "2", "Болт М6 •", "2"},
         true,
         {"", "", "Копировать  Болт  М6"},
         false,
         {"Болт  М6", "Болт М6", "Болт  М6\tБолт М6"}},
        {"texts and quantities apart",
         {"Болт •", "2 •", "Винт •", "3 •"},
         true,
         {"Копировать  Болт", "Копировать  Винт", "Копировать  Болт   Винт"},
         true,
         {"Болт", "Винт", "Болт\tВинт"}},
        {"spreadsheet only",
         {"Болт •", "2 •", " •", " •"},
         true,
         {"Копировать  Болт", "", ""},
         true,
         {"Болт", "", "Болт\t"}},
        {"CAD only", {"", " •", "Винт", "3 •"}, true, {"", "Копировать  Винт", ""}, true, {"", "Винт", "\tВинт"}},
        {"both blank", {" ", "1", "", "2"}, false, {"", "", ""}, false, {" ", "", " \t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListRow row{QStringLiteral("7_"), QStringLiteral("7"), {}};
        row.subItems = c.sub;
        // The sort text follows the four texts as a fifth cell.
        row.subItems << QStringLiteral("00007");
        const Compare::PopUp p = Compare::PopUpPrepare(row);
        EXPECT_EQ(p.bShow, c.bShow);
        EXPECT_EQ(p.bCountEnabled, c.bCount);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.visible[i], c.captions[i][0] != 0);
            // A hidden item's caption is left unchecked, but its copy text is still compared
            // below.
            if (p.visible[i]) {
                EXPECT_EQ(p.captions[i], QString::fromUtf8(c.captions[i]));
            }
            EXPECT_EQ(Compare::CopyText(row, i), QString::fromUtf8(c.copies[i]));
        }
    }
}

TEST(CompareList, DiffGoToStopsAtEitherEnd)
{
    // The search begins beside the start row and does not wrap round: from 1 a step of 1 passes
    // row 2 and finds 3, while from 3 it sees only row 4, which is not red, and gives -1.
    const QList<bool> red{false, true, false, true, false};
    const struct {
        int start;
        int step;
        int found;
    } cases[] = {{0, 1, 1}, {1, 1, 3}, {3, 1, -1}, {4, -1, 3}, {3, -1, 1}, {1, -1, -1}, {0, -1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Compare::DiffGoTo(red, c.start, c.step), c.found) << c.start << " " << c.step;
    // An empty list gives -1 too, even though start 0 is no valid row in it.
    EXPECT_EQ(Compare::DiffGoTo({}, 0, 1), -1);
}
