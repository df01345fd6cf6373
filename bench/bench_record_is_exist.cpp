// One look-up of the designation database as a command runs it: on its own
// (the connection is opened and closed around it) and on a connection an
// outer operation holds. The program folder lies three levels below the
// DATA folder that holds the file, as on a shared drive.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "database/clsHalvin.h"

namespace {

bool RunSql(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                  == SQLITE_OK
              && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// <tmp>/DATA/DATABASE.db from the schema with nDocums standard documents;
// the program folder is <tmp>/site/tovrin/bin.
struct Environment {
    QTemporaryDir dir;
    QString appPath;
    bool ok = false;

    explicit Environment(int nDocums)
    {
        appPath = dir.path() + QStringLiteral("/site/tovrin/bin");
        QFile schema(QStringLiteral(TOVRIN_SOURCE_DIR "/data/schema.sql"));
        if (!QDir().mkpath(appPath) || !QDir().mkpath(dir.path() + QStringLiteral("/DATA"))
            || !schema.open(QIODevice::ReadOnly))
            return;
        QByteArray rows = "BEGIN;";
        for (int i = 1; i <= nDocums; ++i)
            rows += QStringLiteral("INSERT INTO DOCUMS (DOCUM_ID, DOCUM) VALUES (%1, 'ГОСТ %1-80');").arg(i).toUtf8();
        rows += "COMMIT;";
        const QString file = dir.path() + QStringLiteral("/DATA/DATABASE.db");
        ok = RunSql(file, schema.readAll()) && RunSql(file, rows);
    }
};

// The database object on a fresh environment of state.range(0) documents;
// false, and the benchmark skipped, when the database could not be made.
bool Prepare(benchmark::State& state, const Environment& env, clsHalvin& halvin)
{
    if (!env.ok) {
        state.SkipWithError("the database could not be made");
        return false;
    }
    halvin.ThisAppPath(env.appPath);
    return true;
}

void LookUps(benchmark::State& state, clsHalvin& halvin)
{
    int found = 0;
    for (auto _ : state)
        found += halvin.RecordIsExist(QStringLiteral("DOCUMS"), QStringLiteral("DOCUM"), QStringLiteral("гост 50-80"));
    state.counters["found"] = double(found) / double(state.iterations());
}

void RecordIsExistOnItsOwn(benchmark::State& state)
{
    const Environment env(int(state.range(0)));
    clsHalvin halvin;
    if (Prepare(state, env, halvin))
        LookUps(state, halvin);
}

void RecordIsExistOnAHeldConnection(benchmark::State& state)
{
    const Environment env(int(state.range(0)));
    clsHalvin halvin;
    if (!Prepare(state, env, halvin))
        return;
    const clsHalvin::Connection conn(halvin);
    LookUps(state, halvin);
}

// A short list, where the connection is most of the cost, and a long one.
BENCHMARK(RecordIsExistOnItsOwn)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordIsExistOnAHeldConnection)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
