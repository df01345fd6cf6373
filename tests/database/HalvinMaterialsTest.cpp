/*
 * Checks the lists of materials and purchased items that are read from the database and the ways
 * rows get into them. Most tests change the fixture's two materials by SQL, call the halvin object
 * and compare the lists or the rows left behind. The lists of materials start with headings for
 * the other lists one can switch to, and the pick lists are tables addressed by column, then row.
 * Writing methods return a count, and the message sink has to stay empty throughout.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"

namespace {

// The fixture's materials: 1 "Сталь 45 ГОСТ 1050-2013" (group "Стали"),
// 2 "Лист Б-ПН-О-2 ГОСТ 19903-2015"; neither frequent.
class HalvinMaterialsTest : public DbFixture {
protected:
    // Fixes the table and column so that a test states just the three flags. An empty sMateMCAD
    // leaves the choice to the flags; a given one selects by CAD material.
    QStringList List(bool bFrequent, bool bInfrequent, bool bLast, const QString& sMateMCAD = {})
    {
        return halvin.FrequentMatesFromDB("MATES", "MATE", bFrequent, bInfrequent, bLast, sMateMCAD);
    }

    const QString steel = S("Сталь 45 ГОСТ 1050-2013");
    const QString sheet = S("Лист Б-ПН-О-2 ГОСТ 19903-2015");
};

TEST_F(HalvinMaterialsTest, HeaderLinesForEachFlag)
{
    const QString a = clsHalvin::ASSIGNED_MATES();
    const QString f = clsHalvin::FREQUENT_MATES();
    const QString i = clsHalvin::INFREQUENT_MATES();
    const QString l = clsHalvin::LAST_ALL_MATES();
    EXPECT_EQ(f, S("---Часто используемые материалы..."));
    EXPECT_EQ(i, S("---Редко используемые материалы..."));
    EXPECT_EQ(a, S("---Назначенные материалы..."));
    EXPECT_EQ(l, S("---Последние материалы..."));

    // The heading of the list being shown is left out, here the frequent one. No material is
    // marked yet, so nothing follows the headings.
    EXPECT_EQ(List(true, false, false), QStringList({a, l, i}));
    EXPECT_EQ(halvin.FrequentMateToDB("MATES", "MATE", steel, true), 1);
    EXPECT_EQ(List(true, false, false), QStringList({a, l, i, steel}));
    EXPECT_EQ(List(false, true, false), QStringList({a, f, l, sheet}));
    // With no flag set, the heading of the last used materials is the one missing, and steel, just
    // marked as frequent, is not listed.
    EXPECT_EQ(List(false, false, false), QStringList({a, f, i, sheet}));

    // The last used: oldest stamp first, equal stamps by id downwards.
    Sql(S("UPDATE MATES SET NOW = '20240102000000' WHERE MATE_ID = 1;"
          "UPDATE MATES SET NOW = '20240101000000' WHERE MATE_ID = 2;"
          "INSERT INTO MATES (MATE_ID, MATE, NOW) VALUES (3, 'Лист Б-ПН-О-2 ГОСТ 19903-2015', '20240101000000'),"
          " (4, NULL, '20240101000000');"));
    // Ids 3, 2 and 1 in that order. Two rows with the same name both appear, and the row whose
    // name is NULL is left out.
    EXPECT_EQ(List(false, false, true), QStringList({a, f, i, sheet, sheet, steel}));

    // Materials that carry the model's CAD material.
    Sql(S("UPDATE MATES SET MATEAI = 'AISI 1045', DENSAI = '7,85' WHERE MATE_ID = 1;"));
    EXPECT_EQ(List(false, false, false, "AISI 1045"), QStringList({l, f, i, steel}));
    // With no match the headings are followed by one empty text, unlike the flag lists, which
    // simply end.
    EXPECT_EQ(List(false, false, false, "AISI 304"), QStringList({l, f, i, ""}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinMaterialsTest, FrequentMarkNeverAddsADuplicate)
{
    Sql(S("INSERT INTO MATES (MATE) VALUES ('Лист Б-ПН-О-2 ГОСТ 19903-2015');"));
    // The result counts rows: the name now stands in two of them and both are marked.
    EXPECT_EQ(halvin.FrequentMateToDB("MATES", "MATE", sheet, true), 2);
    EXPECT_EQ(Rows(S("SELECT FREQUENT FROM MATES WHERE MATE = 'Лист Б-ПН-О-2 ГОСТ 19903-2015';")),
              QStringList({"1", "1"}));
    // An unknown name is inserted even when the mark is false, and its apostrophes are kept as
    // text. The total below is the fixture's 2, the duplicate and this one.
    EXPECT_EQ(halvin.FrequentMateToDB("MATES", "MATE", S("Медь М1 'мягкая'"), false), 1);
    EXPECT_EQ(halvin.FrequentMateToDB("MATES", "MATE", "", true), 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM MATES;"), QStringList({"4"}));
}

TEST_F(HalvinMaterialsTest, CadMaterials)
{
    Sql(S("UPDATE MATES SET MATEAI = 'AISI 1045', DENSAI = '7,85' WHERE MATE_ID = 1;"));
    // Starts with a value that no row holds, so the check shows that the call wrote the density.
    QString sDens = "x";
    EXPECT_EQ(halvin.MateMCADByObozMate(steel, sDens), "AISI 1045");
    EXPECT_EQ(sDens, "7,85");
    // For an unknown material the density is emptied too; otherwise the 7,85 of the previous call
    // would pass for its own.
    EXPECT_EQ(halvin.MateMCADByObozMate(S("Медь"), sDens), "");
    EXPECT_EQ(sDens, "");
    EXPECT_EQ(halvin.MateObozByMateAI("AISI 1045"), QStringList({steel}));
    // No match and an empty argument both give a list with one empty text, so callers can't take a
    // non-empty list for a hit.
    EXPECT_EQ(halvin.MateObozByMateAI("AISI 304"), QStringList({""}));
    EXPECT_EQ(halvin.MateObozByMateAI(""), QStringList({""}));

    clsAttDoc att;
    att.set_aMate(sheet);
    att.set_aMateMCAD("S235");
    att.set_aDensMCAD("7,8");
    // The designation in att picks the row, and the CAD name and density are written to it. The
    // density remains text with its decimal comma.
    EXPECT_EQ(halvin.MateMCADToDB(att), 1);
    EXPECT_EQ(halvin.MateMCADByObozMate(sheet, sDens), "S235");
    EXPECT_EQ(sDens, "7,8");
    // A blank has no CAD material.
    att.set_aMate(S("Заготовка Лист 2"));
    att.set_aMateMCAD("S235");
    // Refused with -1 but without a message.
    EXPECT_EQ(halvin.MateMCADToDB(att), -1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinMaterialsTest, PickListsOfStandardAndOtherItems)
{
    Sql(S("INSERT INTO PRCHS (PRCH_ID, PRCH, SP) VALUES (1, 'Болт М8 ГОСТ 7798-70', ''),"
          " (2, 'Шайба ОСТ 1 34505-80', ''), (3, 'Двигатель АИР56', ''), (4, 'Винт гост 1491', ''),"
          " (5, 'Заготовка ГОСТ 1', ''), (6, 'Болт М6 ГОСТ 7798-70', ''), (7, NULL, '');"));
    const QStringList std{S("ГОСТ"), S("ОСТ")};
    Table2D t;
    halvin.StanPrchMateFromDB("PRCHS", "PRCH", "SP", t, std, true, "");
    // Letter case does not matter: "гост" is a standard item too.
    EXPECT_EQ(Column(t, 2), QStringList({S("Винт гост 1491"), S("Болт М6 ГОСТ 7798-70"), S("Болт М8 ГОСТ 7798-70"),
                                         S("Шайба ОСТ 1 34505-80")}));
    // Rows follow the standard before the name: гост 1491 comes ahead of both 7798-70 bolts, and
    // ОСТ is last. Id 5, a blank, and id 7, without a name, are missing.
    EXPECT_EQ(Column(t, 0), QStringList({"4", "6", "1", "2"}));
    EXPECT_EQ(Column(t, 1), QStringList({"", "", "", ""}));

    halvin.StanPrchMateFromDB("PRCHS", "PRCH", "SP", t, std, false, "");
    // The blank is missing here as well, although its name carries a standard: it belongs to
    // neither list.
    EXPECT_EQ(Column(t, 2), QStringList({S("Двигатель АИР56")}));

    Sql("DELETE FROM PRCHS;");
    halvin.StanPrchMateFromDB("PRCHS", "PRCH", "SP", t, std, false, "");
    // No rows found gives five columns with one empty row, and the rows of the earlier call are
    // gone from t.
    EXPECT_EQ(t, Table2D(5, 1));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinMaterialsTest, MaterialsByGroup)
{
    Sql(S("UPDATE MATES SET UNIT = 'кг' WHERE MATE_ID = 1;"));
    Table2D t;
    halvin.StanPrchMateFromDB("MATES", "MATE", "SP", t, {S("ГОСТ")}, false, "");
    // For MATES the standards do not filter: both names contain ГОСТ and still come back with the
    // flag false.
    EXPECT_EQ(Column(t, 2), QStringList({sheet, steel}));
    // A material without a group gets the default group name in the result.
    EXPECT_EQ(Column(t, 1), QStringList({S("Другие материалы"), S("Стали")}));
    EXPECT_EQ(Column(t, 4), QStringList({"", S("кг")}));
    EXPECT_TRUE(t(clsHalvin::ItemNaimLaid, 1).contains(QStringLiteral("\r\n")));

    halvin.StanPrchMateFromDB("MATES", "MATE", "SP", t, {}, false, S("Стали"));
    EXPECT_EQ(Column(t, 0), QStringList({"1"}));
    // The default name also works as a filter and finds the rows that have no group.
    halvin.StanPrchMateFromDB("MATES", "MATE", "SP", t, {}, false, S("Другие материалы"));
    EXPECT_EQ(Column(t, 0), QStringList({"2"}));

    // A file without the group column gets it.
    Sql("ALTER TABLE MATES DROP COLUMN MATEGR;");
    halvin.StanPrchMateFromDB("MATES", "MATE", "SP", t, {}, false, "");
    // The dropped column took the group of the steel with it, so both rows now fall under the
    // default.
    EXPECT_EQ(Column(t, 1), QStringList({S("Другие материалы"), S("Другие материалы")}));
    EXPECT_TRUE(halvin.ColumnIsExist("MATES", "MATEGR"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinMaterialsTest, ItemsAndMaterialsOfASpecificationAreStored)
{
    Sql(S("INSERT INTO PRCHS (PRCH, SP) VALUES ('Болт М8 ГОСТ 7798-70', '4'), ('Болт М8 ГОСТ 7798-70', '4');"));
    // The four names give 4 even though the bolt stands in two rows.
    EXPECT_EQ(halvin.PrchMateToDB({S("Болт М8 ГОСТ 7798-70"), S("Двигатель\r\nАИР56")}, {S("Медь М1"), steel}), 4);
    // The break in the new item becomes a blank and its place goes to SP: nine letters, so 10. The
    // bolt came without a break and keeps its 4.
    EXPECT_EQ(Rows(S("SELECT PRCH || '|' || SP FROM PRCHS ORDER BY PRCH_ID;")),
              QStringList({S("Болт М8 ГОСТ 7798-70|4"), S("Болт М8 ГОСТ 7798-70|4"), S("Двигатель АИР56|10")}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM MATES;"), QStringList({"3"}));
    // A new material is among the rarely used ones.
    EXPECT_TRUE(List(false, true, false).contains(S("Медь М1")));

    // Empty names are skipped and not counted; a material that is already stored still counts as
    // 1.
    EXPECT_EQ(halvin.PrchMateToDB({""}, {""}), 0);
    EXPECT_EQ(halvin.PrchMateToDB({""}, {steel}), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

} // namespace
