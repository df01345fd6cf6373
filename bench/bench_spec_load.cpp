// Loading a specification into the specification window: two executions of
// 1,000 component instances each over 100 part files read from their
// assembly drawing, normalised and shown up to grids and list filled
// (target: under 2 s, the load's one-second pause after the reading
// included).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "SpecReadingDocs.h"

#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ListView.h"

namespace {

using namespace SpecReadingDocs;

void LoadOfTwoExecutions(benchmark::State& state)
{
    QTemporaryDir dir;
    RunWithReadingDocs(dir.path());
    clsTovrin tovrin;
    QString sProjDir;
    if (!ExecutionsRead(tovrin, sProjDir, state))
        return;
    oTovrin = &tovrin;
    cfgVariantSpec = QStringLiteral("0");
    frmSpec form;
    form.SpecGridsSetup();
    form.DataEdit();
    form.SetProjDir(sProjDir);
    for (auto _ : state) {
        form.LoadData(false);
        if (arrOccu.size() != 2 * kInstances + 1 || form.lvOccu->ItemCount() == 0)
            state.SkipWithError("not loaded");
    }
    state.counters["records"] = static_cast<double>(arrOccu.size() - 1);
    oTovrin = nullptr;
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(LoadOfTwoExecutions)->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace
