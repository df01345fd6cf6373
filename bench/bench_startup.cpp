// The database part of the start-up, up to the launcher: the caches loaded
// from the program folder's database and the administrators read, with the
// demo's database and with one whose register holds 50,000 designations
// (target: within 1.3 times the demo's).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchDatabase.h"
#include "TestSupport.h"
#include "database/clsHalvin.h"

namespace {

constexpr int kRegisterRows = 50000;

// A program folder with the demo's database, and the register grown to
// `registerRows` when that is more than the demo holds.
bool MakeProgramFolder(const QString& app, int registerRows, QString* error)
{
    const QString db = app + QStringLiteral("/BAZA.db");
    QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
    if (!QDir().mkpath(app) || !SchemaOf::BuildDatabase(db, error) || !seed.open(QIODevice::ReadOnly)
        || !SchemaOf::RunSql(db, QString::fromUtf8(seed.readAll()), error))
        return false;
    if (registerRows == 0)
        return true;
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 1; i <= registerRows; ++i)
        sql += QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO, NAIM, DATA, DESI) VALUES "
                              "('ПР-%1', 'ЖЗИК', '%2', '%3', '', 'Изделие %1', '', 'Петров');")
                   .arg(i % 40)
                   .arg(301000 + i % 997)
                   .arg(i / 997 + 1, 3, 10, QLatin1Char('0'));
    sql += QStringLiteral("COMMIT;");
    return SchemaOf::RunSql(db, sql, error);
}

void StartUpToTheLauncher(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("app"));
    QString error;
    if (!MakeProgramFolder(app, int(state.range(0)), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        auto halvin = std::make_unique<clsHalvin>();
        halvin->ThisAppPath(app);
        bool bRead = false;
        {
            const clsHalvin::Connection conn(*halvin);
            benchmark::DoNotOptimize(halvin->AdminsFromDB(QStringLiteral("TOVRIN_ADMIN"), bRead));
        }
        state.PauseTiming();
        if (!bRead)
            state.SkipWithError("the database was not read");
        halvin.reset(); // the program keeps it to its end
        state.ResumeTiming();
    }
    state.counters["register"] = double(state.range(0));
}

BENCHMARK(StartUpToTheLauncher)->Arg(0)->Arg(kRegisterRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
