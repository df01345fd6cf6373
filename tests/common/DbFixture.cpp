/*
 * Gives each test a fresh SQLite database built from data/schema.sql and a few seed rows, with
 * helpers to change, read and damage it. SetUp must succeed first, since it makes the folders and
 * the file and gives halvin its path. RunSql and Rows open and close a connection of their own on
 * each call, so they leave no handle on the file between calls; HalvinRows reads through the
 * program's own class instead.
 */
#include "DbFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

const char* const kSeed = R"(
INSERT INTO MATES (MATE_ID, MATE, SP, MATEGR) VALUES (1, 'Сталь 45 ГОСТ 1050-2013', '9', 'Стали');
INSERT INTO MATES (MATE_ID, MATE, SP) VALUES (2, 'Лист Б-ПН-О-2 ГОСТ 19903-2015', '');
INSERT INTO NAIMS (NAIM_ID, NAIM, NAIMS, SECT_VP) VALUES (1, 'Винт', 'Винты', 'Стандартные изделия');
INSERT INTO NAIMS (NAIM_ID, NAIM, NAIMS, SECT_VP) VALUES (2, 'Гайка', 'Гайки', 'Стандартные изделия');
INSERT INTO DOCUMS (DOCUM_ID, DOCUM) VALUES (1, 'ГОСТ 17473-80');
INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, NUMB, WDOC) VALUES (2, 'Сборочный чертеж', 'СБ', '001', '1,1');
INSERT INTO PROJS (PROJ_ID, PROJ, LITE, STATUS) VALUES (5, 'ПР-01', 'О1', 'rev');
INSERT INTO USERS (LOGIN, LAST_NAME, WORKER, TOVRIN_ADMIN) VALUES ('ivanov', 'Иванов', 1, 1);
INSERT INTO USERS (LOGIN, LAST_NAME, WORKER) VALUES ('petrov', 'Петров', 1);
INSERT INTO FAMIS (FAM1) VALUES ('Б');
INSERT INTO FAMIS (FAM2) VALUES ('Петров');
INSERT INTO FAMIS (FAM1) VALUES ('А');
INSERT INTO FAMIS (FAM1) VALUES ('Б');
INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '123456', '001', 'Корпус');
)";

// data/schema.sql as one transaction: each statement on its own would wait
// for the disk. Empty, with the reason in *error, when it cannot be read.
QString SchemaSql(QString* error)
{
    QFile schema(SourcePath(QStringLiteral("data/schema.sql")));
    if (!schema.open(QIODevice::ReadOnly)) {
        if (error)
            *error = schema.errorString();
        return QString();
    }
    // Should a statement fail, sqlite3_exec stops before COMMIT and closing the connection rolls
    // everything back. An empty schema file still gives a non-empty text here, so callers can take
    // an empty result as a failed read.
    return QStringLiteral("BEGIN;\n") + QString::fromUtf8(schema.readAll()) + QStringLiteral("\nCOMMIT;");
}

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path, int flags)
    {
        // SQLite hands out a handle even when opening fails, so it is closed here; the null db
        // then tells callers of the failure, and closing null later does nothing.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~Db() { sqlite3_close(db); }
};

} // namespace

void DbFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("app")));
    QString error;
    ASSERT_TRUE(BuildDatabase(DbPath(), &error)) << error.toStdString();
    ASSERT_TRUE(RunSql(DbPath(), QString::fromUtf8(kSeed), &error)) << error.toStdString();
    halvin.ThisAppPath(AppPath());
}

// An existing file gets the schema run into it in place, as QFile::copy refuses a target that
// exists.
bool DbFixture::BuildDatabase(const QString& path, QString* error)
{
    if (QFile::exists(path)) {
        const QString sql = SchemaSql(error);
        return !sql.isEmpty() && RunSql(path, sql, error);
    }
    // The schema runs once per test process; every further new database is a
    // copy of that file.
    static QTemporaryDir cache;
    static QString failure;
    // Runs at the first call only, and a failure is kept as well: later calls for new files report
    // the same reason. RunSql has closed its connection before the first copy is taken.
    static const QString made = [] {
        const QString file = cache.filePath(QStringLiteral("schema.db"));
        const QString sql = SchemaSql(&failure);
        return !sql.isEmpty() && RunSql(file, sql, &failure) ? file : QString();
    }();
    if (made.isEmpty() || !QFile::copy(made, path)) {
        if (error)
            *error = made.isEmpty() ? failure : QStringLiteral("cannot write ") + path;
        return false;
    }
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Creates the file where missing. Statements before a failing one stay in effect unless the SQL
// opens a transaction.
bool DbFixture::RunSql(const QString& path, const QString& sql, QString* error)
{
    Db d(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    char* message = nullptr;
    if (d.db && sqlite3_exec(d.db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = d.db ? QString::fromUtf8(message) : QStringLiteral("cannot open ") + path;
    sqlite3_free(message);
    return false;
}

// Gives the first column of the first statement's rows; a failed open or prepare gives the single
// row "<error>".
QStringList DbFixture::Rows(const QString& path, const QString& sql)
{
    QStringList rows;
    Db d(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    if (!d.db || sqlite3_prepare_v2(d.db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        rows.append(QStringLiteral("<error>"));
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
    }
    // Must come before d is destroyed: sqlite3_close refuses a connection with an unfinalized
    // statement.
    sqlite3_finalize(st);
    return rows;
}

bool DbFixture::DamageTable(const QString& path, const QString& table, QString* error)
{
    bool bPage = false;
    bool bSize = false;
    // Both "<error>" and the empty string of an unknown table fail to convert, which clears bPage.
    const qint64 page = Rows(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1';").arg(table))
                            .value(0)
                            .toLongLong(&bPage);
    const qint64 size = Rows(path, QStringLiteral("PRAGMA page_size;")).value(0).toLongLong(&bSize);
    QFile file(path);
    // Pages count from 1: page 3 of 4096 bytes starts at byte 8192. Page 1 holds the file header
    // and sqlite_master, so it is refused. ReadWrite keeps the other pages, where WriteOnly would
    // truncate the file.
    if (!bPage || !bSize || page < 2 || !file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * size)
        || file.write(QByteArray(size, '\xA5')) != size) {
        if (error)
            *error = QStringLiteral("cannot damage table %1 of %2").arg(table, path);
        return false;
    }
    return true;
}

bool DbFixture::Sql(const QString& sql)
{
    QString error;
    const bool ok = RunSql(DbPath(), sql, &error);
    EXPECT_TRUE(ok) << error.toStdString();
    return ok;
}

QStringList DbFixture::HalvinRows(clsHalvin& h, const QString& sql)
{
    QStringList rows;
    const clsHalvin::Connection conn(h);
    if (!conn)
        return rows;
    // Declared after conn, so the query is destroyed before the connection.
    QSqlQuery rs = h.Recordset();
    if (!h.Execute(rs, sql))
        rows.append(QStringLiteral("<error> ") + h.sErrDescription);
    while (rs.next())
        rows.append(clsHalvin::FieldValue(rs, 0));
    return rows;
}
