#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <thread>

#include "BoundedChild.h"
#include "DbFixture.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "attributes/clsAttDoc.h"
#include "database/BusyWait.h"
#include "database/clsHalvin.h"

namespace {

// The program folder sits five levels below the root: root/a/b/c/d/app.
const char* const kApp = "a/b/c/d/app";

struct SearchCase {
    const char* name;
    QStringList files; // relative to the root; a name ending in "/" is a folder
    QString found;     // expected file, relative to the root; empty: none
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

QStringList AllEntries(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

// A database file holding one table of the program, or of another one.
bool WriteSmallDatabase(const QString& path, const char* table = "FIRMS")
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    sqlite3* db = nullptr;
    const QByteArray sql = QByteArray("CREATE TABLE ") + table + " (X TEXT);";
    const bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                        == SQLITE_OK
                    && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The program folder and the entries under root: a name ending in "/" a
// folder, any other a small database.
void LayOut(const QString& root, const QStringList& entries)
{
    ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(kApp)));
    for (const QString& f : entries) {
        if (f.endsWith(u'/'))
            ASSERT_TRUE(QDir(root).mkpath(f));
        else
            ASSERT_TRUE(WriteSmallDatabase(root + u'/' + f));
    }
}

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsTheFileByTheSearchOrder)
{
    const SearchCase& c = GetParam();
    QTemporaryDir tmp;
    const QString root = tmp.path();
    LayOut(root, c.files);
    if (HasFatalFailure())
        return;
    const QStringList before = AllEntries(root);

    RecordingMessageSink sink;
    clsHalvin h;
    h.ThisAppPath(root + u'/' + QString::fromLatin1(kApp));
    // The cache loaders find none of their tables in the small database and say so.
    sink.messages.clear();
    bool bConn = false;
    QString sName;
    QString sFull;
    const bool ok = h.ConnIsExist(bConn, sName, sFull);

    EXPECT_EQ(ok, !c.found.isEmpty());
    EXPECT_EQ(bConn, ok);
    if (ok) {
        EXPECT_EQ(sName, QFileInfo(c.found).fileName());
        EXPECT_EQ(QFileInfo(sFull).canonicalFilePath(), QFileInfo(root + u'/' + c.found).canonicalFilePath());
        // The path is the one the search built, with the DATA name as listed.
        EXPECT_TRUE(sFull.endsWith(QDir::toNativeSeparators(c.found.section(u'/', -2)))) << sFull.toStdString();
    }
    h.ConnEnd(bConn);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(AllEntries(root), before); // nothing is ever created
}

