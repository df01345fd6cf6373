// The whole rebuild of a specification's tables: sorting 5,000 occurrences
// of 20 executions into sections, building table B from them and table A
// from table B, with its items renumbered (target: under 1 s). Every
// section holds a few hundred components, some only in some executions, so
// table A has a block per execution; standard items, other items and
// materials are grouped, as the defaults have it.
#include <benchmark/benchmark.h>

#include "SpecBenchTables.h"
#include "app/Globals.h"
#include "specification/SpecTableA.h"

namespace {

void BM_RebuildTablesBAndA(benchmark::State& state)
{
    SpecBench::Environment env;
    if (!env.Init()) {
        state.SkipWithError("no database");
        return;
    }
    const OccuArray pristine = SpecBench::MakeOccurrences();
    qsizetype nRows = 0;
    qsizetype nRowsA = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arrOccu = SpecBench::DeepCopy(pristine);
        state.ResumeTiming();

        const SpecTable t = SpecBench::BuildTableB();
        const SpecTable a = SpecTableA::ArraySpAFromSpB(t);
        nRows = t.RowCount();
        nRowsA = a.RowCount();
        benchmark::DoNotOptimize(nRowsA);
    }
    state.counters["occurrences"] = double(pristine.size() - 1);
    state.counters["rows B"] = double(nRows);
    state.counters["rows A"] = double(nRowsA);
    state.counters["variable"] = bVarData ? 1 : 0;
}

} // namespace

BENCHMARK(BM_RebuildTablesBAndA)->Unit(benchmark::kMillisecond)->Iterations(5);
