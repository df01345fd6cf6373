// An assembly of 2,000 components arranged into section folders by its
// specification (target: under 1 s).
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"

#include "app/Globals.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/Feature.h"
#include "specification/OccuArray.h"

namespace {

// Prepares a specification in the global arrOccu and an assembly file with matching components,
// then times SP_OccurrencesUpdate sorting the one by the other. Specify must run before the loop,
// as the timed call is not handed the records.
constexpr int kParts = 200;
constexpr int kComponents = 2000;
const QString kCode = QStringLiteral("Б");

// The specification lists the components by section "2" to "6" and, inside
// each, in the reverse of the assembly's order, so every one of them moves.
void Specify()
{
    // A blank record takes index 0, so the components start at 1.
    arrOccu = {std::make_shared<clsOccu>()};
    for (int sect = 2; sect <= 6; ++sect) {
        for (int n = kComponents; n >= 1; --n) {
            // Component n belongs to section 2 + n % 5: 2000 goes to "2" and 1999 to "6", which
            // gives 400 to each section.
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
    const QString path = WriteBenchAssembly(dir.path(), kParts, kComponents);
    Specify();
    RunCadWith(dir.path(), QString());
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    const SwApplication app = tovrin.swApp();
    Table2D arrVarBench(VarFieldCount, 1);
    // The same code as in every record's VarCode, which ties the records to this single variant.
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
        // One folder for each of the sections "2" to "6".
        if (nFolders != 5)
            state.SkipWithError("the components did not go into five folders");
        // The next pass opens the file again, so it does not start from folders already made.
        app->CloseDoc(doc);
        state.ResumeTiming();
    }
    state.counters["components"] = kComponents;
    qunsetenv("TOVRIN_CAD_INSTANCE");
}

} // namespace

BENCHMARK(ArrangeTwoThousandComponentsIntoSectionFolders)->Unit(benchmark::kMillisecond);
