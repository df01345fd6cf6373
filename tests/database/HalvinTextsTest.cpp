/*
 * Exercises the halvin calls that store texts and give them back with their line breaks. A text is
 * stored on one line, and a layout column beside it lists the positions where the breaks go. A
 * write without an id looks for the text ignoring letter case, then inserts, updates or merges
 * duplicates. Steps within a test build on the rows left by earlier ones, so they cannot be
 * reordered.
 */
#include "DbFixture.h"

namespace {

const QString NAIMS = QStringLiteral("NAIMS");
const QString NAIM = QStringLiteral("NAIM");
const QString MATES = QStringLiteral("MATES");
const QString MATE = QStringLiteral("MATE");

} // namespace

using HalvinTextsTest = DbFixture;

TEST_F(HalvinTextsTest, TextFromDBWidthCrLfGivesTheStoredTextWithItsBreaks)
{
    // Position 5 is the blank after "Болт". In "2,5,8" the positions count the breaks already
    // placed: the blanks of "A B C D" sit at 2, 4 and 6, but each CR LF that replaces a blank
    // shifts the rest by one, which gives 2, 5 and 8.
    ASSERT_TRUE(Sql(S("INSERT INTO NAIMS (NAIM_ID, NAIM, CAD, SP) VALUES (10, 'Болт специальный', '5', '2,x');"
                      "INSERT INTO NAIMS (NAIM_ID, NAIM, SP) VALUES (11, 'A B C D', '2,5,8');")));
    int rid = 0;
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("CAD"), S("БОЛТ СПЕЦИАЛЬНЫЙ"), rid),
              S("Болт\r\nспециальный"));
    EXPECT_EQ(rid, 10);
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), S("a b c d"), rid), S("A\r\nB\r\nC\r\nD"));
    EXPECT_EQ(rid, 11);
    // 7 is a marker: a text that is not stored comes back as given and leaves rid alone. A stored
    // text without breaks, such as "Винт", still sets rid to its row.
    rid = 7;
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), S("Шпилька"), rid), S("Шпилька"));
    EXPECT_EQ(rid, 7);
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), S("Винт"), rid), S("Винт"));
    EXPECT_EQ(rid, 1);
    EXPECT_TRUE(sink.messages.isEmpty());

    // A list that does not read as numbers: the message, and the text as far
    // as it got.
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), S("Болт специальный"), rid),
              S("Б\r\nолт специальный"));
    // The list is "2,x". Position 2 holds a letter, so the break goes in before it and nothing is
    // lost, whereas a blank is replaced. Then "x" fails and gives the message.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(S("TextFromDBWidthCrLf: ")));
}

TEST_F(HalvinTextsTest, RecordInToDBAddsRenamesAndDeletes)
{
    // Nothing stored: added, with its layout as an "SP" mask.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), S("Круг 10\r\nГОСТ 2590-2006"), 0), 1);
    // "Круг 10" has seven characters, so the break falls at position 8. The condition MATE_ID > 2
    // leaves out the two rows the table starts with.
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE || '|' || SP FROM MATES WHERE MATE_ID > 2;")),
              QStringList{S("Круг 10 ГОСТ 2590-2006|8")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT SP FROM MASKS;")), QStringList{S("8")});

    // Stored once in other letters: that row takes the new writing.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), S("КРУГ 10 ГОСТ 2590-2006"), 0), 1);
    // The new text has no break, so the old 8 is cleared. SP must become an empty text rather than
    // NULL, since || with a NULL would make the whole line NULL.
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE || '|' || SP FROM MATES WHERE MATE_ID > 2;")),
              QStringList{S("КРУГ 10 ГОСТ 2590-2006|")});

    // Stored twice: one row is kept and updated, the other goes.
    ASSERT_TRUE(Sql(S("INSERT INTO MATES (MATE_ID, MATE, MATEAI) VALUES (9, 'круг 10 гост 2590-2006', 'x');")));
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), S("Круг 10\r\nГОСТ 2590-2006"), 0), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE || '|' || SP FROM MATES WHERE MATE_ID > 2;")),
              QStringList{S("Круг 10 ГОСТ 2590-2006|8")});

    // Rename by id, then delete by id.
    const QString id = Rows(QStringLiteral("SELECT MATE_ID FROM MATES WHERE MATE_ID > 2;")).value(0);
    // The id was read back because the merge does not tell which of the two rows it keeps. From
    // here the id picks the row, not the text.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), S("Круг 12"), id.toInt()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE FROM MATES WHERE MATE_ID > 2;")), QStringList{S("Круг 12")});
    // An empty text means delete. With id 0 there is no row to delete, so the result is 0 and no
    // message appears.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), QString(), 0), 0);
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), QString(), id.toInt()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MATES;")), QStringList{S("2")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // A negative id with a text has nothing to change.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), S("Круг 14"), -1), -1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(S("RecordInToDB: ")));
}

TEST_F(HalvinTextsTest, RecordInToDBStoresAnApostropheAsTyped)
{
    // The second call must find the row stored by the first, so the apostrophe has to survive both
    // the search and the write; otherwise the count would not be 1.
    EXPECT_EQ(halvin.RecordInToDB(NAIMS, NAIM, QStringLiteral("SP"), S("Кольцо d'Arc"), 0), 1);
    EXPECT_EQ(halvin.RecordInToDB(NAIMS, NAIM, QStringLiteral("SP"), S("Кольцо d'Arc"), 0), 1);
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM NAIMS WHERE NAIM = 'Кольцо d''Arc';")), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinTextsTest, TextInToDBKeepsOneRowPerText)
{
    // NOW is shown by its length because its value changes from run to run.
    const QString sql =
        QStringLiteral("SELECT FIRM || '|' || CAD || '|' || CMPU || '|' || USR || '|' || LENGTH(NOW) FROM FIRMS;");
    // No row: inserted with the change stamp.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                S("АО \"Завод\"\r\nг. Москва "), S("12"), S("PC1"), S("ivanov")),
              1);
    EXPECT_EQ(Rows(sql), QStringList{S("АО \"Завод\" г. Москва|12|PC1|ivanov|14")});
    // One row, found ignoring letter case: updated, the text as it was.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                S("ао \"завод\" г. москва"), S("3"), QString(), QString()),
              1);
    // Unlike RecordInToDB, the update keeps the stored writing. The empty machine and user
    // arguments are written too and replace PC1 and ivanov.
    EXPECT_EQ(Rows(sql), QStringList{S("АО \"Завод\" г. Москва|3|||14")});
    // Two rows: one is kept and updated.
    ASSERT_TRUE(Sql(S("INSERT INTO FIRMS (FIRM, CAD) VALUES ('АО \"Завод\" г. Москва', '9');")));
    // The row just added by hand was given no stamp, yet whichever row is kept must end with PC2,
    // petrov and a NOW of 14 characters.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                S("АО \"Завод\" г. Москва"), S("4"), S("PC2"), S("petrov")),
              1);
    EXPECT_EQ(Rows(sql), QStringList{S("АО \"Завод\" г. Москва|4|PC2|petrov|14")});

    // Blanks and breaks only: nothing is written.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"), S(" \r\n "),
                                S("1"), QString(), QString()),
              -1);
    // This -1 comes without a message, while the unknown column below gives -1 with one, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM FIRMS;")), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());

    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("NOPE"), QStringLiteral("CAD"), S("x"), S("1"),
                                QString(), QString()),
              -1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(S("TextInToDB:\r\n\r\n")));
}
