// Regeneration of the 94 sheet-format templates from the master formats
// drawing by SplitRAMKA (target: under 5 s).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/Globals.h"
#include "cad/SheetFormatNames.h"
#include "cad/clsTovrin.h"

namespace {

// Times SplitRAMKA alone, on a copy of the master drawing in a temporary folder, so the file in
// the source tree is not the one worked on. The settings and the CAD connection are prepared once,
// before the loop.
void BM_SplitRAMKA(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Форматы"));
    QDir().mkpath(folder);
    QFile::copy(QStringLiteral(TOVRIN_SOURCE_DIR "/data/cad/Форматы/Форматы ЕСКД.SLDDRW"),
                QDir(folder).filePath(QStringLiteral("Форматы ЕСКД.SLDDRW")));
    RunCadWith(dir.path(), QString());
    CommonMCAD::FormatsTableInit();
    cfgUpdateBaseFormats = true;
    cfgUpdateMultipleFormats = true;
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    for (auto _ : state)
        tovrin.SplitRAMKA(folder, nullptr);
    // Every iteration works in the same folder, so this counts the templates present at the end,
    // not a sum over the iterations.
    state.counters["templates"] = static_cast<double>(QDir(folder).entryList({QStringLiteral("*.SLDDRT")}).size());
}

} // namespace

BENCHMARK(BM_SplitRAMKA)->Unit(benchmark::kMillisecond)->Iterations(3);