INSTANTIATE_TEST_SUITE_P(
    Halvin, SearchTest,
    ::testing::Values(
        SearchCase{"BazaBeforeDatabaseInProgramFolder",
                   {"a/b/c/d/app/DATABASE.db", "a/b/c/d/app/BAZA.db"},
                   "a/b/c/d/app/BAZA.db"},
        SearchCase{"DatabaseBeforeBazaInData",
                   {"a/b/c/d/DATA/BAZA.db", "a/b/c/d/DATA/DATABASE.db"},
                   "a/b/c/d/DATA/DATABASE.db"},
        SearchCase{"ProgramFolderWinsOverData",
                   {"a/b/c/d/DATA/DATABASE.db", "a/b/c/d/app/DATABASE.db"},
                   "a/b/c/d/app/DATABASE.db"},
        SearchCase{"NearestDataWins", {"a/b/c/DATA/DATABASE.db", "a/b/c/d/DATA/BAZA.db"}, "a/b/c/d/DATA/BAZA.db"},
        SearchCase{"DataFourLevelsUp", {"a/DATA/BAZA.db"}, "a/DATA/BAZA.db"},
        SearchCase{"DataFiveLevelsUpIsNotSearched", {"DATA/BAZA.db"}, ""},
        SearchCase{"DataListedInSmallLetters", {"a/b/Data/baza.DB"}, "a/b/Data/baza.DB"},
        SearchCase{"NearerEmptyDataStopsTheClimb", {"a/b/c/d/DATA/", "a/b/c/DATA/BAZA.db"}, ""},
        SearchCase{"DataAsAFileStopsTheClimb", {"a/b/c/d/data", "a/b/c/DATA/BAZA.db"}, ""},
        SearchCase{"OtherNamesAreIgnored", {"a/b/c/d/app/BAZA.mdb", "a/b/c/d/DATA/base.db"}, ""},
        SearchCase{"NothingAnywhere", {}, ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// A folder bearing the database file's name where no file is found is
// told, once for each such folder however often the file is sought; a
// database file found elsewhere is used without a word.
TEST(HalvinConnection, AFolderInPlaceOfTheDatabaseFileIsToldOnce)
{
    const struct {
        const char* name;
        QStringList entries; // as in the search table
        QStringList told;    // folders named, relative to the root
    } cases[] = {
        {"in the program folder", {"a/b/c/d/app/BAZA.db/"}, {"a/b/c/d/app/BAZA.db"}},
        {"in the DATA folder", {"a/b/c/d/DATA/DATABASE.db/"}, {"a/b/c/d/DATA/DATABASE.db"}},
        {"in both", {"a/b/c/d/app/DATABASE.db/", "a/b/DATA/baza.db/"}, {"a/b/c/d/app/DATABASE.db", "a/b/DATA/baza.db"}},
        {"beside a file found", {"a/b/c/d/app/BAZA.db/", "a/b/c/d/DATA/BAZA.db"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString root = tmp.path();
        LayOut(root, c.entries);
        ASSERT_FALSE(HasFatalFailure());
        const QStringList before = AllEntries(root);
        QStringList told;
        for (const QString& f : c.told)
            told << QStringLiteral("База данных не найдена: «%1» — папка, а не файл базы данных")
                        .arg(QDir::toNativeSeparators(root + u'/' + f));

        RecordingMessageSink sink;
        clsHalvin h;
        h.ThisAppPath(root + u'/' + QString::fromLatin1(kApp));
        for (int i = 0; i < 3; ++i) {
            bool bConn = false;
            EXPECT_EQ(h.ConnIsExist(bConn), c.told.isEmpty());
            h.ConnEnd(bConn);
        }
        if (c.told.isEmpty())
            sink.messages.clear(); // the small database's missing tables
        EXPECT_EQ(sink.Prompts(), told);
        EXPECT_EQ(AllEntries(root), before);
    }
}

TEST(HalvinConnection, FileThatIsNoDatabaseIsReportedOnEveryOpening)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(WriteFileBytes(tmp.path() + QStringLiteral("/BAZA.db"), QByteArray(4096, 'x')));
    RecordingMessageSink sink;
    clsHalvin h;
    h.ThisAppPath(tmp.path());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("ADODB_ConnectedODBC: ")))
        << sink.LastPrompt().toStdString();
    EXPECT_GT(sink.messages[0].prompt.size(), QStringLiteral("ADODB_ConnectedODBC: ").size());
    EXPECT_EQ(sink.messages[0].style, vbExclamation);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());

    bool bConn = true;
    EXPECT_FALSE(h.ConnIsExist(bConn));
    EXPECT_FALSE(bConn);
    EXPECT_EQ(sink.messages.size(), 2);
    // Every operation then fails quietly.
    EXPECT_EQ(h.RecordIsExist(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("x")), -1);
    EXPECT_EQ(sink.messages.size(), 3); // the opening is reported, the operation adds nothing
}

// A file damaged from its first page does not open. Each opening tells it
// once, with the file's name, however many reads run inside the guard that
// tried it; nothing is written to it.
TEST(HalvinConnection, AFileDamagedFromItsStartIsToldOnceAnOpening)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/BAZA.db");
    ASSERT_TRUE(DbFiles::BuildDatabase(path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(QByteArray(4096, '\xA5')), 4096);
    }
    const QByteArray before = ReadFileBytes(path);
    const QString sTold = QStringLiteral("ADODB_ConnectedODBC: файл не является базой данных или поврежден: ")
                          + QDir::toNativeSeparators(path);
    RecordingMessageSink sink;
    clsHalvin h;
    h.ThisAppPath(tmp.path());
    EXPECT_EQ(sink.Prompts(), QStringList{sTold});
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        sink.messages.clear();
        const clsHalvin::Connection conn(h);
        EXPECT_FALSE(conn);
        EXPECT_EQ(h.TTGroups(), Table2D(2, 0));
        for (int n = 0; n < 40; ++n)
            EXPECT_EQ(h.TTStorageFromDB(n), Table2D(3, 0));
        EXPECT_EQ(h.RecordIsExist(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("x")), -1);
        EXPECT_EQ(sink.Prompts(), QStringList{sTold});
    }
    EXPECT_EQ(ReadFileBytes(path), before);
}

