#include "DbFixture.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString NAIMS = QStringLiteral("NAIMS");
const QString NAIM = QStringLiteral("NAIM");
const QString MATES = QStringLiteral("MATES");
const QString MATE = QStringLiteral("MATE");

} // namespace

TEST_F(DbFixture, TextFromDBWidthCrLfGivesTheStoredTextWithItsBreaks)
{
    ASSERT_TRUE(Sql(U("INSERT INTO NAIMS (NAIM_ID, NAIM, CAD, SP) VALUES (10, 'Болт специальный', '5', '2,x');"
                      "INSERT INTO NAIMS (NAIM_ID, NAIM, SP) VALUES (11, 'A B C D', '2,5,8');")));
    int rid = 0;
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("CAD"), U("БОЛТ СПЕЦИАЛЬНЫЙ"), rid),
              U("Болт\r\nспециальный"));
    EXPECT_EQ(rid, 10);
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), U("a b c d"), rid), U("A\r\nB\r\nC\r\nD"));
    EXPECT_EQ(rid, 11);
    rid = 7;
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), U("Шпилька"), rid), U("Шпилька"));
    EXPECT_EQ(rid, 7);
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), U("Винт"), rid), U("Винт"));
    EXPECT_EQ(rid, 1);
    EXPECT_TRUE(sink.messages.isEmpty());

    // A list that does not read as numbers: the message, and the text as far
    // as it got.
    EXPECT_EQ(halvin.TextFromDBWidthCrLf(NAIMS, NAIM, QStringLiteral("SP"), U("Болт специальный"), rid),
              U("Б\r\nолт специальный"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(U("TextFromDBWidthCrLf: ")));
}

TEST_F(DbFixture, RecordInToDBAddsRenamesAndDeletes)
{
    // Nothing stored: added, with its layout as an "SP" mask.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), U("Круг 10\r\nГОСТ 2590-2006"), 0), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE || '|' || SP FROM MATES WHERE MATE_ID > 2;")),
              QStringList{U("Круг 10 ГОСТ 2590-2006|8")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT SP FROM MASKS;")), QStringList{U("8")});

    // Stored once in other letters: that row takes the new writing.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), U("КРУГ 10 ГОСТ 2590-2006"), 0), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE || '|' || SP FROM MATES WHERE MATE_ID > 2;")),
              QStringList{U("КРУГ 10 ГОСТ 2590-2006|")});

    // Stored twice: one row is kept and updated, the other goes.
    ASSERT_TRUE(Sql(U("INSERT INTO MATES (MATE_ID, MATE, MATEAI) VALUES (9, 'круг 10 гост 2590-2006', 'x');")));
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), U("Круг 10\r\nГОСТ 2590-2006"), 0), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE || '|' || SP FROM MATES WHERE MATE_ID > 2;")),
              QStringList{U("Круг 10 ГОСТ 2590-2006|8")});

    // Rename by id, then delete by id.
    const QString id = Rows(QStringLiteral("SELECT MATE_ID FROM MATES WHERE MATE_ID > 2;")).value(0);
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), U("Круг 12"), id.toInt()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT MATE FROM MATES WHERE MATE_ID > 2;")), QStringList{U("Круг 12")});
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), QString(), 0), 0);
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), QString(), id.toInt()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM MATES;")), QStringList{U("2")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // A negative id with a text has nothing to change.
    EXPECT_EQ(halvin.RecordInToDB(MATES, MATE, QStringLiteral("SP"), U("Круг 14"), -1), -1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(U("RecordInToDB: ")));
}

TEST_F(DbFixture, RecordInToDBStoresAnApostropheAsTyped)
{
    EXPECT_EQ(halvin.RecordInToDB(NAIMS, NAIM, QStringLiteral("SP"), U("Кольцо d'Arc"), 0), 1);
    EXPECT_EQ(halvin.RecordInToDB(NAIMS, NAIM, QStringLiteral("SP"), U("Кольцо d'Arc"), 0), 1);
    EXPECT_EQ(Rows(U("SELECT COUNT(*) FROM NAIMS WHERE NAIM = 'Кольцо d''Arc';")), QStringList{U("1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DbFixture, TextInToDBKeepsOneRowPerText)
{
    const QString sql = QStringLiteral("SELECT FIRM || '|' || CAD || '|' || CMPU || '|' || USR || '|' || LENGTH(NOW) FROM FIRMS;");
    // No row: inserted with the change stamp.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                U("АО \"Завод\"\r\nг. Москва "), U("12"), U("PC1"), U("ivanov")),
              1);
    EXPECT_EQ(Rows(sql), QStringList{U("АО \"Завод\" г. Москва|12|PC1|ivanov|14")});
    // One row, found ignoring letter case: updated, the text as it was.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                U("ао \"завод\" г. москва"), U("3"), QString(), QString()),
              1);
    EXPECT_EQ(Rows(sql), QStringList{U("АО \"Завод\" г. Москва|3|||14")});
    // Two rows: one is kept and updated.
    ASSERT_TRUE(Sql(U("INSERT INTO FIRMS (FIRM, CAD) VALUES ('АО \"Завод\" г. Москва', '9');")));
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                U("АО \"Завод\" г. Москва"), U("4"), U("PC2"), U("petrov")),
              1);
    EXPECT_EQ(Rows(sql), QStringList{U("АО \"Завод\" г. Москва|4|PC2|petrov|14")});

    // Blanks and breaks only: nothing is written.
    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("CAD"),
                                U(" \r\n "), U("1"), QString(), QString()),
              -1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM FIRMS;")), QStringList{U("1")});
    EXPECT_TRUE(sink.messages.isEmpty());

    EXPECT_EQ(halvin.TextInToDB(QStringLiteral("FIRMS"), QStringLiteral("NOPE"), QStringLiteral("CAD"),
                                U("x"), U("1"), QString(), QString()),
              -1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(U("TextInToDB:\r\n\r\n")));
}
