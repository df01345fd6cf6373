// The component walk of an assembly of 2,000 component instances over 200
// part files, two levels deep: 20 sub-assemblies that promote their
// children, 100 instances each (target: under 1 s for the records). And the
// walk of an assembly of 200,000 components over 1,000 part files in its one
// file (target: under 3 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/Globals.h"
#include "app/clsFunc.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocumentJson.h"
#include "specification/OccuArray.h"

namespace {

constexpr int kParts = 200;
constexpr int kSubAssemblies = 20;
constexpr int kInstancesPerSub = 100;

const QString kConfig = QStringLiteral("По умолчанию");

// The top assembly's path; its sub-assembly k places the parts of its own
// tenth of the files, ten instances each.
QString WriteAssembly(const QString& folder)
{
    for (int p = 0; p < kParts; ++p) {
        const QString name = QStringLiteral("АБВГ.7111%1 Деталь").arg(p, 2, 10, QLatin1Char('0'));
        cadhost::PartDoc part(name + QStringLiteral(".SLDPRT"));
        part.Configurations().Add(kConfig)->SetVolume(0.0001);
        part.CustomProperties().Add(QStringLiteral("Обозначение"), cadhost::PropertyTypeText, name.left(13));
        cadhost::WriteDocumentFile(part, folder + u'/' + name + QStringLiteral(".SLDPRT"), nullptr);
    }
    cadhost::AssemblyDoc top(QStringLiteral("АБВГ.301000.001 Изделие.SLDASM"));
    top.Configurations().Add(kConfig);
    const int partsPerSub = kParts / kSubAssemblies;
    for (int s = 0; s < kSubAssemblies; ++s) {
        const QString subName = QStringLiteral("АБВГ.3032%1 Узел").arg(s, 2, 10, QLatin1Char('0'));
        cadhost::AssemblyDoc sub(subName + QStringLiteral(".SLDASM"));
        sub.Configurations().Add(kConfig)->SetChildComponentDisplayInBom(cadhost::BomChildrenPromoted);
        for (int n = 0; n < kInstancesPerSub; ++n) {
            const int p = s * partsPerSub + n % partsPerSub;
            const QString name = QStringLiteral("АБВГ.7111%1 Деталь").arg(p, 2, 10, QLatin1Char('0'));
            sub.AddComponent(name + QStringLiteral("-%1").arg(n / partsPerSub + 1),
                             folder + u'/' + name + QStringLiteral(".SLDPRT"), kConfig);
        }
        const QString subPath = folder + u'/' + subName + QStringLiteral(".SLDASM");
        cadhost::WriteDocumentFile(sub, subPath, nullptr);
        top.AddComponent(subName + QStringLiteral("-1"), subPath, kConfig);
    }
    const QString path = folder + QStringLiteral("/АБВГ.301000.001 Изделие.SLDASM");
    cadhost::WriteDocumentFile(top, path, nullptr);
    return path;
}

// Walks the assembly top from a running CAD instance on its folder until
// state ends; every walk must give the expected number of records.
void Walk(benchmark::State& state, const QString& folder, const QString& top, const QString& sOboz, qsizetype expected)
{
    RunCadWith(folder, QString());
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    cfgOccuNameSpecFrom = QStringLiteral("0");
    const clsFunc func;
    Table2D cache(4, 1);
    const SwModelDoc doc = tovrin.GetDocByFullName(top, 2, true).oDoc;
    for (auto _ : state) {
        arrOccu = {std::make_shared<clsOccu>()};
        clsTovrin::OccuWalkPlace walk;
        tovrin.SP_OccurrencesQuery2(tovrin.GetRootComponent(doc), func, walk, QStringLiteral("Проект"), sOboz,
                                    QStringLiteral("00"), QString(), cache, false, nullptr, 2);
        const qsizetype oc = walk.oc;
        if (oc != expected || arrOccu.size() != oc + 1)
            state.SkipWithError("records missing");
    }
    state.counters["records"] = static_cast<double>(arrOccu.size() - 1);
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

void WalkOfTwoThousandComponents(benchmark::State& state)
{
    QTemporaryDir dir;
    Walk(state, dir.path(), WriteAssembly(dir.path()), QStringLiteral("АБВГ.301000.001"),
         kSubAssemblies * kInstancesPerSub);
}

void WalkOf200000Components(benchmark::State& state)
{
    constexpr int kComponents = 200000;
    QTemporaryDir dir;
    Walk(state, dir.path(), WriteBenchAssembly(dir.path(), 1000, kComponents), QStringLiteral("Bench"), kComponents);
}

BENCHMARK(WalkOfTwoThousandComponents)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WalkOf200000Components)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
