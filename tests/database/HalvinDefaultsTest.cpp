/*
 * Tests how a computer's defaults in the SETTS table reach a document's attributes, and how a
 * single default is stored. A test shapes SETTS through Sql, calls halvin with a clsAttDoc and a
 * computer name, then compares the attributes, the rows left in the table and the messages caught
 * by sink. Reading can itself write, because a computer without a row is given one, so row counts
 * are checked after reads too. Other cases cover duplicate rows, altered tables, a refused insert
 * and a database marked read-only.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "TestSupport.h"
#include "attributes/clsAttDoc.h"

namespace {

const char* const kSettsCount = "SELECT COUNT(*) FROM SETTS;";

using HalvinDefaultsTest = DbFixture;

TEST_F(HalvinDefaultsTest, AttribsGetByDefaultCreatesTheComputersRowOnceAndFillsNothingFromIt)
{
    clsAttDoc o;
    // An empty computer name must not produce a row.
    halvin.AttribsGetByDefault(o, QString());
    EXPECT_EQ(Rows(S(kSettsCount)), QStringList{S("0")});

    // Computer names match without regard to case: "pc-1" finds the row just made for "PC-1", so
    // the query below returns one row, not two.
    halvin.AttribsGetByDefault(o, S("PC-1"));
    halvin.AttribsGetByDefault(o, S("pc-1"));
    // quote() turns NULL into the text NULL; without it the whole || expression would be NULL and
    // would not show which columns were left unset.
    EXPECT_EQ(Rows(S("SELECT CMPU || '|' || quote(PROJ) || quote(NAIM) FROM SETTS;")), QStringList{S("PC-1|NULLNULL")});
    EXPECT_EQ(o.aProj() + o.aNaim() + o.aLite(), QString());
    EXPECT_EQ(o.aPage(), S("1"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDefaultsTest, AttribsGetByDefaultFillsOnlyTheEmptyAttributes)
{
    // CHEC and MATE are stored although each document below brings its own values for them, which
    // proves that a filled attribute wins over the stored one.
    Sql(S("INSERT INTO SETTS (CMPU, PROJ, PERV, DESI, CHEC, TCON, NAIM, MATE, FIRM, LITE, ATOP) VALUES "
          "('PC-1', 'ПР-01', 'АБВГ.000', 'Иванов', 'Петров', 'Сидоров', 'Корпус' || char(13, 10) || 'редуктора', "
          "'Сталь 45', 'ООО', 'О1,,', 'Текст');"));
    // A case gives the designation and letters a document starts with, then the TCON and LITE
    // expected after the call. The stored TCON arrives only for the designation ending in СБ; one
    // without it, or an empty one, leaves TCON empty. Letters made of nothing but commas and
    // spaces, such as " , , ", count as empty and become "О1,,", while "А,," is kept.
    struct Case {
        const char* oboz;
        const char* lite;
        const char* tcon; // after
        const char* lite_after;
    } cases[] = {
        {"АБВГ.123456.001 СБ", ",,", "Сидоров", "О1,,"},
        {"АБВГ.123456.001", " , , ", "", "О1,,"},
        {"", "", "", "О1,,"},
        {"", "А,,", "", "А,,"},
    };
    for (const Case& c : cases) {
        clsAttDoc o;
        o.set_aOboz(S(c.oboz));
        o.set_aLite(S(c.lite));
        o.set_aChec(S("Свой"));
        o.set_aMate1(S("Латунь"));
        halvin.AttribsGetByDefault(o, S("PC-1"));
        EXPECT_EQ(o.aTcon(), S(c.tcon)) << c.oboz;
        EXPECT_EQ(o.aLite(), S(c.lite_after)) << c.lite;
        EXPECT_EQ(o.aOboz(), S(c.oboz)); // no default for it
        EXPECT_EQ(o.aProj() + u'|' + o.aPerv() + u'|' + o.aDesi() + u'|' + o.aChec() + u'|' + o.aAtop(),
                  S("ПР-01|АБВГ.000|Иванов|Свой|Текст"));
        // The stored name is one string with CR LF inside; it is split there into the two name
        // lines.
        EXPECT_EQ(o.aNaim1() + u'|' + o.aNaim2(), S("Корпус|редуктора"));
        EXPECT_EQ(o.aMate(), S("Латунь"));
        EXPECT_EQ(o.aFirm(), S("ООО"));
    }
    EXPECT_EQ(Rows(S(kSettsCount)), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDefaultsTest, StoredDefaultsAreReadAsStoredTheTechnicalControlIncluded)
{
    Sql(S("INSERT INTO SETTS (CMPU, TCON, DESI, NAIM, LITE) VALUES "
          "('PC-1', 'Петров', 'Иванов', 'Корпус' || char(13, 10) || 'редуктора', 'О1,,');"));
    clsAttDoc o;
    // Unlike AttribsGetByDefault, this call hands over TCON even though the document has no
    // designation. NAIM keeps its CR LF, and PROJ, left NULL in the row, reads as an empty string.
    halvin.AttribsGetStoredDefaults(o, S("PC-1"));
    EXPECT_EQ(o.aTcon() + u'|' + o.aDesi() + u'|' + o.aNaim() + u'|' + o.aLite() + u'|' + o.aProj(),
              S("Петров|Иванов|Корпус\r\nредуктора|О1,,|"));

    // A computer without a row gets one, as the reading makes it.
    halvin.AttribsGetStoredDefaults(o, S("PC-2"));
    EXPECT_EQ(Rows(S("SELECT CMPU FROM SETTS ORDER BY CMPU;")), (QStringList{S("PC-1"), S("PC-2")}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDefaultsTest, AttribsGetByDefaultAppliesNothingWhenTheRowIsNotOne)
{
    // With two rows for one computer neither ПР-01 nor ПР-02 is chosen. The count of 2 below shows
    // that no third row is added either.
    Sql(S("INSERT INTO SETTS (CMPU, PROJ) VALUES ('PC-1', 'ПР-01'), ('PC-1', 'ПР-02');"));
    clsAttDoc o;
    halvin.AttribsGetByDefault(o, S("PC-1"));
    EXPECT_EQ(o.aProj(), QString());
    EXPECT_EQ(Rows(S(kSettsCount)), QStringList{S("2")});
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDefaultsTest, AttribsGetByDefaultTakesOnlyColumnsSpeltAsTheCodes)
{
    // The match on column names is case-sensitive, unlike SQLite's own: naim and Perv are passed
    // over, DESI is taken, and the unknown column X is ignored.
    Sql(S("DROP TABLE SETTS; CREATE TABLE SETTS (CMPU TEXT COLLATE NOCASE, naim TEXT, Perv TEXT, DESI TEXT, X TEXT);"
          "INSERT INTO SETTS VALUES ('PC-1', 'Корпус', 'АБВГ.000', 'Иванов', 'x');"));
    clsAttDoc o;
    halvin.AttribsGetByDefault(o, S("PC-1"));
    EXPECT_EQ(o.aNaimForDB() + u'|' + o.aPerv() + u'|' + o.aDesi(), S("||Иванов"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinDefaultsTest, AttribsGetByDefaultReportsAFailureAndClosesTheConnection)
{
    // Without a CMPU column the computer's row cannot be looked up, so the read fails while the
    // caller holds a connection.
    Sql(S("DROP TABLE SETTS; CREATE TABLE SETTS (PROJ TEXT);"));
    bool bConn = false;
    // The flag comes back true when ConnIsExist had to open the connection and false when one was
    // already open. It is then passed to ConnEnd, so that whoever opened the connection closes it.
    ASSERT_TRUE(halvin.ConnIsExist(bConn));
    ASSERT_TRUE(bConn);
    clsAttDoc o;
    halvin.AttribsGetByDefault(o, S("PC-1")); // the caller's connection stays
    // Starts as true so that the false expected below can only come from the call.
    bool bInner = true;
    EXPECT_TRUE(halvin.ConnIsExist(bInner));
    EXPECT_FALSE(bInner);
    halvin.ConnEnd(bConn);

    sink.messages.clear();
    // The lookup now works but finds no row, and the trigger aborts the insert that would create
    // it. The trigger's own text, "read-only", has to appear in the message.
    Sql(S("DROP TABLE SETTS; CREATE TABLE SETTS (CMPU TEXT);"
          "CREATE TRIGGER nope BEFORE INSERT ON SETTS BEGIN SELECT RAISE(ABORT, 'read-only'); END;"));
    halvin.AttribsGetByDefault(o, S("PC-1"));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), S("AttribsGetByDefault: изменение отклонено правилами базы данных («read-only»)"));
    EXPECT_TRUE(halvin.ConnIsExist(bConn));
    EXPECT_TRUE(bConn); // opened anew: the failed call closed its own
    halvin.ConnEnd(bConn);
}

TEST_F(HalvinDefaultsTest, AttribSetByDefaultSetsOneOfTheCodesOfTheComputersRow)
{
    Sql(S("INSERT INTO SETTS (CMPU) VALUES ('PC-1');"));
    // The result is the number of rows changed: 1 for pc-1, and 0 for PC-2, because setting a
    // default, unlike reading, creates no row. The line break and the apostrophe must be stored
    // unchanged.
    EXPECT_EQ(halvin.AttribSetByDefault(S("NAIM"), S("Корпус\r\nО'Нил"), S("pc-1")), 1);
    EXPECT_EQ(halvin.AttribSetByDefault(S("DESI"), S("Иванов"), S("PC-2")), 0);
    EXPECT_EQ(Rows(S("SELECT NAIM || '|' || quote(DESI) FROM SETTS;")), QStringList{S("Корпус\r\nО'Нил|NULL")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // CMPU is a real column but not a default that may be set, and naim differs from NAIM in case.
    // The third entry would alter two columns if it were pasted into the statement. All are
    // refused with -1 and one message, and the row stays as it was.
    for (const char* fld : {"CMPU", "naim", "NAIM='x', DESI", "DAT7"}) {
        sink.messages.clear();
        EXPECT_EQ(halvin.AttribSetByDefault(S(fld), S("x"), S("PC-1")), -1) << fld;
        ASSERT_EQ(sink.messages.size(), 1) << fld;
        EXPECT_EQ(sink.LastPrompt(), S("AttribSetByDefault: в базе данных нет столбца «") + S(fld)
                                         + S("»\r\nsSQL = UPDATE SETTS SET ") + S(fld) + S("=? WHERE CMPU=?;"));
    }
    EXPECT_EQ(Rows(S("SELECT CMPU || NAIM || quote(DESI) FROM SETTS;")), QStringList{S("PC-1Корпус\r\nО'НилNULL")});
}

// A database the user may only read, its file or its folder marked so (root
// keeps to the mark too): a computer's row there is read; a computer without
// one goes on without defaults, told once, and the file is not written.
TEST_F(HalvinDefaultsTest, ADatabaseThatMayOnlyBeReadGivesItsDefaultsAndTellsOnceThatItKeepsNone)
{
    Sql(S("INSERT INTO SETTS (CMPU, DESI) VALUES ('PC-1', 'Иванов');"));
    const QString sTold = S("Умолчания компьютера «PC-2» не сохранены в базе данных: база данных доступна только для "
                            "чтения.\r\nДокумент прочитан без них.");
    // The execute bits are kept because the same mask is put on the folder, which could not be
    // entered without them.
    constexpr QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOwner
                                                   | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    for (const QString& sMarked : {DbPath(), AppPath()}) {
        SCOPED_TRACE(sMarked.toStdString());
        const QFileDevice::Permissions kept = QFile::permissions(sMarked);
        ASSERT_TRUE(QFile::setPermissions(sMarked, kReadOnly));
        const QByteArray before = ReadFileBytes(DbPath());
        // A new object for each marking, since the notice is expected again for the folder after
        // it was given for the file.
        clsHalvin h;
        h.ThisAppPath(AppPath());
        sink.messages.clear();
        // The second round must add no further prompt: the list still holds the single notice
        // about PC-2.
        for (int reading = 1; reading <= 2; ++reading) {
            // Filled beforehand to show that a successful read empties it.
            QString sError = S("не тронуто");
            clsAttDoc own, none;
            h.AttribsGetByDefault(own, S("PC-1"), &sError);
            EXPECT_EQ(sError, QString());
            EXPECT_EQ(own.aDesi(), S("Иванов"));
            h.AttribsGetByDefault(none, S("PC-2"), &sError);
            EXPECT_EQ(sError, QString());
            EXPECT_EQ(none.aDesi(), QString());
            EXPECT_EQ(sink.Prompts(), QStringList{sTold}) << reading;
        }
        // What writes is refused as the user's own rights refuse it.
        sink.messages.clear();
        EXPECT_EQ(h.AttrToDB(S("FIRMS"), S("FIRM"), S("АО Завод")), 0);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.LastPrompt().contains(S("база данных доступна только для чтения")))
            << sink.LastPrompt().toStdString();
        EXPECT_EQ(ReadFileBytes(DbPath()), before);
        // Restored within the loop, so that the folder is tried with the file writable again and
        // the fixture gets its usual rights back.
        ASSERT_TRUE(QFile::setPermissions(sMarked, kept));
    }
    EXPECT_EQ(Rows(S("SELECT CMPU FROM SETTS;")), QStringList{S("PC-1")});
}

} // namespace
