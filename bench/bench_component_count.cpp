// Counting the components of a hostile assembly: 22 files of about 100 KB,
// each level placing the next twice, the last a part: 2^23 - 2 components
// at every depth (target: under 1 s and 100 MB, no object per occurrence).
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/InstanceFile.h"

namespace {

constexpr int kLevels = 22;

// The top file's path; each file is padded with properties to about 100 KB.
QString WriteDoublingAssembly(const QString& folder)
{
    QJsonArray properties;
    for (int i = 0; i < 1600; ++i)
        properties.append(
            QJsonObject{{"name", QStringLiteral("Свойство %1").arg(i)}, {"value", QStringLiteral("значение")}});
    for (int level = 0; level < kLevels; ++level) {
        const QString next =
            level + 1 < kLevels ? QStringLiteral("L%1.SLDASM").arg(level + 1) : QStringLiteral("P.SLDPRT");
        QJsonArray components;
        for (int n = 1; n <= 2; ++n)
            components.append(QJsonObject{{"name", QStringLiteral("C-%1").arg(n)}, {"file", next}});
        const QJsonObject json{
            {"format", "tovrin-cad-document"}, {"properties", properties}, {"components", components}};
        cadhost::WriteFileAtomically(folder + QStringLiteral("/L%1.SLDASM").arg(level), QJsonDocument(json).toJson(),
                                     nullptr);
    }
    cadhost::WriteFileAtomically(folder + QStringLiteral("/P.SLDPRT"), R"({"format": "tovrin-cad-document"})", nullptr);
    return folder + QStringLiteral("/L0.SLDASM");
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void CountOfTheDoublingAssembly(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString top = WriteDoublingAssembly(dir.path());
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
