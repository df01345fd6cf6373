/*
 * Compares the live SQLite structure with the HalvinSchema catalogue and exercises the calls that
 * test for, add and create tables and columns. The tests alter the fixture's database with direct
 * SQL, call halvin and read the result back through Rows. Error boxes land in sink.messages, so an
 * empty list shows that the calls stayed silent. The schema starts out complete, so a column or
 * table has to be dropped before a call can add it.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "database/HalvinSchema.h"

namespace {

using HalvinStructureTest = DbFixture;

TEST_F(HalvinStructureTest, SchemaMatchesTheCatalogue)
{
    QStringList tables = Rows(S("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"));
    QStringList catalogue = HalvinSchema::Tables();
    catalogue.sort();
    EXPECT_EQ(catalogue.size(), 22);
    EXPECT_EQ(tables, catalogue);
    for (const QString& t : HalvinSchema::Tables())
        EXPECT_EQ(Rows(S("SELECT name FROM pragma_table_info('") + t + S("');")), HalvinSchema::Columns(t))
            << t.toStdString();
}

TEST_F(HalvinStructureTest, YesNoColumnsDefaultToFalse)
{
    Sql(S("INSERT INTO USERS (LOGIN) VALUES ('sidorov'); INSERT INTO TDOCS (TDOC) VALUES ('Схема');"
          "INSERT INTO MATES (MATE) VALUES ('Медь');"));
    // The rows were inserted without these flags. A flag left NULL would make the comparison yield
    // NULL and drop the row from the result, so finding it proves that the default is a real
    // false.
    EXPECT_EQ(Rows(S("SELECT LOGIN FROM USERS WHERE WORKER = FALSE AND SULTEM_ADMIN = false;")),
              QStringList{S("sidorov")});
    EXPECT_EQ(Rows(S("SELECT TDOC FROM TDOCS WHERE SPDS = FALSE AND TDOC = 'Схема';")), QStringList{S("Схема")});
    EXPECT_EQ(Rows(S("SELECT MATE FROM MATES WHERE FREQUENT = FALSE AND MATE = 'Медь';")), QStringList{S("Медь")});
}

TEST_F(HalvinStructureTest, TheSqliteShellListsTheTables)
{
    const QString shell = QStandardPaths::findExecutable(S("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed";
    QProcess p;
    p.start(shell, {DbPath(), S(".tables")});
    // -1 waits without a time limit. The call also returns false when the program could not start,
    // and the assert then stops before any output is read.
    ASSERT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The shell prints the names in padded columns, so a run of white space separates two names,
    // and they need sorting before the comparison.
    QStringList listed =
        QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(S("\\s+")), Qt::SkipEmptyParts);
    listed.sort();
    QStringList catalogue = HalvinSchema::Tables();
    catalogue.sort();
    EXPECT_EQ(listed, catalogue);
}

TEST_F(HalvinStructureTest, TableIsExistIgnoresLetterCase)
{
    EXPECT_TRUE(halvin.TableIsExist(S("registry")));
    EXPECT_TRUE(halvin.TableIsExist(S("Draw_Words")));
    EXPECT_FALSE(halvin.TableIsExist(S("REGISTRY2")));
    // The catalogue still lists DRAW_WORDS after the drop, so the false below shows that the
    // answer comes from the database itself.
    Sql(S("DROP TABLE DRAW_WORDS;"));
    EXPECT_FALSE(halvin.TableIsExist(S("DRAW_WORDS")));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinStructureTest, ColumnIsExistAddsMategrOnce)
{
    Sql(S("ALTER TABLE MATES DROP COLUMN MATEGR;"));
    EXPECT_FALSE(halvin.ColumnIsExist(S("MATES"), S("MATEGR")));
    // The type argument turns the test into test-and-add. The repeat in lower case must find the
    // column, because SQLite refuses a second one whose name differs only in case.
    EXPECT_TRUE(halvin.ColumnIsExist(S("MATES"), S("MATEGR"), S("CHAR(50)")));
    EXPECT_TRUE(halvin.ColumnIsExist(S("mates"), S("mategr"), S("CHAR(50)")));
    EXPECT_EQ(Rows(S("SELECT COUNT(*) FROM pragma_table_info('MATES') WHERE name = 'MATEGR';")), QStringList{S("1")});
    EXPECT_TRUE(sink.messages.isEmpty());

    // The added text column compares like the others.
    EXPECT_EQ(halvin.FieldUpdate(S("MATES"), S("MATEGR"), S("Стали"), S("MATE_ID"), 1), 1);
    // SQLite's built-in NOCASE folds ASCII letters only, so finding "Стали" by "СТАЛИ" needs a
    // comparison that knows Cyrillic.
    EXPECT_EQ(halvin.RecordIsExist(S("MATES"), S("MATEGR"), S("СТАЛИ")), 1);
}

TEST_F(HalvinStructureTest, ColumnIsExistOnlyTestsWithoutAType)
{
    EXPECT_TRUE(halvin.ColumnIsExist(S("USERS"), S("last_name")));
    EXPECT_TRUE(halvin.ColumnIsExist(S("USERS"), S("WORKER")));
    Sql(S("ALTER TABLE USERS DROP COLUMN WORKER;"));
    EXPECT_FALSE(halvin.ColumnIsExist(S("USERS"), S("WORKER")));
    EXPECT_FALSE(halvin.ColumnIsExist(S("NOPE"), S("WORKER")));
    EXPECT_TRUE(sink.messages.isEmpty());

    // A type outside the short list is refused, with the common box.
    EXPECT_FALSE(halvin.ColumnIsExist(S("USERS"), S("WORKER"), S("INTEGER); DROP TABLE USERS; --")));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(
        S("ColumnIsExist: неизвестный тип столбца «INTEGER); DROP TABLE USERS; --»")));
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitleVersion());
    // A column type cannot be bound as a parameter and has to be part of the statement text, so it
    // must be refused before any SQL runs. USERS still being there shows that.
    EXPECT_TRUE(halvin.TableIsExist(S("USERS")));
}

TEST_F(HalvinStructureTest, ColumnAddAndCreateTable)
{
    Sql(S("ALTER TABLE LITS DROP COLUMN STAGE; DROP TABLE DRAW_WORDS;"));
    EXPECT_TRUE(halvin.ColumnAdd(S("LITS"), S("STAGE")));
    EXPECT_TRUE(halvin.ColumnIsExist(S("LITS"), S("STAGE")));
    EXPECT_FALSE(halvin.ColumnAdd(S("DRAW_WORDS"), S("FULL"))); // no such table: nothing to add to
    EXPECT_TRUE(sink.messages.isEmpty());

    EXPECT_TRUE(halvin.CreateTable(S("draw_words"), S("FULL TEXT, ABBR CHAR(20)"), S("FULL")));
    EXPECT_FALSE(halvin.CreateTable(S("DRAW_WORDS"), S("FULL TEXT, ABBR TEXT"), S("FULL"))); // exists already
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(halvin.AttrToDB(S("DRAW_WORDS"), S("FULL"), S("Отверстие")), 1);
    EXPECT_EQ(halvin.RecordIsExist(S("DRAW_WORDS"), S("FULL"), S("ОТВЕРСТИЕ")), 1);

    Sql(S("DROP TABLE DRAW_WORDS;"));
    // Definitions are checked against the known schema even while the table is absent. ABBR is a
    // known column, accepted above, but is refused as the third argument when the definition does
    // not declare it. The drop before these calls lets the last check show that no refused call
    // created the table.
    EXPECT_FALSE(halvin.CreateTable(S("DRAW_WORDS"), S("FULL TEXT, NOTE TEXT"), S("FULL")));
    EXPECT_FALSE(halvin.CreateTable(S("DRAW_WORDS"), S("FULL BLOB"), S("FULL")));
    EXPECT_FALSE(halvin.CreateTable(S("DRAW_WORDS"), S("FULL TEXT"), S("ABBR")));
    EXPECT_FALSE(halvin.CreateTable(S("NEW TABLE"), S("FULL TEXT"), S("FULL")));
    ASSERT_EQ(sink.messages.size(), 4);
    EXPECT_EQ(sink.messages[0].prompt, S("CreateTable: в базе данных нет столбца «NOTE»"));
    EXPECT_EQ(sink.messages[1].prompt, S("CreateTable: неизвестный тип столбца «FULL BLOB»"));
    EXPECT_EQ(sink.messages[2].prompt, S("CreateTable: в базе данных нет столбца «ABBR»"));
    EXPECT_EQ(sink.messages[3].prompt, S("CreateTable: в базе данных нет таблицы «NEW TABLE»"));
    EXPECT_FALSE(halvin.TableIsExist(S("DRAW_WORDS")));
}

} // namespace
