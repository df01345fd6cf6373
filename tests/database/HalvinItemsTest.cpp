#include "DbFixture.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kNo = QStringLiteral("•");

} // namespace

TEST_F(DbFixture, NameToDBUpdatesTheRowOfTheSingularIgnoringCase)
{
    ASSERT_TRUE(Sql(U("INSERT INTO NAIMS (NAIM_ID, NAIM) VALUES (5, 'Шпилька');")));
    halvin.ThisAppPath(AppPath());
    EXPECT_EQ(halvin.OneToMany(U("Шпилька")), U("Шпилька")); // no plural: not cached

    EXPECT_EQ(halvin.NameToDB(U("ВИНТ"), U("ВИНТЫ"), QString()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT NAIM || '|' || NAIMS FROM NAIMS WHERE NAIM_ID = 1;")), QStringList{U("ВИНТ|ВИНТЫ")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM NAIMS;")), QStringList{U("3")});
    EXPECT_EQ(halvin.OneToMany(U("винт")), U("ВИНТЫ")); // reloaded at once

    EXPECT_EQ(halvin.NameToDB(U("Шайба"), U("Шайбы"), QString()), 1);
    EXPECT_EQ(halvin.OneToMany(U("Шайба")), U("Шайбы"));
    EXPECT_EQ(halvin.NameToDB(U("Гайка шестигранная"), U("Гайки шестигранные"), U("гайка")), 1);
    EXPECT_EQ(halvin.OneToMany(U("Гайка шестигранная")), U("Гайки шестигранные"));
    EXPECT_EQ(halvin.NameToDB(U("Штифт"), U("Штифты"), U("Нет такого")), -1);

    // Two rows of one singular: nothing changes.
    ASSERT_TRUE(Sql(U("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('шайба', 'шайбы');")));
    EXPECT_EQ(halvin.NameToDB(U("Шайба"), U("Шайбочки"), QString()), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DbFixture, DocumToDBAddsAndRenamesDocuments)
{
    QString s, c, p;
    EXPECT_EQ(halvin.DocumToDB(U("ГОСТ 11371-78"), QString()), 1);
    EXPECT_EQ(halvin.DocumFromLine(U("Шайба 6 ГОСТ 11371-78"), s, c, p), U("ГОСТ 11371-78"));
    EXPECT_EQ(halvin.DocumToDB(U("гост 11371-78"), QString()), 1); // the same document: its writing changes
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM DOCUMS;")), QStringList{U("2")});

    EXPECT_EQ(halvin.DocumToDB(U("ТУ 'Завод'"), QString()), 1);
    EXPECT_EQ(halvin.DocumToDB(U("ТУ 'Завод' изм. 2"), U("ТУ 'Завод'")), 1);
    EXPECT_EQ(Rows(U("SELECT COUNT(*) FROM DOCUMS WHERE DOCUM = 'ТУ ''Завод'' изм. 2';")), QStringList{U("1")});
    EXPECT_EQ(halvin.DocumToDB(U("ГОСТ 1-1"), U("Нет такого")), -1);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DbFixture, SectCodeSuppTechToDBStoresTheOneGivenValue)
{
    EXPECT_FALSE(halvin.SectCodeSuppTechToDB(QString(), kNo, kNo, kNo, U("Завод"), kNo));

    // A product not yet stored: inserted, the cache reloaded.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(U("АБВГ.123456.001"), kNo, kNo, kNo, U("Завод"), kNo));
    EXPECT_EQ(halvin.GetProductSupp(U("АБВГ.123456.001")), U("Завод"));
    EXPECT_EQ(halvin.GetProductSupp(U("абвг.123456.001")), QString()); // the look-up counts letter case
    EXPECT_EQ(halvin.GetProductSupp(QString()), QString());

    // The key in other letters finds the row, and its cache row.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(U("абвг.123456.001"), kNo, kNo, kNo, kNo, U("Токарная")));
    EXPECT_EQ(halvin.GetProductTech(U("АБВГ.123456.001")), U("Токарная"));
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(U("АБВГ.123456.001"), kNo, U("12345"), kNo, U(""), kNo));
    EXPECT_EQ(Rows(QStringLiteral("SELECT PRODUCT || '|' || PROD_CODE || '|' || IFNULL(PROD_SUPP, '') || '|' || PROD_TECH FROM PRODUCTS;")),
              QStringList{U("АБВГ.123456.001|12345|Завод|Токарная")});

    // Documents: section and supplier of the purchased-items list.
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(U("гост 17473-80"), U("Стандартные изделия"), kNo, kNo, kNo, kNo));
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(U("ГОСТ 17473-80"), kNo, kNo, U("Метиз"), kNo, kNo));
    QString s, c, p;
    EXPECT_EQ(halvin.DocumFromLine(U("Винт ГОСТ 17473-80"), s, c, p), U("ГОСТ 17473-80"));
    EXPECT_EQ(s, U("Стандартные изделия"));
    EXPECT_EQ(p, U("Метиз"));
    EXPECT_TRUE(halvin.SectCodeSuppTechToDB(U("ТУ 'Завод'"), kNo, kNo, U("Завод"), kNo, kNo));
    EXPECT_EQ(Rows(U("SELECT SUPP_VP FROM DOCUMS WHERE DOCUM = 'ТУ ''Завод''';")), QStringList{U("Завод")});
    EXPECT_TRUE(sink.messages.isEmpty());
}
