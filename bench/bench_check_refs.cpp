// The reference check over 2,000 files of ten references each (target:
// under 2 s): every reference into the unmarked project, so each makes a
// row and a node, and none, so only the files are read.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "CadInstance.h"
#include "app/Globals.h"
#include "ui/project/frmCheckRef.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TreeView.h"

namespace {

// Both benchmarks go through CheckRefSearch, which lays the files out in a temporary folder,
// attaches to a CAD instance there and times only the click of the find button in a frmCheckRef
// window. The target folder name handed down decides where the references point, and with it how
// many rows are expected. The globals oTovrin and cfgProjectsFolder are set before the window is
// made and reset once it is gone.
constexpr int kBenchContainers = 2000;
constexpr int kBenchReferences = 10;
constexpr int kBenchSubfolders = 20;

// projects/Поиск holds the assemblies in subfolders of 100; each refers to
// ten parts of projects/<sTarget>, which the folder of parts holds.
void WriteCheckProjects(const QString& sProjects, const QString& sTarget)
{
    const QString sParts = sProjects + QStringLiteral("/Детали");
    QDir().mkpath(sParts);
    QStringList parts;
    for (int i = 0; i < kBenchReferences; ++i) {
        const QString name = QStringLiteral("Деталь %1.SLDPRT").arg(i);
        cadhost::PartDoc part(name);
        part.Configurations().Add(QStringLiteral("По умолчанию"));
        cadhost::WriteDocumentFile(part, sParts + u'/' + name, nullptr);
        // The recorded path follows sTarget, while the part itself is written to Детали. With the
        // target Поиск the ten paths lie inside the searched folder and name no written file.
        parts.append(sProjects + u'/' + sTarget + u'/' + name);
    }
    for (int n = 0; n < kBenchContainers; ++n) {
        // Assemblies take turns: numbers 0 and 20 go to Узлы 00, number 21 to Узлы 01.
        const QString sFolder =
            sProjects + QStringLiteral("/Поиск/Узлы %1").arg(n % kBenchSubfolders, 2, 10, QLatin1Char('0'));
        QDir().mkpath(sFolder);
        const QString name = QStringLiteral("Сборка %1.SLDASM").arg(n, 4, 10, QLatin1Char('0'));
        cadhost::AssemblyDoc assembly(name);
        assembly.Configurations().Add(QStringLiteral("По умолчанию"));
        for (int i = 0; i < kBenchReferences; ++i)
            assembly.AddComponent(QStringLiteral("Деталь-%1").arg(i + 1), parts.at(i), QStringLiteral("По умолчанию"));
        cadhost::WriteDocumentFile(assembly, sFolder + u'/' + name, nullptr);
    }
}

void CheckRefSearch(benchmark::State& state, const QString& sTarget, int nRowsExpected)
{
    QTemporaryDir dir;
    const QString sProjects = dir.path() + QStringLiteral("/projects");
    WriteCheckProjects(sProjects, sTarget);
    RunCadWith(dir.path(), QString());
    clsTovrin tovrin;
    if (!CadAttached(tovrin, state))
        return;
    oTovrin = &tovrin;
    cfgProjectsFolder = sProjects;
    {
        // The inner block destroys the window while tovrin still lives and before ResetGlobals
        // runs.
        frmCheckRef window;
        window.Form_Load();
        window.lvDirs->FindItem(QStringLiteral("Поиск"))->SetChecked(true);
        for (auto _ : state)
            window.cmdFind_Click();
        // Counted once, after the last of three searches, so rows kept from one search to the next
        // would fail here too: 60,000 instead of 20,000.
        if (window.lvCont->ItemCount() != nRowsExpected)
            state.SkipWithError("the search listed another number of rows");
        state.counters["rows"] = window.lvCont->ItemCount();
    }
    ResetGlobals();
}

void CheckRefEveryReferenceListed(benchmark::State& state)
{
    CheckRefSearch(state, QStringLiteral("Детали"), kBenchContainers * kBenchReferences);
}

void CheckRefNothingListed(benchmark::State& state)
{
    CheckRefSearch(state, QStringLiteral("Поиск"), 0);
}

BENCHMARK(CheckRefEveryReferenceListed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CheckRefNothingListed)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