// A file SQLite does not open (here: its path is longer than SQLite takes)
// is told with its path and the cause.
TEST(HalvinConnection, AFileThatDoesNotOpenIsToldWithItsPath)
{
    QTemporaryDir tmp;
    QString folder = tmp.path();
    for (int level = 0; level < 4; ++level)
        folder += u'/' + QString(150, QLatin1Char('f'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/BAZA.db");
    ASSERT_TRUE(DbFiles::BuildDatabase(tmp.path() + QStringLiteral("/BAZA.db")));
    ASSERT_TRUE(QFile::rename(tmp.path() + QStringLiteral("/BAZA.db"), path));
    RecordingMessageSink sink;
    clsHalvin h;
    h.ThisAppPath(folder);
    EXPECT_EQ(
        sink.Prompts(),
        QStringList{QStringLiteral("ADODB_ConnectedODBC: файл базы данных не открывается («unable to open database "
                                   "file»): ")
                    + QDir::toNativeSeparators(path)});
}

// A window's start opens the file many times: within one ToldOnce a file
// that does not open, or a damaged table, is told once for all of them; the
// next start tells it again.
TEST(HalvinConnection, AStartTellsADamagedFileOnceForAllItsOpenings)
{
    for (const bool bHeader : {true, false}) {
        SCOPED_TRACE(bHeader ? "damaged from its start" : "a damaged table");
        QTemporaryDir tmp;
        const QString path = tmp.path() + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(DbFiles::BuildDatabase(path));
        if (bHeader)
            ASSERT_TRUE(WriteFileBytes(path, QByteArray(4096, '\xA5') + ReadFileBytes(path).mid(4096)));
        else
            ASSERT_TRUE(DbFiles::DamageTable(path, QStringLiteral("TTS")));
        RecordingMessageSink sink;
        clsHalvin h;
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            sink.messages.clear();
            const clsHalvin::ToldOnce told;
            h.ThisAppPath(tmp.path());
            for (int opening = 0; opening < 3; ++opening) {
                const clsHalvin::Connection conn(h);
                EXPECT_EQ(bool(conn), !bHeader);
                EXPECT_EQ(h.TTGroups(), Table2D(2, 0));
            }
            ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
            EXPECT_TRUE(sink.LastPrompt().contains(QDir::toNativeSeparators(path)));
        }
    }
}

// An empty file or another program's database holds none of the program's
// tables: the opening says so, and no operation writes to the file.
TEST(HalvinConnection, ADatabaseWithoutTheProgramsTablesIsReportedAndLeftAsItWas)
{
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty file" : "another program's database");
        QTemporaryDir tmp;
        const QString path = tmp.path() + QStringLiteral("/BAZA.db");
        ASSERT_TRUE(empty ? WriteFileBytes(path, QByteArray()) : WriteSmallDatabase(path, "OTHER"));
        const QByteArray before = ReadFileBytes(path);
        const QStringList entries = AllEntries(tmp.path());

        RecordingMessageSink sink;
        clsHalvin h;
        h.ThisAppPath(tmp.path());
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].prompt,
                  QStringLiteral("ADODB_ConnectedODBC: в файле нет таблиц базы данных обозначений: ")
                      + QDir::toNativeSeparators(path));
        clsAttDoc doc;
        doc.set_aProj(QStringLiteral("ПР-01"));
        doc.set_aOboz(QStringLiteral("АБВГ.123456.001"));
        EXPECT_FALSE(h.AttribsToDB(doc, QStringLiteral("PC"), QStringLiteral("user")));
        EXPECT_EQ(h.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод")), 0);
        EXPECT_FALSE(h.CreateTable(QStringLiteral("FIRMS"), QStringLiteral("FIRM TEXT"), QStringLiteral("FIRM")));
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_EQ(AllEntries(tmp.path()), entries);
    }
}

