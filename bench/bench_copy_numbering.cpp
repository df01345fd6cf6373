// A project copy's new designations for 200 parts, each of a code of its
// own, beside a register of 10,000 and of 100,000 rows of other codes, as
// the project window numbers them: shown at a load and at each key typed
// into the copy folder field (the register read once before, as the load
// reads it), and reserved when the copy is made (here nothing is made under
// them, so the reservation leaves the register again). Target: the numbers
// shown cost the same in a register of any size.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "app/project/ProjectCopyRules.h"
#include "database/clsHalvin.h"

namespace {

constexpr int kCodes = 200;

// BAZA.db in the folder: nRows designations of 101 other codes, then the
// first designation of each of the copy's codes.
bool WriteRegister(const QString& folder, int nRows, QString* error)
{
    const QString path = folder + QStringLiteral("/BAZA.db");
    QString sql = QStringLiteral("BEGIN;");
    sql += OtherProductsRows(nRows);
    for (int i = 0; i < kCodes; ++i)
        sql += QStringLiteral("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES ('П1', 'АБВГ', '%1', '001', "
                              "'Деталь');")
                   .arg(300000 + i);
    sql += QStringLiteral("COMMIT;");
    return SchemaOf::BuildDatabase(path, error) && SchemaOf::RunSql(path, sql, error);
}

// The copy's bases, one of each code, and the register read.
struct Copy {
    QTemporaryDir dir;
    clsHalvin halvin;
    Table2D bases{ProjCopy::ObozFieldCount, 0};

    bool SetUp(int nRows, benchmark::State& state)
    {
        QString error;
        if (!WriteRegister(dir.path(), nRows, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return false;
        }
        halvin.ThisAppPath(dir.path());
        for (int i = 0; i < kCodes; ++i)
            bases.AppendRow({QStringLiteral("АБВГ.%1.001").arg(300000 + i)});
        return Read(state);
    }

    // The register read again, as after a reservation.
    bool Read(benchmark::State& state)
    {
        QString sNaim, sProj;
        if (halvin.ObozIsRegistered(QStringLiteral("АБВГ.300000.001"), QString(), sNaim, sProj) == 1)
            return true;
        state.SkipWithError("the register was not read");
        return false;
    }

    bool Numbered(const Table2D& arr) const
    {
        return arr(ProjCopy::ObozNew, 0) == QStringLiteral("АБВГ.300000.002")
               && arr(ProjCopy::ObozNew, kCodes - 1) == QStringLiteral("АБВГ.%1.002").arg(300000 + kCodes - 1);
    }
};

void NumbersShown(benchmark::State& state)
{
    Copy copy;
    if (!copy.SetUp(int(state.range(0)), state))
        return;
    for (auto _ : state) {
        Table2D arr = copy.bases;
        benchmark::DoNotOptimize(copy.halvin.GetNewOboz(arr));
        if (!copy.Numbered(arr))
            state.SkipWithError("no designation given");
    }
    state.counters["register"] = double(state.range(0));
    state.counters["codes"] = kCodes;
}

void NumbersReserved(benchmark::State& state)
{
    Copy copy;
    if (!copy.SetUp(int(state.range(0)), state))
        return;
    for (auto _ : state) {
        Table2D arr = copy.bases;
        QStringList fullCodes;
        const bool ok = copy.halvin.ReserveNewOboz(
            arr, QStringLiteral("П2"), [](qsizetype, const QString&) { return QStringLiteral("Деталь"); },
            [](qsizetype, const QString&) { return false; }, fullCodes);
        state.PauseTiming();
        if (!ok)
            state.SkipWithError("the register was not written");
        copy.Read(state);
        state.ResumeTiming();
    }
    state.counters["register"] = double(state.range(0));
    state.counters["codes"] = kCodes;
}

BENCHMARK(NumbersShown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(NumbersReserved)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
