/*
 * Checks halvin's handling of change notices, kept as notice rows in ECO_ATTR and as designations
 * with change numbers in ECO_CONT. The fixture tests start from one small set of notices and ask
 * for lists, the last open notice or annulment, or insert and delete contents. An insert derives
 * its change number from the greatest one stored for the designation, so the steps of that test
 * build on each other. The last test does without the fixture and pins the values returned when
 * there is no database.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "attributes/clsAttrECO.h"

namespace {

// Open notices 3, 7 and 9, issued notice 4, notice 5 without a code.
class HalvinEcoTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // An empty or NULL VYPD marks a notice as open, a date as issued. Notice 9 lists only
        // logins that resemble ivanov, and the last content row points to notice 99, which has no
        // row.
        Sql(S("INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY, NKIT, CKIT, VYPD, AUTHORS, ADMINS) VALUES"
              " (3, 'АБВГ', '5', '21', '', '', NULL, 'ivanov, petrov', 'boss'),"
              " (7, 'АБВГ.1Д', '12', '21', '1', '3', NULL, 'sidorov,Ivanov', ''),"
              " (9, 'АБВГ', '8', '22', '', '', '', 'ivanovich ivanov_x', 'a, b'),"
              " (4, 'АБВГ', '6', '22', '', '', '2024-03-01', 'ivanov', ''),"
              " (5, NULL, '1', '22', '', '', NULL, 'ivanov', '');"
              "INSERT INTO ECO_CONT (CONT_ID, ECO_ID, OBOZ, IZME) VALUES"
              " (1, 3, 'АБВГ.300001.001', 2), (2, 7, 'АБВГ.300001.001', 5),"
              " (3, 4, 'АБВГ.300002.001', 3), (4, 4, 'АБВГ.300003.001', 999),"
              " (5, 4, 'АБВГ.300004.001', 1000), (6, 4, 'АБВГ.300005.001', -1),"
              " (7, 99, 'АБВГ.300006.001', 2000);"));
    }

    clsAttrECO eco;
};

TEST_F(HalvinEcoTest, LastOpenNoticeOfADesignation)
{
    // The designation stands in notices 3 and 7, and the answer comes from 7. Its text joins the
    // code, number 12, the 1/3 of NKIT and CKIT and, after three spaces, change 5.
    EXPECT_EQ(halvin.LastEcoIzme(S("АБВГ.300001.001")), S("АБВГ.1Д-12.1/3   5"));
    EXPECT_EQ(halvin.LastEcoIzme(S("АБВГ.300002.001")), "");
    EXPECT_EQ(halvin.LastEcoIzme(S("АБВГ.399999.001")), "");
    EXPECT_EQ(halvin.LastEcoIzme(""), "");
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinEcoTest, AnnulledByTheGreatestChangeNumber)
{
    // Change 1000 or -1 means annulled, 999 does not. Change 2000 has no effect when its notice
    // has no row in ECO_ATTR.
    struct Case {
        const char* oboz;
        bool annulled;
    } cases[] = {
        {"АБВГ.300003.001", false}, // 999
        {"АБВГ.300004.001", true},  // 1000
        {"АБВГ.300005.001", true},  // -1
        {"АБВГ.300006.001", false}, // its notice is missing
        {"АБВГ.399999.001", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(halvin.ECO_ObozIsAnn(S(c.oboz)), c.annulled) << c.oboz;
}

using EcoList = QMap<qint64, QString>;

TEST_F(HalvinEcoTest, NoticeListIsIndexedById)
{
    const EcoList expected{{0, ""}, {3, S("АБВГ.5-21   ivanov, petrov")}, {7, S("АБВГ.1Д-12.1/3   sidorov,Ivanov")}};
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, false, "ivanov"), expected);
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, true, "IVANOV"), expected);

    // Administrators count as well; logins are whole entries, not patterns.
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, false, "boss"), (EcoList{{0, ""}, {3, expected[3]}}));
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, false, "nobody"), (EcoList{{0, ""}}));
    // As LIKE patterns, % would match any author and ivanov_ would match the ivanov_x of notice 9;
    // both must find nothing.
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, false, "%"), (EcoList{{0, ""}}));
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, false, "ivanov_"), (EcoList{{0, ""}}));

    // Without a user every open notice with a code.
    const EcoList all = halvin.ECO_EcoList(eco, true, false, "");
    EXPECT_EQ(all.keys(), (QList<qint64>{0, 3, 7, 9}));
    EXPECT_EQ(all[9], S("АБВГ.8-22   ivanovich ivanov_x"));

    EXPECT_EQ(halvin.ECO_EcoList(eco, false, true, "ivanov"), (EcoList{{0, ""}, {4, S("АБВГ.6-22")}}));

    // Neither: the last notice in order, by code and number alone.
    EXPECT_EQ(halvin.ECO_EcoList(eco, false, false, ""), (EcoList{{0, S("АБВГ.8")}}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinEcoTest, NoticeListTakesAnyIdWithoutSizingByIt)
{
    // 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold, so the id must
    // stay a 64-bit integer all the way. The notice with id -4 is left out of the list.
    Sql(S("INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY, NKIT, CKIT, AUTHORS) VALUES"
          " (9007199254740993, 'ЯЯ', '1', '23', '', '', 'ivanov'), (-4, 'ЯЯ', '2', '23', '', '', 'ivanov');"));
    const EcoList list = halvin.ECO_EcoList(eco, true, false, "ivanov");
    EXPECT_EQ(list.keys(), (QList<qint64>{0, 3, 7, Q_INT64_C(9007199254740993)}));
    EXPECT_EQ(list.value(Q_INT64_C(9007199254740993)), S("ЯЯ.1   ivanov"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinEcoTest, ContentsOfANotice)
{
    EXPECT_EQ(halvin.ECO_ListObozByEcoID(0), QStringList({""}));
    EXPECT_EQ(halvin.ECO_ListObozByEcoID(4),
              QStringList({S("АБВГ.300002.001"), S("АБВГ.300003.001"), S("АБВГ.300004.001"), S("АБВГ.300005.001")}));
    EXPECT_EQ(halvin.ECO_ListObozByEcoID(42), QStringList({""}));

    // The next change number follows the greatest one in other notices.
    int nIzme = 0;
    // Issued notice 4 holds this designation with change 3, so notice 9 gets 4.
    EXPECT_EQ(halvin.ECO_ContentInsert(9, eco, S("АБВГ.300002.001"), nIzme, "pc1", "ivanov"), 1);
    EXPECT_EQ(nIzme, 4);
    EXPECT_EQ(Rows(S("SELECT IZME || ' ' || CMPU || ' ' || USR || ' ' || length(NOW) FROM ECO_CONT "
                     "WHERE ECO_ID = 9;")),
              QStringList({"4 pc1 ivanov 14"}));
    nIzme = 0;
    EXPECT_EQ(halvin.ECO_ContentInsert(3, eco, S("АБВГ.300099.001"), nIzme, "pc1", "ivanov"), 1);
    EXPECT_EQ(nIzme, 1);
    // The 999 in notice 4 makes the next change 1000, which turns the designation into an annulled
    // one. The 1 left in nIzme by the call before is overwritten.
    EXPECT_EQ(halvin.ECO_ContentInsert(7, eco, S("АБВГ.300003.001"), nIzme, "pc1", "ivanov"), 1);
    EXPECT_EQ(nIzme, 1000);
    EXPECT_TRUE(halvin.ECO_ObozIsAnn(S("АБВГ.300003.001")));
    EXPECT_TRUE(sink.messages.isEmpty());

    // A designation stands in one open notice at most.
    nIzme = 0;
    // Notice 9 refuses a second entry, and notice 3 below refuses the designation as well while it
    // stands in open notice 9; only the message differs. nIzme stays 0 and the table keeps two
    // rows, those of notices 4 and 9.
    EXPECT_EQ(halvin.ECO_ContentInsert(9, eco, S("АБВГ.300002.001"), nIzme, "pc1", "ivanov"), -1);
    EXPECT_EQ(sink.LastPrompt(), S("Запись об изменении \"АБВГ.300002.001\"\r\nуже имеется в извещении "
                                   "\"АБВГ.8-22\".\r\nДокумент может быть изменен извещением единожды."));
    EXPECT_EQ(halvin.ECO_ContentInsert(3, eco, S("АБВГ.300002.001"), nIzme, "pc1", "ivanov"), -1);
    EXPECT_EQ(sink.LastPrompt(), S("Запись об изменении \"АБВГ.300002.001\"\r\nуже имеется в извещении "
                                   "\"АБВГ.8-22\".\r\nДля включения в текущее извещение данный документ\r\n"
                                   "должен быть удален из извещения \"АБВГ.8-22\"."));
    EXPECT_EQ(nIzme, 0);
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM ECO_CONT WHERE OBOZ = 'АБВГ.300002.001';")), QStringList({"2"}));

    // Deleting gives the last change elsewhere back.
    int nLast = -7;
    // Nothing deleted gives 0 and leaves nLast alone; the real delete then sets it to 3, the
    // change in notice 4.
    EXPECT_EQ(halvin.ECO_ContentDelete(9, S("АБВГ.399999.001"), nLast), 0);
    EXPECT_EQ(nLast, -7);
    EXPECT_EQ(halvin.ECO_ContentDelete(9, S("АБВГ.300002.001"), nLast), 1);
    EXPECT_EQ(nLast, 3);
}

TEST(HalvinEcoNoDatabase, FailureValuesWithoutAMessage)
{
    RecordingMessageSink sink;
    QTemporaryDir dir;
    clsHalvin halvin;
    // The temporary directory is new and empty, so halvin finds no database there. Lists still
    // come back with one empty entry, while insert and delete return -1 and leave n at 5.
    halvin.ThisAppPath(dir.path());
    clsAttrECO eco;
    EXPECT_EQ(halvin.LastEcoIzme("x"), "");
    EXPECT_FALSE(halvin.ECO_ObozIsAnn("x"));
    EXPECT_EQ(halvin.ECO_EcoList(eco, true, false, "u"), (QMap<qint64, QString>{{0, ""}}));
    EXPECT_EQ(halvin.ECO_ListObozByEcoID(3), QStringList({""}));
    int n = 5;
    EXPECT_EQ(halvin.ECO_ContentDelete(3, "x", n), -1);
    EXPECT_EQ(halvin.ECO_ContentInsert(3, eco, "x", n, "", ""), -1);
    EXPECT_EQ(n, 5);
    QString sEco;
    EXPECT_FALSE(halvin.ECO_ObozIsEdit(eco, "x", sEco, n));
    EXPECT_TRUE(sink.messages.isEmpty());
}

} // namespace
