// An assembly of 2,000 components arranged into section folders by its
// specification (target: under 1 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/Feature.h"
#include "spec/OccuArray.h"

namespace {

constexpr int kParts = 200;
constexpr int kComponents = 2000;
const QString kCode = QStringLiteral("Б");

// Components "Деталь-<n>" over part files "Деталь NNN"; the specification
// lists them by section "2" to "6" and, inside each, in the reverse of the
// assembly's order, so every one of them moves.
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

void Specify()
{
    arrOccu = {std::make_shared<clsOccu>()};
    for (int sect = 2; sect <= 6; ++sect) {
        for (int n = kComponents; n >= 1; --n) {
            if (2 + n % 5 != sect)
                continue;
            auto occu = std::make_shared<clsOccu>();
            occu->CompName = QStringLiteral("Деталь-%1").arg(n);
            occu->set_Sect(QString::number(sect));
            occu->VarCode = kCode;
            occu->FullFileName = occu->CompName;
            arrOccu.append(occu);
        }
    }
}

void ArrangeTwoThousandComponentsIntoSectionFolders(benchmark::State& state)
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
    Specify();
    Table2D arrVarBench(VarFieldCount, 1);
    arrVarBench(VarCode, 0) = kCode;
    arrVarBench(VarAssePath, 0) = path;
    QString ffnAsseDoc;
    qsizetype v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SwModelDoc doc = app->OpenDoc(path, cadhost::DocAssembly, 0, QString());
        state.ResumeTiming();
        tovrin.SP_OccurrencesUpdate(arrVarBench, ffnAsseDoc, v, true, nullptr, {});
        state.PauseTiming();
        int nFolders = 0;
        for (const cadhost::Feature* feature : doc->GetFeatureManager()->GetFeatures(true))
            nFolders += feature->IsFolder() ? 1 : 0;
        if (nFolders != 5)
            state.SkipWithError("the components did not go into five folders");
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["components"] = kComponents;
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

} // namespace

BENCHMARK(ArrangeTwoThousandComponentsIntoSectionFolders)->Unit(benchmark::kMillisecond);
