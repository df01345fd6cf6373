/*
 * Checks that halvin stores names, documents and product data and that its look-ups see the new
 * values straight away. Writes find their row without regard to letter case and update it, or add
 * one where documents and products have none. The tests then ask both the look-up methods and the
 * tables, because look-ups are answered from a cache that a write has to renew.
 */
#include "DbFixture.h"

namespace {

// Passed for the arguments that a call does not mean to store.
const QString kNo = QStringLiteral("•");

} // namespace

using HalvinItemsTest = DbFixture;

TEST_F(HalvinItemsTest, NameToDBUpdatesTheRowOfTheSingularIgnoringCase)
{
    ASSERT_TRUE(Sql(S("INSERT INTO NAIMS (NAIM_ID, NAIM) VALUES (5, 'Шпилька');")));
    halvin.ThisAppPath(AppPath());
    EXPECT_EQ(halvin.OneToMany(S("Шпилька")), S("Шпилька")); // no plural: not cached

    // Row 1 takes the new writing of both forms and no row is added, so the table still has the
    // three rows it had after Шпилька went in.
    EXPECT_EQ(halvin.NameToDB(S("ВИНТ"), S("ВИНТЫ"), QString()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT NAIM || '|' || NAIMS FROM NAIMS WHERE NAIM_ID = 1;")),
              QStringList{S("ВИНТ|ВИНТЫ")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM NAIMS;")), QStringList{S("3")});
    EXPECT_EQ(halvin.OneToMany(S("винт")), S("ВИНТЫ")); // reloaded at once

    EXPECT_EQ(halvin.NameToDB(S("Шайба"), S("Шайбы"), QString()), 1);
    EXPECT_EQ(halvin.OneToMany(S("Шайба")), S("Шайбы"));
    // The third argument names the row to change when the singular itself is new; a name without a
    // row, as in the Штифт call below, gives -1.
    EXPECT_EQ(halvin.NameToDB(S("Гайка шестигранная"), S("Гайки шестигранные"), S("гайка")), 1);
    EXPECT_EQ(halvin.OneToMany(S("Гайка шестигранная")), S("Гайки шестигранные"));
    EXPECT_EQ(halvin.NameToDB(S("Штифт"), S("Штифты"), S("Нет такого")), -1);

    // Two rows of one singular: nothing changes.
    ASSERT_TRUE(Sql(S("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('шайба', 'шайбы');")));
    EXPECT_EQ(halvin.NameToDB(S("Шайба"), S("Шайбочки"), QString()), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinItemsTest, DocumToDBAddsAndRenamesDocuments)
{
    QString s, c, p;
    EXPECT_EQ(halvin.DocumToDB(S("ГОСТ 11371-78"), QString()), 1);
    EXPECT_EQ(halvin.DocumFromLine(S("Шайба 6 ГОСТ 11371-78"), s, c, p), S("ГОСТ 11371-78"));
    // The count stays at 2: one document from the start and the one added above, whose letters
    // change.
    EXPECT_EQ(halvin.DocumToDB(S("гост 11371-78"), QString()), 1); // the same document: its writing changes
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM DOCUMS;")), QStringList{S("2")});

    EXPECT_EQ(halvin.DocumToDB(S("ТУ 'Завод'"), QString()), 1);
    // With an old name as second argument the row is renamed; an unknown old name gives -1. The
    // apostrophes must survive the SQL quoting in both names.
    EXPECT_EQ(halvin.DocumToDB(S("ТУ 'Завод' изм. 2"), S("ТУ 'Завод'")), 1);
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM DOCUMS WHERE DOCUM = 'ТУ ''Завод'' изм. 2';")), QStringList{S("1")});
    EXPECT_EQ(halvin.DocumToDB(S("ГОСТ 1-1"), S("Нет такого")), -1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinItemsTest, SectCodeSuppTechToDBStoresTheOneGivenValue)
{
    EXPECT_FALSE(halvin.SectCodeSuppTechToDB(QString(), kNo, kNo, kNo, S("Завод"), kNo));

    // A product not yet stored: inserted, the cache reloaded.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(S("АБВГ.123456.001"), kNo, kNo, kNo, S("Завод"), kNo));
    EXPECT_EQ(halvin.GetProductSupp(S("АБВГ.123456.001")), S("Завод"));
    EXPECT_EQ(halvin.GetProductSupp(S("абвг.123456.001")), QString()); // the look-up counts letter case
    EXPECT_EQ(halvin.GetProductSupp(QString()), QString());

    // The key in other letters finds the row, and its cache row.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(S("абвг.123456.001"), kNo, kNo, kNo, kNo, S("Токарная")));
    // Storing ignores the letter case that the look-up counts, so PRODUCT has to keep its first
    // writing for this call to find the value.
    EXPECT_EQ(halvin.GetProductTech(S("АБВГ.123456.001")), S("Токарная"));
    // Only the code changes here; supplier and technology from the earlier calls stay, as the row
    // below shows.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(S("АБВГ.123456.001"), kNo, S("12345"), kNo, S(""), kNo));
    EXPECT_EQ(
        Rows(QStringLiteral(
            "SELECT PRODUCT || '|' || PROD_CODE || '|' || IFNULL(PROD_SUPP, '') || '|' || PROD_TECH FROM PRODUCTS;")),
        QStringList{S("АБВГ.123456.001|12345|Завод|Токарная")});

    // Documents: section and supplier of the purchased-items list.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(S("гост 17473-80"), S("Стандартные изделия"), kNo, kNo, kNo, kNo));
    // Section and supplier are set by separate calls, and the second must not clear the first.
    // DocumFromLine hands them back through s and p.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(S("ГОСТ 17473-80"), kNo, kNo, S("Метиз"), kNo, kNo));
    QString s, c, p;
    EXPECT_EQ(halvin.DocumFromLine(S("Винт ГОСТ 17473-80"), s, c, p), S("ГОСТ 17473-80"));
    EXPECT_EQ(s, S("Стандартные изделия"));
    EXPECT_EQ(p, S("Метиз"));
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(S("ТУ 'Завод'"), kNo, kNo, S("Завод"), kNo, kNo));
    EXPECT_EQ(Rows(S("SELECT SUPP_VP FROM DOCUMS WHERE DOCUM = 'ТУ ''Завод''';")), QStringList{S("Завод")});
    EXPECT_TRUE(sink.messages.isEmpty());
}
