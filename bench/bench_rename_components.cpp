// 2,000 components of an assembly renamed from their BOM part numbers
// (target: under 1 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"

namespace {

constexpr int kParts = 200;
constexpr int kComponents = 2000;

// Components named "Деталь-<n>" over part files "Деталь NNN", so that each
// one takes a new name.
QString WriteAssembly(const QString& folder)
{
    cadhost::AssemblyDoc assembly(QStringLiteral("Bench.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    int n = 0;
    for (int i = 0; i < kParts; ++i) {
        const QString name = QStringLiteral("Деталь %1").arg(i, 3, 10, QLatin1Char('0'));
        cadhost::PartDoc part(name + QStringLiteral(".SLDPRT"));
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        const QString path = folder + u'/' + name + QStringLiteral(".SLDPRT");
        cadhost::WriteDocumentFile(part, path, nullptr);
        for (int k = 0; k < kComponents / kParts; ++k)
            assembly.AddComponent(QStringLiteral("Деталь-%1").arg(++n), path, QStringLiteral("По умолчанию"));
    }
    const QString path = folder + QStringLiteral("/Bench.SLDASM");
    cadhost::WriteDocumentFile(assembly, path, nullptr);
    return path;
}

void RenameTwoThousandComponentsFromBomPartNumbers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteAssembly(dir.path());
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
        if (resolved.caption != QStringLiteral("Решённые(%1)").arg(kComponents))
            state.SkipWithError("not every component was seen");
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["components"] = kComponents;
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

} // namespace

BENCHMARK(RenameTwoThousandComponentsFromBomPartNumbers)->Unit(benchmark::kMillisecond);
