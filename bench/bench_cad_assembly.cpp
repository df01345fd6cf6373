// An assembly of 5,000 components over 500 part files: opened, which reads
// every model once, and walked to every component's model.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/InstanceFile.h"
#include "platform/cadhost/PartDoc.h"

namespace {

constexpr int kParts = 500;
constexpr int kComponents = 5000;

void OpenAndWalkAssemblyOfFiveThousandComponents(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString instance = dir.filePath(QStringLiteral("instance.json"));
    qputenv("TOVRIN_CAD_INSTANCE", instance.toUtf8());
    cadhost::WriteInstanceFile(instance, cadhost::InstanceToJson(cadhost::NewInstanceState(QStringLiteral("31.2.0"))),
                               nullptr);
    cadhost::AssemblyDoc assembly(QStringLiteral("S.SLDASM"));
    assembly.Configurations().Add(QStringLiteral("По умолчанию"));
    for (int i = 0; i < kParts; ++i) {
        const QString name = QStringLiteral("Деталь %1").arg(i, 3, 10, QLatin1Char('0'));
        cadhost::PartDoc part(name + QStringLiteral(".SLDPRT"));
        cadhost::Configuration* configuration = part.Configurations().Add(QStringLiteral("По умолчанию"));
        configuration->SetVolume(0.0001);
        part.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, name);
        const QString path = dir.filePath(name + QStringLiteral(".SLDPRT"));
        cadhost::WriteDocumentFile(part, path, nullptr);
        for (int n = 1; n <= kComponents / kParts; ++n)
            assembly.AddComponent(name + QStringLiteral("-%1").arg(n), path, QStringLiteral("По умолчанию"));
    }
    const QString assemblyPath = dir.filePath(QStringLiteral("S.SLDASM"));
    cadhost::WriteDocumentFile(assembly, assemblyPath, nullptr);
    const cadhost::ApplicationPtr app = cadhost::Application::Attach();
    if (!app) {
        state.SkipWithError("no CAD instance");
        return;
    }
    for (auto _ : state) {
        const auto doc = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(
            app->OpenDoc(assemblyPath, cadhost::DocAssembly, 0, QString()));
        int models = 0;
        for (const cadhost::ComponentPtr& component : doc->GetComponents(false))
            if (component->GetModelDoc())
                ++models;
        if (models != kComponents)
            state.SkipWithError("a model is missing");
        state.PauseTiming();
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["components"] = kComponents;
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

BENCHMARK(OpenAndWalkAssemblyOfFiveThousandComponents)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
