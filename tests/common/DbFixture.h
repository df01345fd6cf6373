#pragma once
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DbTestHelpers.h"
#include "RecordingMessageSink.h"
#include "app/Commun.h"
#include "database/BusyWait.h"
#include "database/clsHalvin.h"

// A designation database made from data/schema.sql in a temporary folder:
// <tmp>/app/BAZA.db with a few rows, and `halvin` given <tmp>/app as its
// program folder. Messages are recorded in `sink`.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Creates a database file from the schema; false with the reason in *error.
    static bool BuildDatabase(const QString& path, QString* error = nullptr);
    // Runs statements on a file outside the program's connection.
    static bool RunSql(const QString& path, const QString& sql, QString* error = nullptr);
    // The first column of every row a statement returns, Null as "<null>".
    static QStringList Rows(const QString& path, const QString& sql);
    // Overwrites the first page of a table (its root) with bytes no page
    // holds, as a disk or a copy cut short damages a file; false with the
    // reason in *error.
    static bool DamageTable(const QString& path, const QString& table, QString* error = nullptr);

    bool Sql(const QString& sql);
    QStringList Rows(const QString& sql) const { return Rows(DbPath(), sql); }
    QString AppPath() const { return dir.path() + QStringLiteral("/app"); }
    QString DbPath() const { return AppPath() + QStringLiteral("/BAZA.db"); }

    // The first column of a statement run on the object's own connection, as
    // FieldValue reads it.
    static QStringList HalvinRows(clsHalvin& h, const QString& sql);
    // Members the object keeps to itself.
    static int MaxCounterValue(clsHalvin& h, const QString& table, const QString& column)
    {
        return h.MaxCounterValue(table, column);
    }
    static bool TransBegin(clsHalvin& h) { return h.TransBegin(); }
    static bool TransEnd(clsHalvin& h, bool bCommit) { return h.TransEnd(bCommit); }
    static const Table2D& Masks(const clsHalvin& h) { return h.arrMasks; }
    // The register as the object holds it, read when due.
    static const Table2D& Registry(clsHalvin& h) { return h.Registry(); }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    clsHalvin halvin;
};

// The schema's database files made, filled and read for a fixture that is
// not itself a database fixture.
struct DbFiles : DbFixture {
    using DbFixture::BuildDatabase;
    using DbFixture::DamageTable;
    using DbFixture::Rows;
    using DbFixture::RunSql;
};

// While it lives, the wait for a file another program holds passes no time.
struct PauseWithoutTime {
    PauseWithoutTime()
    {
        BusyWait::SetPause([](int) {});
    }
    ~PauseWithoutTime() { BusyWait::SetPause(nullptr); }
    PauseWithoutTime(const PauseWithoutTime&) = delete;
    PauseWithoutTime& operator=(const PauseWithoutTime&) = delete;
};
