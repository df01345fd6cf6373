/*
 * Checks the general row methods that take table and column names as text: counting, finding,
 * deleting, updating, listing and adding values, and the transactions around them. Each test
 * prepares rows by SQL, calls the halvin object and reads the tables back. Names are held against
 * the database and reported to the message sink when they don't exist, while a search without
 * result stays silent. Text compares without regard to letter case, Cyrillic included. The last
 * two tests hold one connection open, since a transaction lives no longer than its connection.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"

namespace {

using HalvinRecordsTest = DbFixture;

TEST_F(HalvinRecordsTest, RecordsCountHandsBackTheIdOfASingleRowOfTheFourTables)
{
    Sql(S("INSERT INTO MATES (MATE_ID, MATE) VALUES (8, 'Бронза'), (9, 'БРОНЗА');"
          "INSERT INTO TDOCS (TDOC_ID, TDOC) VALUES (3, 'Чертеж детали');"));
    struct Case {
        const char* tbl;
        const char* fld;
        const char* value;
        int count;
        int rid;
    } cases[] = {
        {"MATES", "MATE", "сталь 45 гост 1050-2013", 1, 1},  // Cyrillic letters ignore case
        {"MATES", "MATE", "Бронза", 2, -5},                  // two rows: id untouched
        {"TDOCS", "TDOC", "Чертеж детали", 1, -5},           // not one of the four tables
        {"mates", "MATE", "Сталь 45 ГОСТ 1050-2013", 1, -5}, // table names compare exactly
        {"NAIMS", "naim", "гайка", 1, 2},
        {"MATES", "MATE", "Медь", 0, -5},
    };
    for (const Case& c : cases) {
        // A value no row has, so an id that was not handed out is still recognisable. It is set
        // anew for each case.
        int rid = -5;
        EXPECT_EQ(halvin.RecordsCount(S(c.tbl), S(c.fld), S(c.value), {}, {}, {}, {}, &rid), c.count) << c.value;
        EXPECT_EQ(rid, c.rid) << c.value;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, RecordsCountMatchesEveryGivenPair)
{
    int rid = 0;
    // All three pairs have to fit the same row. With Гайки as the plural below, the name alone
    // still fits but the count is 0.
    EXPECT_EQ(halvin.RecordsCount(S("NAIMS"), S("NAIM"), S("Винт"), S("NAIMS"), S("Винты"), S("SECT_VP"),
                                  S("Стандартные изделия"), &rid),
              1);
    EXPECT_EQ(rid, 1);
    EXPECT_EQ(halvin.RecordsCount(S("NAIMS"), S("NAIM"), S("Винт"), S("NAIMS"), S("Гайки")), 0);
    // A pair without its column name is not used.
    EXPECT_EQ(halvin.RecordsCount(S("NAIMS"), S("NAIM"), S("Винт"), QString(), S("Гайки")), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, RecordsCountFailures)
{
    int rid = 3;
    // An empty value is refused silently, an empty column name further down with a message; in
    // both cases the id is not touched.
    EXPECT_EQ(halvin.RecordsCount(S("MATES"), S("MATE"), QString(), {}, {}, {}, {}, &rid), -1);
    EXPECT_EQ(rid, 3);
    EXPECT_TRUE(sink.messages.isEmpty());

    EXPECT_EQ(halvin.RecordsCount(S("MATES"), QString(), S("Сталь"), {}, {}, {}, {}, &rid), -1);
    EXPECT_EQ(rid, 3);
    ASSERT_EQ(sink.messages.size(), 1);
    // The two blanks before the equals sign are what is left around the empty column name.
    EXPECT_EQ(sink.messages[0].prompt, S("RecordsCount: в базе данных нет столбца «» (MATES,  = Сталь)"));
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());

    // A table the file lacks: its name, the column and the value stay apart.
    ASSERT_TRUE(Sql(S("DROP TABLE PROJS;")));
    // Returns -1, not 0, so a missing table can't be mistaken for one without matches.
    EXPECT_EQ(halvin.RecordsCount(S("PROJS"), S("PROJ"), S("ПР-01")), -1);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].prompt, S("RecordsCount: в базе данных нет таблицы «PROJS» (PROJS, PROJ = ПР-01)"));
}

TEST_F(HalvinRecordsTest, DeletingRows)
{
    // The result is the number of deleted rows, and finding none is no error.
    EXPECT_EQ(halvin.RecordIsDelete(S("MATES"), S("MATE_ID"), 99), 0);
    EXPECT_EQ(halvin.RecordIsDelete(S("MATES"), S("MATE_ID"), 2), 1);
    // The column holds Б, NULL, А and Б. The small б removes both capitals, a second call finds
    // nothing, and two rows remain.
    EXPECT_EQ(halvin.RecordDeleteByVal(S("FAMIS"), S("FAM1"), S("б")), 2);
    EXPECT_EQ(halvin.RecordDeleteByVal(S("FAMIS"), S("FAM1"), S("б")), 0);
    EXPECT_EQ(Rows(S("SELECT MATE_ID FROM MATES;")), QStringList{S("1")});
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM FAMIS;")), QStringList{S("2")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, TestingForRows)
{
    EXPECT_EQ(halvin.RecordIsExist(S("USERS"), S("LOGIN"), S("IVANOV")), 1);
    EXPECT_EQ(halvin.RecordIsExist(S("USERS"), S("LOGIN"), S("sidorov")), 0);
    // The table name is accepted in lower case here, although RecordsCount hands out no id for
    // "mates".
    EXPECT_TRUE(halvin.RecordsIsExist(S("users")));
    EXPECT_FALSE(halvin.RecordsIsExist(S("ECO_CONT")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, NamesOutsideTheSchemaAreReportedAndFail)
{
    EXPECT_EQ(halvin.RecordIsExist(S("MATES; DROP TABLE MATES"), S("MATE"), S("x")), -1);
    EXPECT_EQ(halvin.RecordIsExist(S("MATES"), S("MATE='x' OR 1=1 --"), S("x")), -1);
    // A table that SQLite keeps for itself is not accepted either, though it exists in the file.
    EXPECT_FALSE(halvin.RecordsIsExist(S("sqlite_master")));
    // FieldUpdate answers a wrong name with 0, the same as for no matching row; only the message
    // tells the two apart.
    EXPECT_EQ(halvin.FieldUpdate(S("MATES"), S("UNIT"), S("кг"), S("NOPE"), 1), 0);
    ASSERT_EQ(sink.messages.size(), 4);
    EXPECT_EQ(sink.messages[0].prompt, S("RecordIsExist: в базе данных нет таблицы «MATES; DROP TABLE MATES»"));
    EXPECT_EQ(sink.messages[1].prompt, S("RecordIsExist: в базе данных нет столбца «MATE='x' OR 1=1 --»"));
    EXPECT_EQ(sink.messages[2].prompt, S("RecordsIsExist: в базе данных нет таблицы «sqlite_master»"));
    // FieldUpdate reports through the common box: title and version.
    EXPECT_EQ(sink.messages[3].prompt, S("FieldUpdate: в базе данных нет столбца «NOPE»"));
    EXPECT_EQ(sink.messages[3].caption, Commun::ProgramTitleVersion());
    EXPECT_EQ(sink.messages[3].style, vbExclamation);
    // The fixture's two materials are still there, so neither of the first two calls ran the SQL
    // inside its argument.
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM MATES;")), QStringList{S("2")});
}

TEST_F(HalvinRecordsTest, ExtractFromFieldGivesDistinctValuesInOrderIgnoringCase)
{
    // FAM1 holds Б, Null, А, Б.
    EXPECT_EQ(halvin.ExtractFromField(S("FAMIS"), S("FAM1")), (QStringList{S("А"), S("Б")}));

    Sql(S("INSERT INTO LITS (LIT) VALUES ('б'), ('В'), ('а'), ('Б'), ('б'), ('');"));
    const QStringList lits = halvin.ExtractFromField(S("LITS"), S("LIT"));
    // Six rows give four values: the three spellings of б count as one and the empty text counts
    // as a value.
    ASSERT_EQ(lits.size(), 4) << lits.join(u'|').toStdString();
    EXPECT_EQ(lits[0], QString());
    EXPECT_EQ(lits[1], S("а"));
    // Which spelling of б is kept is left open, so the check folds the case.
    EXPECT_EQ(lits[2].toLower(), S("б"));
    EXPECT_EQ(lits[3], S("В"));

    // Nothing found: one empty text.
    EXPECT_EQ(halvin.ExtractFromField(S("LITS"), S("STAGE")), QStringList{QString()});
    EXPECT_EQ(halvin.ExtractFromField(S("TTSTORS"), S("STOR_NAME")), QStringList{QString()});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, ExtractFromFieldWithOrderAndCondition)
{
    Sql(S("INSERT INTO PROJS (PROJ_ID, PROJ, STATUS) VALUES (1, 'Б-2', 'old'), (2, 'А-1', 'rev'), (3, 'Б-2', 'rev');"));
    // Ordered by another column, repeats kept.
    EXPECT_EQ(halvin.ExtractFromField(S("PROJS"), S("PROJ"), S("PROJ_ID")),
              (QStringList{S("Б-2"), S("А-1"), S("Б-2"), S("ПР-01")}));
    // REV finds the status rev. Without an order column the values are sorted and distinct again.
    EXPECT_EQ(halvin.ExtractFromField(S("PROJS"), S("PROJ"), QString(), S("STATUS"), S("REV")),
              (QStringList{S("А-1"), S("Б-2"), S("ПР-01")}));
    EXPECT_TRUE(sink.messages.isEmpty());
    // A wrong column gives a list with no elements, unlike the single empty text for nothing
    // found.
    EXPECT_TRUE(halvin.ExtractFromField(S("PROJS"), S("NOPE")).isEmpty());
    EXPECT_EQ(sink.LastPrompt(), S("ExtractFromField: в базе данных нет столбца «NOPE»"));
}

TEST_F(HalvinRecordsTest, AttrToDBAddsAValueOnce)
{
    EXPECT_EQ(halvin.AttrToDB(S("JOBS"), S("JOB4"), S("Н. контр.")), 1);
    // The same text in other letter case counts as present, so the first spelling is the one that
    // stays.
    EXPECT_EQ(halvin.AttrToDB(S("JOBS"), S("JOB4"), S("н. КОНТР.")), 0);
    EXPECT_EQ(halvin.AttrToDB(S("JOBS"), S("JOB4"), QString()), 0);
    EXPECT_EQ(Rows(S("SELECT JOB4 FROM JOBS;")), QStringList{S("Н. контр.")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, ApostropheAndWildcardsAreStoredAndFoundIntact)
{
    // Quotes, an apostrophe, the LIKE wildcards % and _, and a text that looks like SQL: each has
    // to come back exactly as written.
    const QStringList values = {S("ООО \"Рога и копыта\" д'Артаньян"), S("100% хлопок"), S("A_B"),
                                S("'; DROP TABLE FIRMS; --")};
    for (const QString& v : values) {
        EXPECT_EQ(halvin.AttrToDB(S("FIRMS"), S("FIRM"), v), 1) << v.toStdString();
        EXPECT_EQ(halvin.RecordIsExist(S("FIRMS"), S("FIRM"), v), 1) << v.toStdString();
    }
    // Equality is not a pattern.
    EXPECT_EQ(halvin.RecordIsExist(S("FIRMS"), S("FIRM"), S("100 хлопок")), 0);
    EXPECT_EQ(halvin.RecordIsExist(S("FIRMS"), S("FIRM"), S("AxB")), 0);
    QStringList stored = Rows(S("SELECT FIRM FROM FIRMS;"));
    QStringList expected = values;
    // The query has no ORDER BY, so both lists are sorted before they are compared.
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(halvin.RecordDeleteByVal(S("FIRMS"), S("FIRM"), values[0]), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, FieldUpdateByNumberByTextAndByPairs)
{
    EXPECT_EQ(halvin.FieldUpdate(S("MATES"), S("UNIT"), S("кг"), S("MATE_ID"), 2), 1);
    // When a key text is given it picks the row and the number 0 is not used as a key. The row
    // with id 1 then holds the 7.
    EXPECT_EQ(halvin.FieldUpdate(S("MATES"), S("SP"), S("7"), S("MATE"), 0, S("сталь 45 гост 1050-2013")), 1);
    EXPECT_EQ(halvin.FieldUpdate(
                  S("REGISTRY"), S("NAIM"), S("Крышка"),
                  clsHalvin::KeyValues{{S("FIRM"), S("АБВГ")}, {S("CODE"), S("123456")}, {S("NUMB"), S("001")}}),
              1);
    // The pairs are joined by "and": the firm fits, but no row has the number 002, so nothing is
    // changed.
    EXPECT_EQ(halvin.FieldUpdate(S("REGISTRY"), S("NAIM"), S("Крышка"),
                                 clsHalvin::KeyValues{{S("FIRM"), S("АБВГ")}, {S("NUMB"), S("002")}}),
              0);
    EXPECT_EQ(halvin.FieldUpdate(S("MATES"), S("UNIT"), QString(), S("MATE_ID"), 1), 1);
    EXPECT_EQ(Rows(S("SELECT UNIT FROM MATES ORDER BY MATE_ID;")), (QStringList{QString(), S("кг")}));
    EXPECT_EQ(Rows(S("SELECT SP FROM MATES WHERE MATE_ID = 1;")), QStringList{S("7")});
    EXPECT_EQ(Rows(S("SELECT NAIM FROM REGISTRY;")), QStringList{S("Крышка")});
    // The empty text is written as such, not as Null.
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM MATES WHERE UNIT = '';")), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, IDFromDB)
{
    EXPECT_EQ(halvin.IDFromDB(S("PROJS"), S("PROJ_ID"), S("PROJ"), S("пр-01")), 5);
    EXPECT_EQ(halvin.IDFromDB(S("PROJS"), S("PROJ_ID"), S("PROJ"), S("ПР-02")), -1);
    // An empty value gives the same -1 as an unknown one, without a message.
    EXPECT_EQ(halvin.IDFromDB(S("PROJS"), S("PROJ_ID"), S("PROJ"), QString()), -1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, MaxCounterValue)
{
    // The rows pile up from case to case, as nothing is deleted between them. An empty table gives
    // -1, which keeps it apart from a table whose highest id is 0.
    struct Case {
        const char* rows;
        int expected;
    } cases[] = {
        {"", -1},
        {"INSERT INTO TTS (TT_ID, TT) VALUES (0, 'a');", 0},
        {"INSERT INTO TTS (TT_ID) VALUES (1), (2), (3), (4), (5), (6), (7);", 7},
    };
    for (const Case& c : cases) {
        Sql(S(c.rows));
        EXPECT_EQ(MaxCounterValue(halvin, S("TTS"), S("TT_ID")), c.expected) << c.rows;
    }
    EXPECT_EQ(MaxCounterValue(halvin, S("ECO_CONT"), S("cont_id")), -1);
    EXPECT_TRUE(sink.messages.isEmpty());
    // An unknown column also gives -1, but this time with a message.
    EXPECT_EQ(MaxCounterValue(halvin, S("TTS"), S("NOPE")), -1);
    EXPECT_EQ(sink.LastPrompt(), S("MaxCounterValue: в базе данных нет столбца «NOPE»"));
}

TEST_F(HalvinRecordsTest, NestedTransactionRollsBackOnlyItsOwnPart)
{
    bool bConn = false;
    // Opens the connection and notes in bConn whether it was open before. The same variable has to
    // go to ConnEnd, which closes what was opened here.
    ASSERT_TRUE(halvin.ConnIsExist(bConn));
    ASSERT_TRUE(TransBegin(halvin));
    EXPECT_EQ(halvin.AttrToDB(S("LITS"), S("LIT"), S("О1")), 1); // commits into the outer transaction
    ASSERT_TRUE(TransBegin(halvin));
    EXPECT_EQ(halvin.AttrToDB(S("LITS"), S("LIT"), S("А")), 1);
    // Undoes the inner part with the value А and returns false, as nothing was committed. The
    // outer transaction stays open with О1 in it.
    EXPECT_FALSE(TransEnd(halvin, false));
    EXPECT_TRUE(TransEnd(halvin, true));
    halvin.ConnEnd(bConn);
    EXPECT_EQ(Rows(S("SELECT LIT FROM LITS;")), QStringList{S("О1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinRecordsTest, UnfinishedTransactionIsLostWithTheConnection)
{
    bool bConn = false;
    ASSERT_TRUE(halvin.ConnIsExist(bConn));
    ASSERT_TRUE(TransBegin(halvin));
    EXPECT_EQ(halvin.AttrToDB(S("LITS"), S("LIT"), S("О1")), 1);
    // Closing without TransEnd drops the insert, although AttrToDB had already reported 1 for it.
    halvin.ConnEnd(bConn);
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM LITS;")), QStringList{S("0")});
    EXPECT_EQ(halvin.AttrToDB(S("LITS"), S("LIT"), S("О1")), 1); // a fresh connection starts clean
}

} // namespace
