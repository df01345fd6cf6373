// 2,000 components of an assembly renamed from their BOM part numbers
// (target: under 1 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "cad/clsTovrin.h"

namespace {

// Writes one assembly file of 2,000 components over 200 parts, then opens it anew for each pass
// and times only RenameOccurences. Opening, checking and closing run with the timer paused.
constexpr int kParts = 200;
constexpr int kComponents = 2000;

void RenameTwoThousandComponentsFromBomPartNumbers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteBenchAssembly(dir.path(), kParts, kComponents);
    RunCadWith(dir.path(), QString());
    clsTovrin tovrin;
    const SwApplication app = tovrin.swApp();
    if (!app) {
        state.SkipWithError("no CAD instance");
        return;
    }
    CheckBoxState resolved{true, QStringLiteral("Решённые"), {}};
    CheckBoxState lightweight{true, QStringLiteral("Сокращённые"), {}};
    CheckBoxState suppressed{true, QStringLiteral("Погашенные"), {}};
    for (auto _ : state) {
        state.PauseTiming();
        const SwModelDoc doc = app->OpenDoc(path, cadhost::DocAssembly, 0, QString());
        state.ResumeTiming();
        tovrin.RenameOccurences(nullptr, 0, false, resolved, lightweight, suppressed, ComboChoice{}, true, {}, {}, 0,
                                1);
        state.PauseTiming();
        // The call reports back through the caption: "Решённые" must have become "Решённые(2000)",
        // which shows that all components were visited as resolved ones.
        if (resolved.caption != QStringLiteral("Решённые(%1)").arg(kComponents))
            state.SkipWithError("not every component was seen");
        // Closed so that the next pass opens the assembly from its file again.
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["components"] = kComponents;
    // Takes the instance out of the environment, so later benchmarks in this process do not find
    // it.
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

} // namespace

BENCHMARK(RenameTwoThousandComponentsFromBomPartNumbers)->Unit(benchmark::kMillisecond);
