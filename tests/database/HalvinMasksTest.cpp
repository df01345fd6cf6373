/*
 * Checks how line breaks in a text are remembered as a mask and put back into other texts of the
 * same shape. MaskToDB stores the shape and the break positions under a column name, and
 * StringWithBreak2 applies them from the cache that MaskToDB keeps in step. StringWithBreak reads
 * the table itself, so it also sees rows written past the object. Direct SQL inserts therefore
 * need ThisAppPath before the cache knows them.
 */
#include <QTemporaryDir>

#include "DbFixture.h"

namespace {

const QString SP = QStringLiteral("SP");

} // namespace

using HalvinMasksTest = DbFixture;

TEST_F(HalvinMasksTest, MaskToDBInsertsThenUpdatesAndTheCacheFollows)
{
    EXPECT_EQ(halvin.MaskToDB(S("Болт\r\nМ8"), SP), 1);
    // The key is the shape of the text with a blank where the break was. The number is the
    // one-based place of the carriage return: four letters of Болт, so 5.
    EXPECT_EQ(Rows(QStringLiteral("SELECT MASK || '|' || SP FROM MASKS;")), QStringList{S("Xxxw W0|5")});
    EXPECT_EQ(Masks(halvin).RowCount(), 2); // the mask and one empty row

    // A text of the same shape breaks the same way; others stay as they are.
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), SP), S("Винт\r\nМ6"));
    EXPECT_EQ(halvin.StringWithBreak2(S("Шайба 6"), SP), S("Шайба 6"));
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт\r\nМ6"), SP), S("Винт\r\nМ6"));
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), QStringLiteral("SP_PRMA")), S("Винт М6"));
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), QStringLiteral("XX")), S("Винт М6"));
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), QString()), S("Винт М6"));

    // Another column of the same key updates the one row.
    EXPECT_EQ(halvin.MaskToDB(S("Болт\r\nМ8"), QStringLiteral("SP_PRMA")), 1);
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), QStringLiteral("SP_PRMA")), S("Винт\r\nМ6"));
    // Without breaks the column's mask is cleared, at once in the cache.
    EXPECT_EQ(halvin.MaskToDB(S("Болт М8"), SP), 1);
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), SP), S("Винт М6"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MASKS;")), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinMasksTest, MaskKeysIgnoreLetterCaseAndTheCacheKeepsKeyOrder)
{
    ASSERT_TRUE(Sql(S("INSERT INTO MASKS (MASK, SP) VALUES ('xx-xx XX', '4,8');"
                      "INSERT INTO MASKS (MASK, SP) VALUES ('', '1');")));
    halvin.ThisAppPath(AppPath());
    // Places are counted in the text that already has its breaks. The first goes in at 4, after
    // "ab-", which moves the blank from 6 to 8, and there the second break replaces it.
    EXPECT_EQ(halvin.StringWithBreak2(S("ab-cd ef"), SP), S("ab-\r\ncd\r\nef"));

    EXPECT_EQ(halvin.MaskToDB(S("ab-cd\r\nEF"), SP), 1); // key xx-xx XX: the same row
    EXPECT_EQ(halvin.MaskToDB(S("A\r\nb"), SP), 1);      // a new key: inserted, cache rebuilt
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MASKS;")), QStringList{S("3")});
    const Table2D& m = Masks(halvin);
    // The stored row with an empty mask adds nothing beyond the closing empty row: three table
    // rows give three cache rows, where one gave two above.
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m(7, 0), S("X x"));
    EXPECT_EQ(m(7, 1), S("xx-xx XX"));
    EXPECT_EQ(m(0, 1), S("6"));
    EXPECT_TRUE(m(7, 2).isEmpty());
}

TEST_F(HalvinMasksTest, StringWithBreakReadsTheTableAsItIsNow)
{
    ASSERT_TRUE(Sql(S("INSERT INTO MASKS (MASK, SP_PRMB) VALUES ('Xxxw W0', '5');")));
    EXPECT_EQ(halvin.StringWithBreak2(S("Винт М6"), QStringLiteral("SP_PRMB")), S("Винт М6"));
    EXPECT_EQ(halvin.StringWithBreak(S("Винт М6"), QStringLiteral("SP_PRMB")), S("Винт\r\nМ6"));
    EXPECT_EQ(halvin.StringWithBreak(S("Винт М6"), SP), S("Винт М6"));
    EXPECT_EQ(halvin.StringWithBreak(S("Шайба"), SP), S("Шайба"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinMasksTest, MaskToDBReportsAnUnknownColumn)
{
    // The column name is refused as a whole, so the count below still finds the table, with no row
    // in it.
    EXPECT_EQ(halvin.MaskToDB(S("a\r\nb"), QStringLiteral("SP; DROP TABLE MASKS")), -1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(S("MaskToDB:\r\n")));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MASKS;")), QStringList{S("0")});
}

TEST(HalvinMasks, WithoutADatabaseNothingIsStoredAndNothingSaid)
{
    RecordingMessageSink sink;
    QTemporaryDir tmp;
    clsHalvin h;
    h.ThisAppPath(tmp.path());
    EXPECT_EQ(h.MaskToDB(S("a\r\nb"), SP), -1);
    EXPECT_EQ(h.StringWithBreak(S("a b"), SP), S("a b"));
    EXPECT_EQ(h.StringWithBreak2(S("a b"), SP), S("a b"));
    EXPECT_TRUE(sink.messages.isEmpty());
}
