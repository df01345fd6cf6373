// An assembly of 5,000 components over 500 part files: opened, which reads
// every model once, and walked to every component's model. And one of
// 200,000 components over 1,000 part files in its one file, opened and
// walked once, the seconds of each (and the CPU seconds of the open) and the
// peak memory of both as counters (targets: under 3 s each, under 400 MB).
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "ProcessMeasures.h"

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/InstanceFile.h"
#include "platform/cadhost/PartDoc.h"

namespace {

constexpr int kParts = 500;
constexpr int kComponents = 5000;

// The running instance and the assembly S.SLDASM of `components` components
// spread evenly over `parts` part files in the folder; its path.
QString WriteAssembly(const QTemporaryDir& dir, int parts, int components)
{
    const QString instance = dir.filePath(QStringLiteral("instance.json"));
    qputenv("TOVRIN_CAD_INSTANCE", instance.toUtf8());
    cadhost::WriteInstanceFile(instance, cadhost::InstanceToJson(cadhost::NewInstanceState(QStringLiteral("31.2.0"))),
                               nullptr);
    cadhost::AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    for (int i = 0; i < parts; ++i) {
        const QString name = QStringLiteral("Деталь %1").arg(i, 3, 10, QLatin1Char('0'));
        cadhost::PartDoc part(name + QStringLiteral(".SLDPRT"));
        cadhost::Configuration* configuration = part.Configurations().Add(QStringLiteral("По умолчанию"));
        configuration->SetVolume(0.0001);
        part.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, name);
        const QString path = dir.filePath(name + QStringLiteral(".SLDPRT"));
        cadhost::WriteDocumentFile(part, path, nullptr);
        for (int n = 1; n <= components / parts; ++n)
            assembly.AddComponent(name + QStringLiteral("-%1").arg(n), path, QStringLiteral("По умолчанию"));
    }
    const QString assemblyPath = dir.filePath(QStringLiteral("S.SLDASM"));
    cadhost::WriteDocumentFile(assembly, assemblyPath, nullptr);
    return assemblyPath;
}

// How many components have their model.
int ModelsOf(const cadhost::AssemblyDoc& doc)
{
    int models = 0;
    for (const cadhost::ComponentPtr& component : doc.GetComponents(false))
        if (component->GetModelDoc())
            ++models;
    return models;
}

// The process's peak resident memory in MB since it was last reset (Linux
// resets it when "5" is written to clear_refs), what the heap freed before
// given back first.
void ResetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void OpenAndWalkAssemblyOfFiveThousandComponents(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString assemblyPath = WriteAssembly(dir, kParts, kComponents);
    const cadhost::ApplicationPtr app = cadhost::Application::Attach();
    if (!app) {
        state.SkipWithError("no CAD instance");
        return;
    }
    for (auto _ : state) {
        const auto doc = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(
            app->OpenDoc(assemblyPath, cadhost::DocAssembly, 0, QString()));
        if (ModelsOf(*doc) != kComponents)
            state.SkipWithError("a model is missing");
        state.PauseTiming();
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["components"] = kComponents;
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

void OpenAndWalkAssemblyOf200000Components(benchmark::State& state)
{
    constexpr int kLarge = 200000;
    QTemporaryDir dir;
    const QString assemblyPath = WriteAssembly(dir, 1000, kLarge);
    const cadhost::ApplicationPtr app = cadhost::Application::Attach();
    if (!app) {
        state.SkipWithError("no CAD instance");
        return;
    }
    ResetPeakMemory();
    QElapsedTimer timer;
    double open = 0, openCpu = 0, walk = 0;
    for (auto _ : state) {
        timer.start();
        const double cpu = CpuSeconds();
        const auto doc = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(
            app->OpenDoc(assemblyPath, cadhost::DocAssembly, 0, QString()));
        open += double(timer.nsecsElapsed()) / 1e9;
        openCpu += CpuSeconds() - cpu;
        timer.start();
        if (ModelsOf(*doc) != kLarge)
            state.SkipWithError("a model is missing");
        walk += double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["open"] = open / double(state.iterations());
    state.counters["open CPU"] = openCpu / double(state.iterations());
    state.counters["walk"] = walk / double(state.iterations());
    state.counters["peak MB"] = PeakMegabytes();
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(OpenAndWalkAssemblyOfFiveThousandComponents)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(OpenAndWalkAssemblyOf200000Components)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
