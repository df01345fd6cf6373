// Counting the components of a hostile assembly: 22 files of about 100 KB,
// each level placing the next twice, the last a part: 2^23 - 2 components
// at every depth (target: under 1 s and 100 MB, no object per occurrence).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "DoublingAssembly.h"
#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/InstanceFile.h"

namespace {

constexpr int kLevels = 22;

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void CountOfTheDoublingAssembly(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!WriteDoublingAssembly(dir.path(), kLevels, 1600)) {
        state.SkipWithError("the files were not written");
        return;
    }
    const QString top = dir.path() + QStringLiteral("/L0.SLDASM");
    const QString instance = dir.path() + QStringLiteral("/instance.json");
    qputenv("TOVRIN_CAD_INSTANCE", instance.toUtf8());
    cadhost::WriteInstanceFile(instance, cadhost::InstanceToJson(cadhost::NewInstanceState(QStringLiteral("31.2.0"))),
                               nullptr);
    const cadhost::ApplicationPtr app = cadhost::Application::Attach();
    const auto assembly =
        app ? std::dynamic_pointer_cast<cadhost::AssemblyDoc>(app->OpenDoc(top, cadhost::DocAssembly, 0, QString()))
            : nullptr;
    if (!assembly) {
        state.SkipWithError("the assembly did not open");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        count = assembly->GetComponentCount(false);
        benchmark::DoNotOptimize(count);
    }
    state.counters["components"] = count;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(CountOfTheDoublingAssembly)->Unit(benchmark::kMillisecond);

} // namespace
