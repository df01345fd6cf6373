/*
 * Drives the TT methods of halvin against a database: points with their groups, favourites and
 * numbered storages in TTS, storage names in TTSTORS, and the text of a drawing in DOCUS. Writes
 * go through halvin and are read back by its own methods or by plain SQL, while the sink records
 * what was reported. Steps within a test build on each other, as new points take the next free id
 * and later lines name those ids. Result tables are indexed by column, then row.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "DbFixture.h"
#include "TestSupport.h"
#include "database/tt/HalvinTT.h"

namespace {

// A library with its reserved rows 1 to 11, three groups and two rows that
// define none.
class TTLibraryTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        QString sql;
        for (int id = 1; id <= 11; ++id)
            sql += QStringLiteral("INSERT INTO TTS (TT_ID, TT) VALUES (%1, 'reserved %1');").arg(id);
        // Rows 20 to 22 are the groups. Row 23, named "3", and row 24, with an empty name, must
        // not be listed as groups. As 24 is the highest id, the first point added in a test gets
        // 25.
        sql += S("INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES (20, '02', 'Покрытия'),"
                 " (21, '01', 'Общие'), (22, '02.1', 'Краска'), (23, '03', '3'), (24, '04', '');");
        Sql(sql);
    }
};

TEST_F(TTLibraryTest, PointsRoundTripWithTheirGroups)
{
    Table2D groups = halvin.TTGroups();
    // Sorted by group number, although "02" was stored before "01".
    EXPECT_EQ(Column(groups, 0), QStringList({"01", "02", "02.1"}));
    EXPECT_EQ(Column(groups, 1), QStringList({S("Общие"), S("Покрытия"), S("Краска")}));

    // The id is passed in and out: 0 asks for a new point, and the call writes the new id back.
    int rid = 0;
    EXPECT_EQ(halvin.TTPointInToDB(S("Острые кромки притупить"), rid, "01", S("по ГОСТ")), 1);
    EXPECT_EQ(rid, 25);
    rid = 0;
    EXPECT_EQ(halvin.TTPointInToDB(S("Покрыть эмалью 'ПФ-115'"), rid, "02.1", ""), 1);
    EXPECT_EQ(rid, 26);

    // A text already stored is not added again.
    rid = 0;
    // The comparison ignores case and also the group: the stored point is in "01", yet the same
    // text for "02" is refused with -1 and the id stays 0.
    EXPECT_EQ(halvin.TTPointInToDB(S("острые кромки ПРИТУПИТЬ"), rid, "02", ""), -1);
    EXPECT_EQ(rid, 0);

    // A change names an id: text and explanation change, the group stays.
    rid = 25;
    EXPECT_EQ(halvin.TTPointInToDB(S("Кромки притупить"), rid, "02", S("новое")), 1);
    EXPECT_EQ(Rows(S("SELECT GRP_NUMB || '|' || DESCRIPTION FROM TTS WHERE TT_ID = 25;")),
              QStringList({S("01|новое")}));

    // A reserved id is never changed in place: a new point is added.
    rid = 5;
    EXPECT_EQ(halvin.TTPointInToDB(S("Маркировать"), rid, "02", ""), 1);
    // The caller's id stays 5 although the new row got 27, so it cannot be used to find the added
    // point.
    EXPECT_EQ(rid, 5);
    EXPECT_EQ(Rows(S("SELECT TT FROM TTS WHERE TT_ID IN (5, 27) ORDER BY TT_ID;")),
              QStringList({"reserved 5", S("Маркировать")}));

    // Asking for "02" also brings the points of its subgroup "02.1", which is how point 26 gets
    // in.
    Table2D points = halvin.TTPointsFromDB("02");
    EXPECT_EQ(Column(points, 1), QStringList({S("Маркировать"), S("Покрыть эмалью 'ПФ-115'")}));
    EXPECT_EQ(Column(points, 0), QStringList({"27", "26"}));
    // An empty group asks for the points of all groups: 25, 26 and 27. Group rows and reserved
    // rows are not among them.
    EXPECT_EQ(halvin.TTPointsFromDB("").RowCount(), 3);
    EXPECT_EQ(halvin.TTPointsFromDB("02.1").RowCount(), 1);

    // Moving points between groups, up to the first empty text.
    Table2D moves(3, 3);
    moves(HalvinTT::PointText, 0) = S("Маркировать");
    moves(HalvinTT::PointGroup, 0) = "03";
    moves(HalvinTT::PointGroup, 1) = "01";
    moves(HalvinTT::PointText, 2) = S("Кромки притупить");
    EXPECT_EQ(halvin.TTPointsGroupChange(moves), 1);
    EXPECT_EQ(Column(halvin.TTPointsFromDB("03"), 1), QStringList({S("Маркировать")}));

    // Deleting takes the point away; a reserved row is never deleted.
    rid = 26;
    // An empty text together with an id asks for deletion; for a reserved id the same call returns
    // 0.
    EXPECT_EQ(halvin.TTPointInToDB("", rid, "", ""), 1);
    rid = 3;
    EXPECT_EQ(halvin.TTPointInToDB("", rid, "", ""), 0);
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM TTS WHERE TT_ID IN (3, 26);")), QStringList({"1"}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TTLibraryTest, AMoveByNumberTakesThatPointAloneAndAllRowsInOneStep)
{
    // Points 30 and 31 differ only in case, so their text alone could not tell which one is meant.
    // Only the id lets 30 move while 31 stays.
    Sql(S("INSERT INTO TTS (TT_ID, TT, GRP_NUMB) VALUES (30, 'Кромки притупить', '01'),"
          " (31, 'кромки притупить', '01'), (32, 'Маркировать', '01'), (33, 'Покрыть', '02');"));
    // Rows by number, then one by text; the first empty text ends the batch.
    Table2D moves(3, 4);
    moves(HalvinTT::PointId, 0) = "30";
    moves(HalvinTT::PointText, 0) = S("Кромки притупить");
    moves(HalvinTT::PointGroup, 0) = "02.1";
    moves(HalvinTT::PointId, 1) = "33";
    moves(HalvinTT::PointText, 1) = S("Покрыть");
    moves(HalvinTT::PointGroup, 1) = "03";
    moves(HalvinTT::PointText, 2) = S("Маркировать");
    moves(HalvinTT::PointGroup, 2) = "02";
    // This row has an id and a group but no text, so it ends the batch and 31 keeps "01".
    moves(HalvinTT::PointId, 3) = "31";
    moves(HalvinTT::PointGroup, 3) = "03";
    EXPECT_EQ(halvin.TTPointsGroupChange(moves), 3);
    EXPECT_EQ(Rows("SELECT TT_ID || ':' || GRP_NUMB FROM TTS WHERE TT_ID >= 30 ORDER BY TT_ID;"),
              QStringList({"30:02.1", "31:01", "32:02", "33:03"}));

    // A failing row takes the others back with it.
    Sql("CREATE TRIGGER no_04 BEFORE UPDATE OF GRP_NUMB ON TTS WHEN NEW.GRP_NUMB = '04'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Table2D refused(3, 2);
    refused(HalvinTT::PointId, 0) = "30";
    refused(HalvinTT::PointText, 0) = S("Кромки притупить");
    refused(HalvinTT::PointGroup, 0) = "03";
    refused(HalvinTT::PointId, 1) = "32";
    refused(HalvinTT::PointText, 1) = S("Маркировать");
    refused(HalvinTT::PointGroup, 1) = "04";
    EXPECT_EQ(halvin.TTPointsGroupChange(refused), 0);
    EXPECT_EQ(Rows("SELECT GRP_NUMB FROM TTS WHERE TT_ID IN (30, 32) ORDER BY TT_ID;"), QStringList({"02.1", "02"}));
    sink.messages.clear();
}

using HalvinTTTest = DbFixture;

TEST_F(HalvinTTTest, NewPointsKeepClearOfTheReservedIds)
{
    // The table holds no rows here, not even the reserved ones, and the first id is still 12
    // rather than 1.
    int rid = 0;
    EXPECT_EQ(halvin.TTPointInToDB(S("Первый пункт"), rid, "01", ""), 1);
    EXPECT_EQ(rid, 12);
}

TEST_F(TTLibraryTest, FavouritesAndStorages)
{
    // A successful read that finds nothing gives one blank row, not zero rows. Zero rows mean that
    // the read could not be made, as for storage -1 below.
    EXPECT_EQ(halvin.TTFavoritesFromDB(), Table2D(3, 1));
    int rid = 0;
    halvin.TTPointInToDB(S("Пункт А"), rid, "01", "");
    rid = 0;
    halvin.TTPointInToDB(S("Пункт Б"), rid, "02", "");

    // The second argument is 0 to make the point a favourite and 1 to take it out again.
    EXPECT_EQ(halvin.TTFavoriteChange(S("Пункт Б"), 0), 1);
    EXPECT_EQ(Column(halvin.TTFavoritesFromDB(), 1), QStringList({S("Пункт Б")}));
    EXPECT_EQ(halvin.TTFavoriteChange(S("Пункт Б"), 1), 1);
    EXPECT_EQ(halvin.TTFavoriteChange("", 0), 0);
    EXPECT_EQ(halvin.TTFavoritesFromDB(), Table2D(3, 1));

    // A reserved row keeps its place in a storage that is saved again.
    Sql("UPDATE TTS SET ST05 = 9 WHERE TT_ID = 2;");
    // The list is saved against the order of the ids ("Пункт А" is 25, "Пункт Б" 26), so reading
    // it back shows that the order comes from the list. Row 2 keeps its 9 but is not returned as a
    // point of the storage.
    EXPECT_EQ(halvin.TTSaveStorageInToDB({S("Пункт Б"), S("Пункт А")}, 5), 2);
    EXPECT_EQ(Column(halvin.TTStorageFromDB(5), 1), QStringList({S("Пункт Б"), S("Пункт А")}));
    EXPECT_EQ(Rows("SELECT ST05 FROM TTS WHERE TT_ID = 2;"), QStringList({"9"}));
    EXPECT_EQ(halvin.TTStorageFromDB(12), Table2D(3, 1));

    EXPECT_EQ(halvin.TTSaveStorageInToDB({S("Пункт А")}, 0), 1);
    EXPECT_EQ(Rows("SELECT TT FROM TTS WHERE ST00 > 0;"), QStringList({S("Пункт А")}));

    // Texts no point holds are counted; an empty one is no point.
    int nLeftOut = -1;
    // Of four texts one is stored and two are unknown, giving 1 and a count of 2; the empty one
    // goes into neither number.
    EXPECT_EQ(halvin.TTSaveStorageInToDB({S("Пункт А"), S("Пункт В"), QString(), S("Пункт Г")}, 1, &nLeftOut), 1);
    EXPECT_EQ(nLeftOut, 2);
    EXPECT_EQ(Rows("SELECT ST01 || ' ' || TT FROM TTS WHERE ST01 > 0;"), QStringList({S("1 Пункт А")}));
    // The count is set anew on each call, so the 2 of the previous save does not linger.
    EXPECT_EQ(halvin.TTSaveStorageInToDB({S("Пункт Б"), S("Пункт А")}, 1, &nLeftOut), 2);
    EXPECT_EQ(nLeftOut, 0);

    // An empty first text empties the storage.
    EXPECT_EQ(halvin.TTSaveStorageInToDB({QString(), S("Пункт А")}, 5), 0);
    EXPECT_EQ(halvin.TTStorageFromDB(5), Table2D(3, 1));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Storages outside 00..39 have no column.
    EXPECT_EQ(halvin.TTSaveStorageInToDB({S("Пункт А")}, 40), 0);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("TTSaveStorageInToDB: хранилища технических требований 40 нет"));
    EXPECT_EQ(halvin.TTStorageFromDB(-1), Table2D(3, 0));
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("TTStorageFromDB: хранилища технических требований -1 нет"));
}

TEST_F(HalvinTTTest, StorageNames)
{
    EXPECT_EQ(halvin.TTStorageNameFromDB(), Table2D(3, 1));
    // The rows go in out of order and with one key that is no storage; the result is sorted and
    // leaves "XX" out.
    Sql(S("INSERT INTO TTSTORS VALUES ('ST01', 'Корпуса'), ('ST00', 'Общие'), ('XX', 'чужая');"));
    Table2D names = halvin.TTStorageNameFromDB();
    EXPECT_EQ(Column(names, 0), QStringList({"ST00", "ST01"}));
    EXPECT_EQ(Column(names, 1), QStringList({S("Общие"), S("Корпуса")}));
    EXPECT_EQ(Column(names, 2), QStringList({"", ""}));

    EXPECT_EQ(halvin.TTStorageNameUpdate("ST01", S("Валы 'тип 2'")), 1);
    // Only a name already in the table can be changed; "ST07" has no row, so the result is 0.
    EXPECT_EQ(halvin.TTStorageNameUpdate("ST07", S("Нет")), 0);
    EXPECT_EQ(Rows("SELECT STOR_NAME FROM TTSTORS WHERE STOR_NUMB = 'ST01';"), QStringList({S("Валы 'тип 2'")}));
}

TEST_F(HalvinTTTest, TTOfADrawingIsStoredInOneRow)
{
    // A missing text is passed over silently, whereas a text without a designation is refused with
    // a message.
    EXPECT_EQ(halvin.TTToDOCUS(S("АБВГ.301234.005"), "", "", ""), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(halvin.TTToDOCUS("", "", "", S("1. Пункт")), 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), S("Обозначение не задано\r\nТТ не будут добавлены в базу данных"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), QStringList({"0"}));

    EXPECT_EQ(halvin.TTToDOCUS(S("АБВГ.301234.005"), "", "1", S("1. Пункт 'А'")), 1);
    // The second save for the same designation replaces the text, so the query finds one row.
    EXPECT_EQ(halvin.TTToDOCUS(S("АБВГ.301234.005"), "", "1", S("1. Пункт•2. Пункт")), 1);
    EXPECT_EQ(Rows("SELECT DOCUS_TT FROM DOCUS;"), QStringList({S("1. Пункт•2. Пункт")}));

    // A row of another change number is left alone.
    Sql(S("UPDATE DOCUS SET IZME = '2';"));
    // The row now carries "2", so saving with "3" does not match it and adds another row. That row
    // holds NULL in IZME, not the number passed.
    EXPECT_EQ(halvin.TTToDOCUS(S("АБВГ.301234.005"), "", "3", S("Новые")), 1);
    EXPECT_EQ(Rows("SELECT IFNULL(IZME, '<null>') || ' ' || DOCUS_TT FROM DOCUS ORDER BY DOCU_ID;"),
              QStringList({S("2 1. Пункт•2. Пункт"), S("<null> Новые")}));
    // The one message is still that of the missing designation; the saves added none.
    EXPECT_EQ(sink.messages.size(), 1);
}

TEST_F(HalvinTTTest, TTOfOtherDrawingsByCodeNameAndMaterial)
{
    // The first designation is listed shortened to ".301234", the second, without a last part,
    // whole. The third row has an empty text and appears nowhere. A NULL name or an empty material
    // gives no entry, and the break inside a name becomes a blank.
    Sql(S("INSERT INTO DOCUS (OBOZ, NAIM, MATE, DOCUS_TT) VALUES"
          " ('АБВГ.301234.005', 'Корпус\r\nверхний', 'Сталь 45', 'a'),"
          " ('АБВГ.301234', NULL, '', 'b'),"
          " ('АБВГ.100000.001', 'Вал', NULL, '');"));
    Table2D byOboz, byNaim, byMate;
    halvin.TTFromDOCUS(byOboz, byNaim, byMate);
    EXPECT_EQ(Column(byOboz, 0), QStringList({"АБВГ.301234", ".301234"}));
    EXPECT_EQ(Column(byOboz, 1), QStringList({"b", "a"}));
    EXPECT_EQ(Column(byNaim, 0), QStringList({S("Корпус верхний")}));
    EXPECT_EQ(Column(byMate, 0), QStringList({S("Сталь 45")}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A table whose pages are damaged: every statement on it fails alike. The
// damage is told once an opening, whatever reads and writes meet it; the
// other tables still read, and the file is left as it was.
TEST_F(TTLibraryTest, ADamagedTableIsToldOnceAnOpeningAndTheOthersStillRead)
{
    // These rows must go in before the damage, since afterwards no statement on TTS succeeds.
    Sql(S("UPDATE TTS SET ST00 = 1, FAVOR = 1 WHERE TT_ID = 20;"
          "INSERT INTO TTSTORS VALUES ('ST00', 'Общие'), ('ST01', 'Корпуса');"
          "INSERT INTO DOCUS (OBOZ, DOCUS_TT) VALUES ('АБВГ.301234.005', 'a');"));
    QString error;
    ASSERT_TRUE(DamageTable(DbPath(), "TTS", &error)) << error.toStdString();
    // Taken after the damage, so the comparison at the end covers just the calls made on the
    // damaged file.
    const QByteArray before = ReadFileBytes(DbPath());
    const QString sTold = S("Файл базы данных поврежден: %1\r\nЗаписи из поврежденной части не прочитаны и не "
                            "изменены. Восстановите файл из резервной копии.")
                              .arg(QDir::toNativeSeparators(DbPath()));
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        sink.messages.clear();
        // Held for the whole pass, so that the calls below share one opening and may report the
        // damage only once between them. The second pass opens anew and must report it again.
        const clsHalvin::Connection conn(halvin);
        ASSERT_TRUE(conn);
        EXPECT_EQ(halvin.TTGroups(), Table2D(2, 0));
        EXPECT_EQ(halvin.TTPointsFromDB(QString()).RowCount(), 0);
        for (int n = 0; n < HalvinTT::kStorageCount; ++n)
            EXPECT_EQ(halvin.TTStorageFromDB(n), Table2D(3, 0));
        EXPECT_EQ(halvin.TTFavoritesFromDB(), Table2D(3, 0));
        int rid = 0;
        // A refused write returns the same -1 as a text already stored, so the result alone does
        // not tell the two apart.
        EXPECT_EQ(halvin.TTPointInToDB(S("Новый пункт"), rid, "01", ""), -1);
        EXPECT_EQ(halvin.TTSaveStorageInToDB({S("Пункт")}, 1), 0);
        EXPECT_EQ(Column(halvin.TTStorageNameFromDB(), 1), QStringList({S("Общие"), S("Корпуса")}));
        Table2D byOboz, byNaim, byMate;
        halvin.TTFromDOCUS(byOboz, byNaim, byMate);
        EXPECT_EQ(Column(byOboz, 1), QStringList({"a"}));
        EXPECT_EQ(sink.Prompts(), QStringList({sTold}));
    }
    EXPECT_EQ(ReadFileBytes(DbPath()), before);
}

TEST(HalvinTTNoDatabase, EmptyResultsAndNoMessage)
{
    // No database is set up: the program path is an empty temporary directory. Calls must then
    // return their empty results without a message.
    RecordingMessageSink sink;
    QTemporaryDir dir;
    clsHalvin halvin;
    halvin.ThisAppPath(dir.path());
    EXPECT_EQ(halvin.TTGroups(), Table2D(2, 0));
    EXPECT_EQ(halvin.TTStorageFromDB(1), Table2D(3, 0));
    Table2D a, b, c;
    halvin.TTFromDOCUS(a, b, c);
    // Unlike the tables above with zero rows, these come back with one blank row even without a
    // database.
    EXPECT_EQ(a, Table2D(2, 1));
    EXPECT_EQ(c, Table2D(2, 1));
    int rid = 0;
    EXPECT_EQ(halvin.TTPointInToDB("x", rid, "", ""), -1);
    EXPECT_EQ(halvin.TTToDOCUS("x", "", "", "y"), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

} // namespace