TEST(HalvinConnection, TimeStampHasFourteenDigits)
{
    EXPECT_EQ(clsHalvin::TimeStamp(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), QStringLiteral("20240305070809"));
    EXPECT_EQ(clsHalvin::TimeStamp(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 0))), QStringLiteral("19991231235900"));
}

TEST(HalvinConnection, WithoutADatabaseEveryOperationGivesItsFailureValueQuietly)
{
    QTemporaryDir tmp;
    RecordingMessageSink sink;
    clsHalvin h;
    h.ThisAppPath(tmp.path());
    int rid = 77;
    const QString M = QStringLiteral("MATES");
    const QString F = QStringLiteral("MATE");
    const QString v = QStringLiteral("x");
    EXPECT_EQ(h.RecordsCount(M, F, v, {}, {}, {}, {}, &rid), -1);
    EXPECT_EQ(rid, 77);
    EXPECT_EQ(h.RecordIsDelete(M, QStringLiteral("MATE_ID"), 1), -1);
    EXPECT_EQ(h.RecordDeleteByVal(M, F, v), -1);
    EXPECT_EQ(h.RecordIsExist(M, F, v), -1);
    EXPECT_FALSE(h.RecordsIsExist(M));
    EXPECT_TRUE(h.ExtractFromField(M, F).isEmpty());
    EXPECT_EQ(h.AttrToDB(M, F, v), 0);
    EXPECT_EQ(h.FieldUpdate(M, F, v, QStringLiteral("MATE_ID"), 1), 0);
    EXPECT_FALSE(h.TableIsExist(M));
    EXPECT_FALSE(h.ColumnIsExist(M, F));
    EXPECT_FALSE(h.ColumnAdd(M, F));
    EXPECT_FALSE(h.CreateTable(M, QStringLiteral("MATE TEXT"), F));
    EXPECT_EQ(h.IDFromDB(M, QStringLiteral("MATE_ID"), F, v), -1);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

// --- on the fixture

using HalvinConnectionTest = DbFixture;

TEST_F(HalvinConnectionTest, ThisAppPathSizesTheCachesAndClosesItsConnection)
{
    EXPECT_EQ(Masks(halvin).FieldCount(), 8);
    EXPECT_EQ(Masks(halvin).RowCount(), 1); // no mask stored: one empty row
    bool bConn = false;
    ASSERT_TRUE(halvin.ConnIsExist(bConn));
    EXPECT_TRUE(bConn); // nothing was left open
    halvin.ConnEnd(bConn);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(HalvinConnectionTest, NestedCallersShareOneConnectionAndOnlyTheOpenerClosesIt)
{
    bool bOuter = false;
    QString sName;
    QString sFull;
    ASSERT_TRUE(halvin.ConnIsExist(bOuter, sName, sFull));
    EXPECT_TRUE(bOuter);
    EXPECT_EQ(sName, QStringLiteral("BAZA.db"));

    // An inner caller gets the held connection and leaves the out-texts alone.
    bool bInner = true;
    QString sName2 = QStringLiteral("keep");
    QString sFull2 = QStringLiteral("keep");
    EXPECT_TRUE(halvin.ConnIsExist(bInner, sName2, sFull2));
    EXPECT_FALSE(bInner);
    EXPECT_EQ(sName2, QStringLiteral("keep"));
    EXPECT_EQ(sFull2, QStringLiteral("keep"));

    // Operations inside run on it and leave it open.
    EXPECT_EQ(halvin.RecordIsExist(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), QStringLiteral("Винт")), 1);
    EXPECT_FALSE(halvin.ConnEnd(bInner));
    bool bProbe = true;
    EXPECT_TRUE(halvin.ConnIsExist(bProbe));
    EXPECT_FALSE(bProbe);

    EXPECT_FALSE(halvin.ConnEnd(bOuter));
    EXPECT_FALSE(bOuter);
    ASSERT_TRUE(halvin.ConnIsExist(bProbe));
    EXPECT_TRUE(bProbe); // closed by the opener, so this call opened anew
    halvin.ConnEnd(bProbe);
}

TEST_F(HalvinConnectionTest, TwoObjectsHoldConnectionsOfTheirOwn)
{
    clsHalvin other;
    other.ThisAppPath(AppPath());
    bool b1 = false;
    bool b2 = false;
    ASSERT_TRUE(halvin.ConnIsExist(b1));
    ASSERT_TRUE(other.ConnIsExist(b2));
    EXPECT_TRUE(b1);
    EXPECT_TRUE(b2);
    EXPECT_EQ(other.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод")), 1);
    halvin.ConnEnd(b1);
    EXPECT_EQ(halvin.RecordIsExist(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод")), 1);
    other.ConnEnd(b2);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Whichever way an operation ends, it leaves the connection as it found it:
// closed when it opened it, held when a caller holds it.
TEST_F(HalvinConnectionTest, EveryWayOutOfAnOperationLeavesTheConnectionAsItWas)
{
    clsAttDoc noDocument;
    const struct {
        const char* name;
        std::function<void()> run;
    } operations[] = {
        {"a statement that fails",
         [&] { halvin.RecordIsExist(QStringLiteral("NOSUCH"), QStringLiteral("X"), QStringLiteral("x")); }},
        {"a column off the list",
         [&] { halvin.AttribSetByDefault(QStringLiteral("NOSUCH"), {}, QStringLiteral("PC")); }},
        {"a way out before any statement",
         [&] {
             int rid = 0;
             halvin.DocumIsExist(noDocument, rid);
         }},
        {"a transaction given up",
         [&] { halvin.AttribsToDB(noDocument, QStringLiteral("PC"), QStringLiteral("user")); }},
        {"a statement that succeeds",
         [&] { halvin.RecordIsExist(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), QStringLiteral("Винт")); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        op.run();
        bool bProbe = false;
        ASSERT_TRUE(halvin.ConnIsExist(bProbe));
        EXPECT_TRUE(bProbe); // nothing was left open
        {
            const clsHalvin::Connection outer(halvin);
            op.run();
            bool bInner = true;
            EXPECT_TRUE(halvin.ConnIsExist(bInner));
            EXPECT_FALSE(bInner); // the caller's connection is still held
        }
        halvin.ConnEnd(bProbe);
    }
}

// The file found for a program folder is opened again while it is there,
// even when a search would now find another; once it has gone the folders
// are searched again.
TEST_F(HalvinConnectionTest, TheFileFoundIsKeptUntilItHasGone)
{
    const QString root = dir.path() + QStringLiteral("/site");
    const QString app = root + QStringLiteral("/bin");
    const QString shared = root + QStringLiteral("/DATA/DATABASE.db");
    ASSERT_TRUE(QDir().mkpath(app));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/DATA")));
    ASSERT_TRUE(BuildDatabase(shared));
    clsHalvin h;
    h.ThisAppPath(app);
    const auto openedFile = [&h] {
        bool bConn = false;
        QString sName;
        QString sFull;
        h.ConnIsExist(bConn, sName, sFull);
        h.ConnEnd(bConn);
        return QFileInfo(sFull).canonicalFilePath();
    };
    EXPECT_EQ(openedFile(), QFileInfo(shared).canonicalFilePath());

    // A file in the program folder would win a search now.
    const QString local = app + QStringLiteral("/BAZA.db");
    ASSERT_TRUE(BuildDatabase(local));
    EXPECT_EQ(openedFile(), QFileInfo(shared).canonicalFilePath());
    EXPECT_EQ(h.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод")), 1);
    EXPECT_EQ(Rows(shared, QStringLiteral("SELECT FIRM FROM FIRMS;")), QStringList{QStringLiteral("АО Завод")});

    ASSERT_TRUE(QFile::remove(shared));
    EXPECT_EQ(openedFile(), QFileInfo(local).canonicalFilePath());

    // Another program folder is searched from scratch.
    h.ThisAppPath(AppPath());
    EXPECT_EQ(openedFile(), QFileInfo(DbPath()).canonicalFilePath());
    EXPECT_TRUE(sink.messages.isEmpty());
}

// While another computer writes to the file, a write waits for it to
// finish instead of failing on a locked file.
TEST_F(HalvinConnectionTest, AWriteWaitsForTheFileAnotherWriterHolds)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO FIRMS (FIRM) VALUES ('ООО Другой');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    std::thread otherWriter([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    const int added = halvin.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод"));
    otherWriter.join();
    sqlite3_close(other);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT FIRM FROM FIRMS ORDER BY rowid;")),
              (QStringList{QStringLiteral("ООО Другой"), QStringLiteral("АО Завод")}));
}

// What the file refuses is told in Russian; where SQLite's own text says
// more than the kind of failure, it follows in quotes.
TEST_F(HalvinConnectionTest, WhatTheFileRefusesIsToldInRussian)
{
    const QString v = QStringLiteral("АО Завод");
    const struct {
        const char* name;
        const char* sql; // what makes the file refuse
        std::function<void()> operation;
        QString told;
    } cases[] = {
        {"a table the file lacks", "DROP TABLE FIRMS;",
         [&] { halvin.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), v); },
         QStringLiteral("RecordsCount: в базе данных нет таблицы «FIRMS» (FIRMS, FIRM = АО Завод)")},
        {"a column the file lacks, changed", "ALTER TABLE MATES DROP COLUMN UNIT;",
         [&] {
             halvin.FieldUpdate(QStringLiteral("MATES"), QStringLiteral("UNIT"), QStringLiteral("кг"),
                                QStringLiteral("MATE_ID"), 1);
         },
         QStringLiteral("FieldUpdate: в базе данных нет столбца «UNIT»")},
        {"a column the file lacks, added to", "ALTER TABLE PROJS DROP COLUMN STATUS;",
         [&] { halvin.AttrToDB(QStringLiteral("PROJS"), QStringLiteral("STATUS"), v); },
         QStringLiteral("AttrToDB: в базе данных нет столбца «STATUS»")},
        {"a rule of the file's own",
         "CREATE TRIGGER frozen BEFORE INSERT ON LITS BEGIN SELECT RAISE(ABORT, 'заморожено'); END;",
         [&] { halvin.AttrToDB(QStringLiteral("LITS"), QStringLiteral("LIT"), v); },
         QStringLiteral("AttrToDB: изменение отклонено правилами базы данных («заморожено»)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Sql(QString::fromUtf8(c.sql)));
        sink.messages.clear();
        c.operation();
        EXPECT_EQ(sink.Prompts(), QStringList{c.told});
    }
}

// A disk with no byte left refuses every write of one «Ввод» (the value
// lists, the texts, the document's row): one box says what was not stored
// and the cause, once for the action; the next action tells it again.
TEST_F(HalvinConnectionTest, EveryWriteOfAnEntryRefusedIsToldInOneBox)
{
    if (!InBoundedChild(60000))
        return;
    const QString disk = dir.path() + QStringLiteral("/disk");
    const NoRoomLeft room(disk);
    ASSERT_TRUE(QFile::copy(DbPath(), disk + QStringLiteral("/BAZA.db")));
    clsHalvin h;
    h.ThisAppPath(disk);
    clsAttDoc doc;
    doc.set_aProj(QStringLiteral("ПР-01"));
    doc.set_aDesi(QStringLiteral("Иванов"));
    doc.set_aNaim(QStringLiteral("Кронштейн"));
    doc.set_aMate(QStringLiteral("Сталь 20"));
    doc.set_aOboz(QStringLiteral("АБВГ.123456.001"));
    const QByteArray before = ReadFileBytes(disk + QStringLiteral("/BAZA.db"));
    room.Fill();
    for (int action = 1; action <= 2; ++action) {
        SCOPED_TRACE(action);
        sink.messages.clear();
        EXPECT_FALSE(h.AttribsToDB(doc, QStringLiteral("PC"), QStringLiteral("user")));
        ASSERT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
        EXPECT_TRUE(sink.LastPrompt().startsWith(
            QStringLiteral("Данные документа «АБВГ.123456.001» не сохранены в базе данных.\r\n\r\nAttrToDB: ")))
            << sink.LastPrompt().toStdString();
        EXPECT_EQ(sink.LastPrompt().count(QStringLiteral("ToDB")), 1) << sink.LastPrompt().toStdString();
    }
    EXPECT_EQ(ReadFileBytes(disk + QStringLiteral("/BAZA.db")), before);
}

int gPausedMs = 0;

// Another computer holds the file for longer than the wait: the statements
// of one operation share one wait, and the next operation waits anew.
TEST_F(HalvinConnectionTest, ALockedFileIsWaitedForOncePerOperation)
{
    struct PauseWithoutTime {
        PauseWithoutTime()
        {
            gPausedMs = 0;
            BusyWait::SetPause([](int ms) { gPausedMs += ms; });
        }
        ~PauseWithoutTime() { BusyWait::SetPause(nullptr); }
    } pause;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO FIRMS (FIRM) VALUES ('ООО Другой');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    // Three value lists and the document row: each a write of its own.
    clsAttDoc doc;
    doc.set_aProj(QStringLiteral("ПР-01"));
    doc.set_aDesi(QStringLiteral("Иванов"));
    doc.set_aChec(QStringLiteral("Петров"));
    doc.set_aOboz(QStringLiteral("АБВГ.123456.001"));
    EXPECT_FALSE(halvin.AttribsToDB(doc, QStringLiteral("PC"), QStringLiteral("user")));
    EXPECT_EQ(gPausedMs, BusyWait::kBudgetMs);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(
        sink.LastPrompt().endsWith(QStringLiteral(": база данных занята другой программой («database is locked»)")))
        << sink.LastPrompt().toStdString();

    gPausedMs = 0;
    EXPECT_EQ(halvin.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод")), 0);
    EXPECT_EQ(gPausedMs, BusyWait::kBudgetMs);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    gPausedMs = 0;
    EXPECT_EQ(halvin.AttrToDB(QStringLiteral("FIRMS"), QStringLiteral("FIRM"), QStringLiteral("АО Завод")), 1);
    EXPECT_EQ(gPausedMs, 0);
}

TEST_F(HalvinConnectionTest, FieldValueGivesTextForEveryKindOfValue)
{
    bool bConn = false;
    ASSERT_TRUE(halvin.ConnIsExist(bConn));
    const QStringList rows = HalvinRows(
        halvin, QStringLiteral("SELECT NULL UNION ALL SELECT 0.5 UNION ALL SELECT 12 UNION ALL SELECT 'текст';"));
    EXPECT_EQ(rows, (QStringList{QString(), QStringLiteral("0,5"), QStringLiteral("12"), QStringLiteral("текст")}));
    halvin.ConnEnd(bConn);
}

} // namespace
