#include <QTemporaryDir>

#include "DbFixture.h"
#include "app/Globals.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The register rows besides the fixture's АБВГ.123456.001 «Корпус» (no date).
const char* const kRegister = R"(
INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DATA, DESI) VALUES ('П1', 'АБВГ', '123456', '002', 'Плита', '01.02.2024', 'Иванов');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM) VALUES ('АБВГ', '123456', '003', '01', 'Вал');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM) VALUES ('вгде', '222222', '001', '00', 'Ось');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '712345', '001', 'Втулка');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '762000', '001', 'Корпус большой');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '702000', '001', 'Подкомплексный узел');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '772000', '001', 'Комплект ЗИП');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('', '772000', '002', 'Без фирмы');
INSERT INTO NAIMS (NAIM_ID, NAIM, SP) VALUES (20, 'Корпус большой', '7');
)";

class RegistryTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(Sql(QString::fromUtf8(kRegister)));
        halvin.ThisAppPath(AppPath());
    }

    QStringList Column(const Table2D& t, int field) const
    {
        QStringList l;
        for (qsizetype r = 0; r < t.RowCount(); ++r)
            l.append(t(field, r));
        return l;
    }
};

} // namespace

TEST_F(RegistryTest, ObozIsRegisteredGivesEveryAnswer)
{
    const struct {
        const char* oboz;
        const char* naim;
        int answer;
        const char* naimFromRegistry;
        const char* proj;
    } cases[] = {
        {"абвг.123456.001", "", 3, "keep", "keep"},     // the form test counts letter case
        {"АБВ.123456.001", "", 3, "keep", "keep"},
        {"RU.ABCD.12345-01", "", 3, "keep", "keep"},
        {"", "", 3, "keep", "keep"},
        {"АБВГ.999999.001", "", 0, "", ""},
        {"АБВГ.123456.003", "", 0, "", ""},             // stored only as -01
        {"АБВГ.123456.001", "Корпус", 1, "", ""},        // no date: in the register only
        {"АБВГ.123456.001", "корпус", 1, "Корпус", ""},
        {"АБВГ.123456.001-01", "", 1, "Корпус", ""},     // through its base
        {"АБВГ.123456.002", "Плита", 2, "", "П1"},
        {"АБВГ.123456.002", "Плита (все исполнения)", 2, "", "П1"},
        {"АБВГ.123456.002 СБ", "Другое", 2, "", "П1"},  // document code cut: no name handed back
        {"АБВГ.123456.002-ЛУ", "Другое", 2, "", "П1"},
        {"ВГДЕ.222222.001", "Ось", 1, "", ""},           // compared ignoring letter case; ISPO 00 is the base
        {"АБВГ.123456.003-01", "Вал", 1, "", ""},
    };
    for (const auto& c : cases) {
        QString sName = U("keep");
        QString sProj = U("keep");
        EXPECT_EQ(halvin.ObozIsRegistered(U(c.oboz), U(c.naim), sName, sProj), c.answer) << c.oboz;
        EXPECT_EQ(sName, U(c.naimFromRegistry)) << c.oboz;
        EXPECT_EQ(sProj, U(c.proj)) << c.oboz;
    }
}

