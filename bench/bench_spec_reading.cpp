// Reading the specification from an assembly drawing: two executions of
// 1,000 component instances each over 100 part files, their views on one
// sheet, with the item numbers read from the program's BOM tables (target:
// under 1 s). The first round inserts the tables; the others find them.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"
#include "SpecReadingDocs.h"

#include "app/Globals.h"
#include "app/clsFunc.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"

namespace {

using namespace SpecReadingDocs;

void ReadingOfTwoExecutions(benchmark::State& state)
{
    QTemporaryDir dir;
    RunWithReadingDocs(dir.path());
    clsTovrin tovrin;
    QString sProjDir;
    if (!ExecutionsRead(tovrin, sProjDir, state))
        return;
    const clsFunc func;
    QString ffnAsseDoc;
    qsizetype vv = 0;
    for (auto _ : state) {
        if (!tovrin.SP_OccurrencesQuery(func, arrVar, ffnAsseDoc, vv, false, false, false, nullptr, {})
            || arrOccu.size() != 2 * kInstances + 1)
            state.SkipWithError("records missing");
    }
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (arrOccu[i]->PoziOld().isEmpty()) {
            state.SkipWithError("item numbers missing");
            break;
        }
    state.counters["records"] = static_cast<double>(arrOccu.size() - 1);
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(ReadingOfTwoExecutions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
