/*
 * Checks what the database knows about people and a few small tables beside them: workers, drawing
 * abbreviations, project letters, administrators and messages between users. The administrator
 * tests follow a rule in two steps: AdminsFromDB tells an empty list from a failed reading, and
 * AdminsToDB lets a change through if the user is on the list or nobody is. Login and surname
 * lookups work on the users that LoginAndSurname has loaded, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "app/Globals.h"
#include "attributes/clsAttDoc.h"

namespace {

// The fixture's users: ivanov (administrator of this program) and petrov.
class HalvinPeopleTest : public DbFixture {
protected:
    // The administrator test sets the global sUserName, which would otherwise carry over into the
    // next test.
    void TearDown() override { ResetGlobals(); }
};

TEST_F(HalvinPeopleTest, WorkersAreDistinctNonEmptySurnames)
{
    Sql(S("INSERT INTO USERS (LOGIN, LAST_NAME, WORKER) VALUES ('sid', '', 1), ('iv2', 'Иванов', 1),"
          " ('nw', 'Архипов', 0), ('nl', NULL, 1);"));
    // Left out are the repeated Иванов, the empty and the NULL surname, and Архипов, whose WORKER
    // is 0.
    EXPECT_EQ(halvin.ExtractWorkers(), QStringList({S("Иванов"), S("Петров")}));
    Sql("DROP TABLE USERS;");
    // A missing table gives the same single empty text as a search without result, and no message.
    EXPECT_EQ(halvin.ExtractWorkers(), QStringList({""}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinPeopleTest, DrawWordsInThreeFormsWithoutALimit)
{
    EXPECT_EQ(halvin.ExtractDrawWords(), Table2D(2, 1));
    Sql(S("INSERT INTO DRAW_WORDS VALUES ('Технические требования', 'ТТ'), ('Отверстие', 'Отв.'),"
          " ('', 'x'), (NULL, 'y');"));
    const Table2D t = halvin.ExtractDrawWords();
    // Two usable words with three forms each; the empty and the NULL word add nothing.
    ASSERT_EQ(t.RowCount(), 6);
    EXPECT_EQ(t.Row(0), QStringList({S("Технические требования"), S("ТТ")}));
    // The forms after a blank or a break start in lower case, but an abbreviation in capitals
    // keeps them: ТТ stays, Отв. becomes отв.
    EXPECT_EQ(t.Row(1), QStringList({S(" технические требования"), S(" ТТ")}));
    EXPECT_EQ(t.Row(2), QStringList({S("\r\nтехнические требования"), S("\r\nТТ")}));
    EXPECT_EQ(t.Row(4), QStringList({S(" отверстие"), S(" отв.")}));
    EXPECT_EQ(t.Row(5), QStringList({S("\r\nотверстие"), S("\r\nотв.")}));

    QString sql;
    for (int k = 0; k < 340; ++k)
        sql += QStringLiteral("INSERT INTO DRAW_WORDS VALUES ('w%1', 'a%1');").arg(k);
    Sql(sql);
    // 340 new words and the 2 from above, three rows each, make 1026.
    EXPECT_EQ(halvin.ExtractDrawWords().RowCount(), 3 * 342);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinPeopleTest, ProjectLitera)
{
    Sql(S("UPDATE PROJS SET ALIT = '№5 от 2023';"));
    clsAttDoc att;
    halvin.LiteFromDB(att, S("пр-01"));
    EXPECT_EQ(att.LiteProj(), S("О1"));
    EXPECT_EQ(att.AlitProj(), S("№5 от 2023"));
    halvin.LiteFromDB(att, S("ПР-02"));
    // An unknown project empties both values, so those of ПР-01 do not stay in att.
    EXPECT_EQ(att.LiteProj(), "");
    EXPECT_EQ(att.AlitProj(), "");
}

TEST_F(HalvinPeopleTest, AdministratorsReadApart)
{
    bool bRead = false;
    EXPECT_EQ(halvin.AdminsFromDB("TOVRIN_ADMIN", bRead), QStringList({"ivanov"}));
    EXPECT_TRUE(bRead);
    // The column name may be in lower case. One empty text with bRead true means that the column
    // was read and nobody is flagged.
    EXPECT_EQ(halvin.AdminsFromDB("quorel_admin", bRead), QStringList({""}));
    EXPECT_TRUE(bRead);
    // Could not read: no element, and nobody counts as an administrator.
    for (const char* field : {"", "LOGIN", "TOVRIN_ADMIN=1 OR 1"}) {
        // Set to true before each call, so the false below has to come from the call itself.
        bRead = true;
        EXPECT_EQ(halvin.AdminsFromDB(field, bRead), QStringList()) << field;
        EXPECT_FALSE(bRead) << field;
    }
    Sql("ALTER TABLE USERS DROP COLUMN SULTEM_ADMIN;");
    EXPECT_EQ(halvin.AdminsFromDB("SULTEM_ADMIN", bRead), QStringList());
    EXPECT_FALSE(bRead);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinPeopleTest, OnlyAnAdministratorChangesTheAdministrators)
{
    // Includes the time stamp, so a refused change must not even touch that.
    const QStringList before = Rows("SELECT LOGIN || TOVRIN_ADMIN || IFNULL(NOW, '-') FROM USERS ORDER BY LOGIN;");
    sUserName = "petrov";
    // A refusal returns the administrators as they still are, not the list that was asked for.
    EXPECT_EQ(halvin.AdminsToDB({"petrov"}, "TOVRIN_ADMIN", "pc", "petrov"), QStringList({"ivanov"}));
    EXPECT_EQ(sink.LastPrompt(), S("AdminsToDB: Список администраторов может изменить только администратор"));
    EXPECT_EQ(Rows("SELECT LOGIN || TOVRIN_ADMIN || IFNULL(NOW, '-') FROM USERS ORDER BY LOGIN;"), before);

    sink.messages.clear();
    sUserName = "IVANOV";
    // The new list replaces the old one: ivanov loses the flag, Petrov matches the row of petrov,
    // o'neil gets a new row and the empty name is skipped. The rows checked below carry the
    // computer and user of the change.
    EXPECT_EQ(halvin.AdminsToDB({"Petrov", "o'neil", ""}, "TOVRIN_ADMIN", "pc", "IVANOV"),
              QStringList({"o'neil", "petrov"}));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(Rows("SELECT LOGIN || ' ' || TOVRIN_ADMIN || ' ' || CMPU || ' ' || USR FROM USERS ORDER BY LOGIN;"),
              QStringList({"ivanov 0 pc IVANOV", "o'neil 1 pc IVANOV", "petrov 1 pc IVANOV"}));

    // With nobody flagged anybody may name the first administrators.
    sUserName = "stranger";
    EXPECT_EQ(halvin.AdminsToDB({"ivanov"}, "PILVO_ADMIN", "pc", "stranger"), QStringList({"ivanov"}));
    // The first call made ivanov an administrator, so the same stranger is now turned away with
    // the one message counted below.
    EXPECT_EQ(halvin.AdminsToDB({""}, "PILVO_ADMIN", "pc", "stranger"), QStringList({"ivanov"}));
    EXPECT_EQ(sink.messages.size(), 1);

    // An unknown column changes nothing.
    EXPECT_EQ(halvin.AdminsToDB({"x"}, "LOGIN", "pc", "stranger"), QStringList());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM USERS;"), QStringList({"3"}));
}

TEST_F(HalvinPeopleTest, ApplicationMessages)
{
    EXPECT_EQ(halvin.AppMessageToDB("tovrin", S("Обновление в 'пятницу'"), "pc", "ivanov"), 1);
    EXPECT_EQ(halvin.AppMessageToDB("tovrin", S("Другое"), "pc", "petrov"), 1);
    // The message was sent from "pc" and is deleted from another computer: the user decides, and
    // petrov's message stays.
    EXPECT_EQ(halvin.AppMessageDelDB("tovrin", "other-pc", "ivanov"), 1);
    EXPECT_EQ(Rows("SELECT MESS FROM APP_MESS;"), QStringList({S("Другое")}));
}

TEST_F(HalvinPeopleTest, LoginsAndSurnames)
{
    QString sGroup = "keep";
    // The row is in the table, but the users have not been loaded yet, so the login itself comes
    // back.
    EXPECT_EQ(halvin.LoginToSurname("ivanov", sGroup), "ivanov");
    Sql(S("UPDATE USERS SET DEPARTMENT = ' ОГК ' WHERE LOGIN = 'ivanov';"));
    const Table2D users = halvin.LoginAndSurname();
    EXPECT_EQ(users.RowCount(), 2);
    // The search ignores case and outer blanks. The surname comes back with blanks around it,
    // while the group is trimmed.
    EXPECT_EQ(halvin.LoginToSurname(" IVANOV ", sGroup), S(" Иванов "));
    EXPECT_EQ(sGroup, S("ОГК"));
    sGroup = "keep";
    // An unknown login is returned unchanged and leaves the group as it was.
    EXPECT_EQ(halvin.LoginToSurname("sidorov", sGroup), "sidorov");
    EXPECT_EQ(halvin.LoginToSurname("", sGroup), "");
    EXPECT_EQ(sGroup, "keep");
    EXPECT_EQ(halvin.SurnameToLogin(S("петров")), "petrov");
    EXPECT_EQ(halvin.SurnameToLogin(S("Сидоров")), S("Сидоров"));

    Sql("DELETE FROM USERS;");
    // Reading the emptied table also drops the users loaded before, so the surname below is no
    // longer resolved.
    EXPECT_EQ(halvin.LoginAndSurname(), Table2D(3, 0));
    EXPECT_EQ(halvin.SurnameToLogin(S("Петров")), S("Петров"));
}

} // namespace