TEST_F(DbFixture, ObozIsRegisteredWithoutALoadedRegister)
{
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM REGISTRY;")));
    halvin.ThisAppPath(AppPath());
    QString sName = U("x");
    QString sProj = U("y");
    EXPECT_EQ(halvin.ObozIsRegistered(U("АБВГ.123456.001"), QString(), sName, sProj), -1);
    EXPECT_TRUE(sName.isEmpty());
    EXPECT_TRUE(sProj.isEmpty());

    Table2D arr(2, 1);
    arr(0, 0) = U("АБВГ.123456.001");
    arr(1, 0) = U("keep");
    halvin.GetNewOboz(arr);
    EXPECT_EQ(arr(1, 0), U("keep"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM REGISTRY;")), QStringList{U("0")});
}

TEST_F(RegistryTest, GetNewObozTakesTheNumericMaximumAndReservesSuccessiveNumbers)
{
    ASSERT_TRUE(Sql(U("INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '123456', '010');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '123456', '9');"
                      "INSERT INTO REGISTRY (FIRM, CODE, NUMB) VALUES ('АБВГ', '555555', '999');")));
    sComputerName = U("PC1");
    sUserName = U("ivanov");
    Table2D arr(2, 4);
    arr(0, 0) = U("АБВГ.123456.005");
    arr(0, 1) = U("ЖЖЖЖ.123456.001");
    arr(0, 2) = U("АБВГ.777777.001");
    arr(1, 2) = U("keep");
    arr(0, 3) = U("АБВГ.555555.001");
    halvin.GetNewOboz(arr);
    EXPECT_EQ(Column(arr, 1), (QStringList{U("АБВГ.123456.011"), U("ЖЖЖЖ.123456.012"), U("keep"), U("АБВГ.555555.1000")}));
    EXPECT_EQ(Rows(U("SELECT FIRM || '.' || CODE || '.' || NUMB || '|' || CMPU || '|' || USR FROM REGISTRY "
                     "WHERE NUMB IN ('011', '012', '1000') ORDER BY NUMB;")),
              (QStringList{U("АБВГ.123456.011|PC1|ivanov"), U("ЖЖЖЖ.123456.012|PC1|ivanov"), U("АБВГ.555555.1000|PC1|ivanov")}));
    QString sName, sProj;
    EXPECT_EQ(halvin.ObozIsRegistered(U("АБВГ.123456.011"), QString(), sName, sProj), 1);
    EXPECT_TRUE(sink.messages.isEmpty());
    ResetGlobals();
}

TEST_F(RegistryTest, ExtractObozNaimListsTheGroupsOfTheRegister)
{
    Table2D list;
    QString sProj;
    halvin.ExtractObozNaim(list, U("Детали"), sProj, false);
    EXPECT_EQ(Column(list, 1), (QStringList{U("АБВГ.712345.001"), U("АБВГ.762000.001")}));
    EXPECT_EQ(Column(list, 0), (QStringList{U("0"), U("20")}));
    EXPECT_EQ(list(3, 1), U("Корпус\r\nбольшой"));
    EXPECT_TRUE(list(4, 1).isEmpty());

    halvin.ExtractObozNaim(list, U("Сборочные единицы"), sProj, false);
    EXPECT_EQ(Column(list, 1), (QStringList{U("АБВГ.123456.001"), U("АБВГ.123456.002"), U("АБВГ.123456.003"),
                                            U("вгде.222222.001"), U("АБВГ.702000.001"), U("АБВГ.772000.001")}));
    halvin.ExtractObozNaim(list, U("Комплексы"), sProj, false);
    EXPECT_EQ(Column(list, 2), QStringList{U("Подкомплексный узел")});
    halvin.ExtractObozNaim(list, U("Комплекты"), sProj, false);
    EXPECT_EQ(Column(list, 2), QStringList{U("Комплект ЗИП")});
    halvin.ExtractObozNaim(list, QString(), sProj, false);
    EXPECT_EQ(list.RowCount(), 8);
    EXPECT_EQ(list(1, 0), U("АБВГ.123456.001"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DbFixture, ExtractObozNaimFromDocusSortsDesignationsByTheirForm)
{
    ASSERT_TRUE(Sql(U(R"(
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (1, 'АБ7.123.456', 'Вал');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (2, 'АБ5.123.456', 'Редуктор');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (3, 'АБВГ.712345.001', 'Втулка');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (4, 'АБВГ.123456.001', ' Корпус' || char(13) || char(10) || 'большой ');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (5, 'АБВГ.702345.001', 'Ни то ни другое');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (6, 'АБВГ.712345.001-01', 'Исполнение');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (7, 'АБВ.761234.001', 'Шайба');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (8, 'ЖЮ.123456.001', 'Стенд');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (9, 'ЖЮ.123456.001.002', 'Планка');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (10, 'АБВГ.123456.002 СБ', 'С кодом');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (11, 'АБВГ.123456.003', '');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (12, 'АБВГ.100000.001', 'Комплекс');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (13, 'АБВГ.100000.002', 'Комплекс управления');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (14, 'АБВГ.100000.003', 'Подкомплекс');
INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (15, 'АБВГ.100000.004', 'Малый комплект');
)")));
    auto oboz = [](const Table2D& t) {
        QStringList l;
        for (qsizetype r = 0; r < t.RowCount(); ++r)
            l.append(t(1, r));
        return l;
    };
    Table2D list;
    halvin.ExtractObozNaimFromDocus(list, U("Детали"));
    EXPECT_EQ(oboz(list), (QStringList{U("АБ7.123.456"), U("АБВ.761234.001"), U("АБВГ.712345.001"), U("ЖЮ.123456.001.002")}));
    halvin.ExtractObozNaimFromDocus(list, U("Сборочные единицы"));
    EXPECT_EQ(oboz(list), (QStringList{U("АБ5.123.456"), U("АБВГ.100000.001"), U("АБВГ.100000.002"),
                                       U("АБВГ.100000.003"), U("АБВГ.100000.004"), U("АБВГ.123456.001"),
                                       U("ЖЮ.123456.001")}));
    EXPECT_EQ(list(0, 5), U("4"));
    EXPECT_EQ(list(2, 5), U("Корпусбольшой"));
    halvin.ExtractObozNaimFromDocus(list, U("Комплексы"));
    EXPECT_EQ(oboz(list), QStringList{U("АБВГ.100000.002")});
    halvin.ExtractObozNaimFromDocus(list, U("Комплекты"));
    EXPECT_EQ(oboz(list), QStringList{U("АБВГ.100000.004")});
    halvin.ExtractObozNaimFromDocus(list, QString());
    EXPECT_EQ(list.RowCount(), 11);

    // An empty register lists from DOCUS too.
    ASSERT_TRUE(Sql(QStringLiteral("DELETE FROM REGISTRY;")));
    QString sProj;
    halvin.ExtractObozNaim(list, U("Детали"), sProj, false);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DbFixture, DocsToDBStoresDesignationsAndRegistersNewOnes)
{
    ASSERT_TRUE(Sql(U("INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM) VALUES (41, 'АБВГ.123456.001', 'Корпус');")));
    Table2D docs(2, 3);
    docs(0, 0) = U("АБВГ.123456.001");
    docs(1, 0) = U("Корпус новый");
    docs(0, 1) = U("АБВ.123456.001");
    docs(1, 1) = U("Трёхбуквенный");
    docs(0, 2) = U("ВГДЕ.111111.001");
    docs(1, 2) = U("Новый");
    EXPECT_EQ(halvin.DocsToDB(docs, U("PC1"), U("ivanov")), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DOCU_ID || '|' || OBOZ || '|' || NAIM FROM DOCUS ORDER BY DOCU_ID;")),
              (QStringList{U("41|АБВГ.123456.001|Корпус новый"), U("42|АБВ.123456.001|Трёхбуквенный"),
                           U("43|ВГДЕ.111111.001|Новый")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT FIRM || '.' || CODE || '.' || NUMB || '|' || NAIM || '|' || IFNULL(USR, '') FROM REGISTRY;")),
              (QStringList{U("АБВГ.123456.001|Корпус|"), U("ВГДЕ.111111.001|Новый|ivanov")}));
    EXPECT_EQ(halvin.DocsToDB(Table2D(2, 1), QString(), QString()), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(DbFixture, NaimToRegistryRenamesOneRowAndReloadsTheRegister)
{
    EXPECT_TRUE(halvin.NaimToRegistry(U("АБВГ.123456.001-01"), U("Корпус литой")));
    QString sName, sProj;
    EXPECT_EQ(halvin.ObozIsRegistered(U("АБВГ.123456.001"), U("Корпус"), sName, sProj), 1);
    EXPECT_EQ(sName, U("Корпус литой"));
    EXPECT_FALSE(halvin.NaimToRegistry(U("АБВГ.999999.001"), U("x")));
    EXPECT_FALSE(halvin.NaimToRegistry(U("АБВ.123456.001"), U("x")));
    EXPECT_FALSE(halvin.NaimToRegistry(QString(), U("x")));
    EXPECT_FALSE(halvin.ObozToRegistry(U("АБВГ.123456.001"), U("x"), U("П1"), U("Иванов")));
    EXPECT_TRUE(sink.messages.isEmpty());
}
